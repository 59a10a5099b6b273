#include "presentation/view/report/report_csv.h"

#include <QStringList>

#include "presentation/view/report/report_texts.h"

namespace vantor {

namespace {

QString field(QString text) {
    static const QString formulaStarts = QStringLiteral("=+-@");
    if (!text.isEmpty() && formulaStarts.contains(text.front())) text.prepend(QLatin1Char('\''));
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

}  // namespace

QByteArray reportCsv(const QString& period, const std::vector<ReportItem>& items,
                     std::int64_t total, const QString& column) {
    QString text = QStringLiteral("date,%1,seconds,hh:mm:ss,percent\r\n").arg(field(column));
    for (const ReportItem& item : items) {
        const QStringList record = {field(period), field(item.title),
                                    QString::number(item.totalTime), toHMS(item.totalTime),
                                    QString::number(percentOf(item.totalTime, total))};
        text += record.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace vantor
