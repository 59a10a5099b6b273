#include "domain/value/date.h"

#include <QLocale>
#include <stdexcept>

#include "utilities/time_units.h"

namespace vantor {

Date Date::fromDateTime(const QDateTime& instant) {
    const QDate d = instant.toLocalTime().date();
    return Date(static_cast<std::int64_t>(d.year()) * 10000 + d.month() * 100 + d.day());
}

Date Date::fromDateStr(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok) throw std::invalid_argument("not a day number: " + text.toStdString());
    return Date(value);
}

QDateTime Date::toDateTime() const {
    // Rounded-down divisions, as the stored integer may in theory be negative.
    auto floorDiv = [](std::int64_t a, std::int64_t b) {
        std::int64_t q = a / b;
        if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
        return q;
    };
    auto floorMod = [&](std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; };
    const int year = static_cast<int>(floorDiv(value, 10000));
    const int month = static_cast<int>(floorDiv(floorMod(value, 10000), 100));
    const int day = static_cast<int>(floorMod(value, 100));
    // Month 0 or 13+, day 0 or past the month's end roll over into the neighbouring month or year
    // (20240100 is 31 December 2023), so a day number outside the calendar still gives a valid
    // instant instead of an invalid one.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    return startOfLocalDay(date);
}

namespace {
// The formatting locale follows the language setting, which installs the default QLocale.
bool japanese() {
    return QLocale().language() == QLocale::Japanese;
}
}  // namespace

QString Date::getLocaledMonth() const {
    const QDate d = toDateTime().date();
    if (japanese()) return QLocale(QLocale::Japanese).toString(d, "yyyy年M月");
    return QLocale(QLocale::English).toString(d, "MMM yyyy");
}

QString Date::getLocaledDate() const {
    const QDate d = toDateTime().date();
    if (japanese()) return QLocale(QLocale::Japanese).toString(d, "yyyy年M月d日");
    return QLocale(QLocale::English).toString(d, "MMM d, yyyy");
}

}  // namespace vantor
