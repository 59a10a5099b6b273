#include "presentation/view/tag/tag_edit.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <exception>

#include "l10n/l10n.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/view/base/elided_text.h"
#include "presentation/view/base/icons.h"
#include "presentation/view/base/legible_colour.h"
#include "presentation/view/tag/color_dialog.h"
#include "presentation/view/tag/delete_tag_dialog.h"
#include "utilities/logging.h"

namespace vantor {

namespace {
const Logger logger(QStringLiteral("tag_edit"));

// The row's tint while hovered, over the list's background.
const QColor kHoverTint(255, 255, 255, 20);

// The tag's colour as the title is drawn: legible on the row, hovered or not (the hovered row is
// the lighter, so the harder for dark colours).
QColor titleColour(std::uint32_t colour, const QColor& background) {
    const double a = kHoverTint.alphaF();
    const auto over = [a](int b, int t) { return static_cast<int>(std::lround(b + (t - b) * a)); };
    const QColor hovered(over(background.red(), kHoverTint.red()),
                         over(background.green(), kHoverTint.green()),
                         over(background.blue(), kHoverTint.blue()));
    return legibleOn(legibleOn(QColor::fromRgba(colour), hovered), background);
}
}  // namespace

ColorSquare::ColorSquare(const QColor& color, QWidget* parent) : QWidget(parent), _color(color) {
    setFixedSize(20, 20);
    setCursor(Qt::PointingHandCursor);
}

void ColorSquare::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect().adjusted(2, 2, -2, -2), _color);
}

void ColorSquare::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TagTitleField::TagTitleField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setCursorPosition(0);
    connect(this, &QLineEdit::textChanged, this, &TagTitleField::updateToolTip);
}

QRect TagTitleField::textArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    // QLineEdit keeps 2 pixels free on each side of its text.
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins())
        .adjusted(2, 0, -2, 0);
}

QString TagTitleField::shownText() const {
    if (hasFocus()) return text();
    return elideEachLine(text(), fontMetrics(), textArea().width());
}

void TagTitleField::updateToolTip() {
    setToolTip(!hasFocus() && shownText() != text() ? text() : QString());
}

void TagTitleField::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void TagTitleField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateToolTip();
}

void TagTitleField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    updateToolTip();
}

void TagTitleField::giveUpFocus() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (w->focusPolicy() != Qt::NoFocus && w->isEnabled() && w->isVisible()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (w->isWindow()) break;
    }
    clearFocus();
}

void TagTitleField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        // insert() replaces the selection and leaves the caret after the space.
        insert(QStringLiteral(" "));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        giveUpFocus();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TagTitleField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu of the field takes the focus only for a moment; the edit goes on after it.
    if (event->reason() == Qt::PopupFocusReason) return;
    setCursorPosition(0);
    updateToolTip();
    emit focusLost();
}

TagEdit::TagEdit(const Tag& tag, TagNotifier& tagNotifier, const L10n& l10n, QWidget* parent)
    : QWidget(parent),
      _tag(tag),
      _tagNotifier(tagNotifier),
      _l10n(l10n),
      _colorSquare(new ColorSquare(QColor::fromRgba(tag.color), this)),
      _titleField(new TagTitleField(tag.title, this)),
      _deleteButton(new QToolButton(this)) {
    setAttribute(Qt::WA_Hover);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 2, 8, 2);
    layout->setSpacing(8);

    _titleField->setObjectName(QStringLiteral("tagTitle"));
    // No border while idle, a thin rounded outline while focused; the text in the tag's colour.
    _titleField->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid transparent; border-radius: 4px;"
                       " background: transparent; color: %1; padding: 2px 4px; }"
                       "QLineEdit:focus { border-color: palette(mid); }")
            .arg(titleColour(tag.color, palette().color(QPalette::Window)).name()));

    _deleteButton->setObjectName(QStringLiteral("deleteTagButton"));
    _deleteButton->setIcon(icons::bin(palette().color(QPalette::WindowText)));
    _deleteButton->setAutoRaise(true);
    _deleteButton->setCursor(Qt::PointingHandCursor);
    QSizePolicy keepPlace = _deleteButton->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    _deleteButton->setSizePolicy(keepPlace);
    _deleteButton->hide();

    layout->addWidget(_colorSquare);
    layout->addWidget(_titleField, 1);
    layout->addWidget(_deleteButton);

    connect(_colorSquare, &ColorSquare::clicked, this, &TagEdit::openColorDialog);
    connect(_deleteButton, &QToolButton::clicked, this, &TagEdit::openDeleteDialog);
    connect(_titleField, &TagTitleField::focusLost, this, &TagEdit::_storeTitle);
}

void TagEdit::enterEvent(QEnterEvent*) {
    _setHovered(true);
}

void TagEdit::leaveEvent(QEvent*) {
    _setHovered(false);
}

void TagEdit::_setHovered(bool hovered) {
    _hovered = hovered;
    _deleteButton->setVisible(hovered);
    update();
}

void TagEdit::paintEvent(QPaintEvent*) {
    if (!_hovered) return;
    QPainter painter(this);
    painter.fillRect(rect(), kHoverTint);
}

void TagEdit::_storeTitle() {
    const QString text = _titleField->text();
    // Stored from the event loop: the reload that follows rebuilds the rows, this one included,
    // which must not happen inside this row's own focus handling.
    TagNotifier* notifier = &_tagNotifier;
    const Tag tag{_tag.id, _tag.color, text};
    QTimer::singleShot(0, notifier, [notifier, tag] {
        try {
            // An empty title is never stored; the reload puts the stored one back.
            if (tag.title.isEmpty()) {
                notifier->generateTagList();
            } else {
                notifier->updateTag(tag);
            }
        } catch (const std::exception& error) {
            logger.warning(QStringLiteral("storing the tag title failed: %1")
                               .arg(QString::fromUtf8(error.what())));
        }
    });
}

QWidget* TagEdit::_dialogParent() {
    // The dialogs belong to the window, not to the row, which a reload may replace meanwhile.
    return window();
}

ColorDialog* TagEdit::openColorDialog() {
    // Opening a dialog ends the edit: the title is stored first, as on any loss of focus.
    if (_titleField->hasFocus()) _titleField->giveUpFocus();
    QPointer<TagTitleField> field = _titleField;
    const QString titleNow = _titleField->text();
    auto* dialog = new ColorDialog(
        _tag, [field, titleNow] { return field ? field->text() : titleNow; }, _tagNotifier, _l10n,
        _dialogParent());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

DeleteTagDialog* TagEdit::openDeleteDialog() {
    if (_titleField->hasFocus()) _titleField->giveUpFocus();
    auto* dialog = new DeleteTagDialog(_tag, _tagNotifier, _l10n, _dialogParent());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

}  // namespace vantor
