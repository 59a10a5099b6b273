#include "presentation/notifier/report/rule_report_source.h"

#include <algorithm>

#include "application/rule_service.h"
#include "l10n/l10n.h"

namespace vantor {

QString RuleReportSource::label(const L10n& l10n) const {
    return l10n.reportByRules();
}

std::vector<Date> RuleReportSource::days(const ReportPeriod& month) {
    return _rules.days(month.from, month.to);
}

std::vector<ReportItem> RuleReportSource::lines(const ReportPeriod& period, const L10n& l10n) {
    RuleService::Totals totals = _rules.totals(period.from, period.to);
    std::vector<ReportItem> lines = std::move(totals.tags);
    if (totals.unsorted > 0) lines.push_back({kUnsortedColor, l10n.unsorted(), totals.unsorted});
    std::stable_sort(lines.begin(), lines.end(), [](const ReportItem& a, const ReportItem& b) {
        return a.totalTime > b.totalTime;
    });
    return lines;
}

}  // namespace vantor
