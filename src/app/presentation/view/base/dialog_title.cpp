#include "presentation/view/base/dialog_title.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "presentation/view/base/icons.h"
#include "presentation/view/base/theme.h"

namespace vantor {

QWidget* makeDialogTitleLine(const QString& title, QDialog& dialog) {
    auto* line = new QWidget(&dialog);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, line);
    label->setObjectName(QStringLiteral("titleLabel"));
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * theme::kTitleScale);
    label->setFont(font);
    auto* close = new QToolButton(line);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setIcon(icons::cross(dialog.palette().color(QPalette::WindowText)));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    QObject::connect(close, &QToolButton::clicked, &dialog, &QDialog::reject);
    layout->addWidget(label, 1);
    layout->addWidget(close);
    dialog.setWindowTitle(title);
    return line;
}

}  // namespace vantor
