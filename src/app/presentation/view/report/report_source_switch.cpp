#include "presentation/view/report/report_source_switch.h"
#include "presentation/view/base/theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace vantor {

ReportSourceSwitch::ReportSourceSwitch(const QStringList& labels, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("reportSourceSwitch"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QPushButton(labels[i], this);
        button->setObjectName(QStringLiteral("reportSource%1").arg(i));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral(
                "QPushButton { border: 1px solid rgba(255,255,255,70); padding: 4px 10px;"
                " background: transparent; }"
                "QPushButton:checked { background: %1; border-color: %2; }")
                .arg(theme::accentCss(90), theme::accentCss()));
        group->addButton(button, i);
        row->addWidget(button);
        _buttons.push_back(button);
    }
    connect(group, &QButtonGroup::idClicked, this, &ReportSourceSwitch::chosen);
}

void ReportSourceSwitch::setChosen(int index) {
    if (index >= 0 && index < static_cast<int>(_buttons.size()))
        _buttons[static_cast<std::size_t>(index)]->setChecked(true);
}

}  // namespace vantor
