#include "presentation/notifier/report/app_report_source.h"

#include "application/window_service.h"
#include "l10n/l10n.h"
#include "presentation/viewmodel/window/app_color.h"

namespace vantor {

QString AppReportSource::label(const L10n& l10n) const {
    return l10n.reportByApps();
}

std::vector<Date> AppReportSource::days(const ReportPeriod& month) {
    return _windows.appDays(month.from, month.to);
}

std::vector<ReportItem> AppReportSource::foldSmallest(const std::vector<WindowTotal>& totals,
                                                      const QString& other) {
    std::vector<ReportItem> lines;
    std::int64_t rest = 0;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        if (i < static_cast<std::size_t>(kShownApps)) {
            lines.push_back({appColor(totals[i].name), totals[i].name, totals[i].seconds});
        } else {
            rest += totals[i].seconds;
        }
    }
    if (rest > 0) lines.push_back({kOtherAppsColor, other, rest});
    return lines;
}

std::vector<ReportItem> AppReportSource::lines(const ReportPeriod& period, const L10n& l10n) {
    const std::vector<WindowTotal> totals = _windows.appTotals(period.from, period.to);
    std::vector<ReportItem> shown = foldSmallest(totals, l10n.otherApps());
    _folded.clear();
    if (totals.size() > shown.size()) _folded.assign(totals.begin() + kShownApps, totals.end());
    return shown;
}

std::vector<ReportItem> AppReportSource::details(const ReportItem& line, const ReportPeriod& period,
                                                 const L10n& l10n) {
    std::vector<ReportItem> details;
    if (line.color == kOtherAppsColor && line.title == l10n.otherApps() && !_folded.empty()) {
        for (const WindowTotal& app : _folded)
            details.push_back({appColor(app.name), app.name, app.seconds});
        return details;
    }
    for (const WindowTotal& title :
         _windows.titleTotals(line.title, period.from, period.to, kShownTitles)) {
        details.push_back(
            {line.color, title.name.isEmpty() ? l10n.noTitle() : title.name, title.seconds});
    }
    return details;
}

}  // namespace vantor
