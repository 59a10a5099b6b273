#include "presentation/view/report/report_details.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "presentation/view/report/report_table.h"

namespace vantor {

ReportDetails::ReportDetails(QWidget* parent)
    : QWidget(parent), _heading(new QLabel(this)), _table(new ReportTable(this)) {
    setObjectName(QStringLiteral("reportDetails"));
    _table->setObjectName(QStringLiteral("reportDetailsTable"));
    _heading->setObjectName(QStringLiteral("reportDetailsHeading"));
    QFont bold = _heading->font();
    bold.setBold(true);
    _heading->setFont(bold);
    _heading->setTextFormat(Qt::PlainText);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->addWidget(_heading);
    column->addWidget(_table);
    hide();
}

void ReportDetails::showLines(const QString& heading, const std::vector<ReportItem>& lines) {
    std::int64_t sum = 0;
    for (const ReportItem& line : lines) sum += line.totalTime;
    _heading->setText(heading);
    _table->setReport(lines, std::max<std::int64_t>(sum, 1));
    setVisible(!lines.empty());
}

}  // namespace vantor
