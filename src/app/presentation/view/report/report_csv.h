#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "domain/model/report_item.h"

namespace vantor {

// A shown report as CSV: the header "date,<column>,seconds,hh:mm:ss,percent" (column "tag" for
// the tags' report, "app" for the applications'), then one record per
// line with `period` (the day or the month) in the first field. UTF-8 with a byte order mark so
// spreadsheet programs read non-ASCII titles; records end in CRLF. Fields with a comma, a quote
// or a line break are quoted (RFC 4180); a title starting with '=', '+', '-' or '@' gets a
// leading "'" so a spreadsheet never runs it as a formula.
QByteArray reportCsv(const QString& period, const std::vector<ReportItem>& items,
                     std::int64_t total, const QString& column = QStringLiteral("tag"));

}  // namespace vantor
