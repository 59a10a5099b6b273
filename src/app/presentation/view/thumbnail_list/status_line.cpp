#include "presentation/view/thumbnail_list/status_line.h"

#include <QResizeEvent>

namespace vantor {

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    // Only a half that is wider than the room on its own still wraps.
    setWordWrap(true);
}

void StatusLine::setLine(const QString& line) {
    _line = line;
    _fit();
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    _fit();
}

void StatusLine::_fit() {
    const qsizetype dot = _line.indexOf(u'·');
    const bool fits =
        dot < 0 || fontMetrics().horizontalAdvance(_line) <= contentsRect().width() - 2 * margin();
    QString shown = _line;
    if (!fits) {
        QStringList parts = _line.split(u'·');
        for (QString& part : parts) part = part.trimmed();
        shown = parts.join(QStringLiteral(" ·\n"));
    }
    // Setting the same text again would lay the header out again for nothing.
    if (shown != text()) setText(shown);
}

}  // namespace vantor
