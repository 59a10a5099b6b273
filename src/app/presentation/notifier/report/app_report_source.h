#pragma once

#include <vector>

#include "domain/model/window_event.h"
#include "presentation/notifier/report/report_source.h"

namespace vantor {

class WindowService;

// The report of the applications in front: one line per application in its own colour, the
// largest eight, and the rest summed as one "Other" line. A line's details are the titles of
// its windows (for "Other": the applications it sums).
class AppReportSource : public ReportSource {
  public:
    static constexpr int kShownApps = 8;
    static constexpr int kShownTitles = 10;

    explicit AppReportSource(WindowService& windows) : _windows(windows) {}

    QString label(const L10n& l10n) const override;
    QString csvColumn() const override { return QStringLiteral("app"); }
    std::vector<Date> days(const ReportPeriod& month) override;
    std::vector<ReportItem> lines(const ReportPeriod& period, const L10n& l10n) override;
    std::vector<ReportItem> details(const ReportItem& line, const ReportPeriod& period,
                                    const L10n& l10n) override;

    // Totals (largest first) as lines: the first kShownApps, then the rest summed as `other`.
    static std::vector<ReportItem> foldSmallest(const std::vector<WindowTotal>& totals,
                                                const QString& other);

  private:
    WindowService& _windows;
    // The applications the "Other" line of the last lines sums.
    std::vector<WindowTotal> _folded;
};

}  // namespace vantor
