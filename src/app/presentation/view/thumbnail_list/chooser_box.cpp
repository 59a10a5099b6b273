#include "presentation/view/thumbnail_list/chooser_box.h"

#include <QEvent>
#include <QStyleOptionComboBox>
#include <QTextLayout>
#include <cmath>

namespace vantor {

ChooserBox::ChooserBox(QWidget* parent) : QComboBox(parent) {
    QAbstractItemModel* items = model();
    connect(items, &QAbstractItemModel::rowsInserted, this, &ChooserBox::invalidate);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &ChooserBox::invalidate);
    connect(items, &QAbstractItemModel::dataChanged, this, &ChooserBox::invalidate);
    connect(items, &QAbstractItemModel::modelReset, this, &ChooserBox::invalidate);
}

void ChooserBox::invalidate() {
    _hint.reset();
    updateGeometry();
}

void ChooserBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) invalidate();
    QComboBox::changeEvent(event);
}

QSize ChooserBox::textSize() const {
    const QFontMetrics metrics = fontMetrics();
    int width = 0;
    int height = metrics.height();
    for (int i = 0; i < count(); ++i) {
        // A text layout measures each run with the font that draws it, fallbacks included.
        QTextLayout layout(itemText(i), font());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        width = std::max(width, static_cast<int>(std::ceil(line.naturalTextWidth())));
        height = std::max(height, static_cast<int>(std::ceil(line.height())));
    }
    return {width, height};
}

QSize ChooserBox::sizeHint() const {
    if (_hint) return *_hint;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize text = textSize();
    // Half a space's worth of air on either side of the text, so it never meets the arrow.
    const int air = fontMetrics().horizontalAdvance(u' ');
    const QSize contents(text.width() + air, text.height() + 2);
    const QSize measured = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    _hint = QComboBox::sizeHint().expandedTo(measured);
    return *_hint;
}

QSize ChooserBox::minimumSizeHint() const {
    return sizeHint();
}

}  // namespace vantor
