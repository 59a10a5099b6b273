#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace vantor {

// A dialog's title line: the title at the left and a close icon (a cross) at the right that
// rejects the dialog. The close button's object name is "closeButton".
QWidget* makeDialogTitleLine(const QString& title, QDialog& dialog);

}  // namespace vantor
