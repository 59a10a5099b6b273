#pragma once

#include <QColor>

#include "presentation/notifier/report/report_source.h"

namespace vantor {

class RuleService;

// The report of the recorded windows sorted by the tag rules: one line per tag in its colour,
// hand-made activities winning over the rules, and the recorded time no rule matches as one grey
// "Unsorted" line.
class RuleReportSource : public ReportSource {
  public:
    static constexpr QRgb kUnsortedColor = 0xFF9E9E9E;

    explicit RuleReportSource(RuleService& rules) : _rules(rules) {}

    QString label(const L10n& l10n) const override;
    QString csvColumn() const override { return QStringLiteral("tag"); }
    std::vector<Date> days(const ReportPeriod& month) override;
    std::vector<ReportItem> lines(const ReportPeriod& period, const L10n& l10n) override;

  private:
    RuleService& _rules;
};

}  // namespace vantor
