#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace vantor {

// A calendar day held as the integer yyyyMMdd (20220731); ordering by value orders by day.
class Date {
  public:
    constexpr explicit Date(std::int64_t value) : value(value) {}

    // The local calendar day of the instant.
    static Date fromDateTime(const QDateTime& instant);
    // Parses the decimal text of a stored day column; throws std::invalid_argument when it is not
    // a whole decimal number.
    static Date fromDateStr(const QString& text);

    // The day's first instant: local midnight, or the first local time after a clock change that
    // skips midnight (startOfLocalDay).
    QDateTime toDateTime() const;
    // "MMM y" in English, "y年M月" in Japanese (the formatting locale of the language setting).
    QString getLocaledMonth() const;
    // "MMM d, y" in English, "y年M月d日" in Japanese.
    QString getLocaledDate() const;

    friend constexpr bool operator==(const Date& a, const Date& b) { return a.value == b.value; }
    friend constexpr auto operator<=>(const Date& a, const Date& b) { return a.value <=> b.value; }

    std::int64_t value;
};

}  // namespace vantor

template <>
struct std::hash<vantor::Date> {
    std::size_t operator()(const vantor::Date& d) const noexcept {
        return std::hash<std::int64_t>{}(d.value);
    }
};
