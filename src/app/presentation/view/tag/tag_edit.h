#pragma once

#include <QColor>
#include <QLineEdit>
#include <QWidget>

#include "domain/model/tag.h"

class QToolButton;

namespace vantor {

class L10n;
class TagNotifier;

// A filled square in a colour; emits clicked() on a left click.
class ColorSquare : public QWidget {
    Q_OBJECT
  public:
    explicit ColorSquare(const QColor& color, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {20, 20}; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QColor _color;
};

// The title field of a tag row: Space inserts exactly one space at the caret (replacing the
// selection), Enter gives the focus away; losing the focus reports focusLost(). While it is not
// being edited it shows its title from the start, cut at the end with "…" when too long, and
// then the whole title as its tooltip.
class TagTitleField : public QLineEdit {
    Q_OBJECT
  public:
    explicit TagTitleField(const QString& text, QWidget* parent = nullptr);

    // The text as drawn now: the whole text while it is being edited.
    QString shownText() const;

    // Hands the focus to the nearest surrounding widget that takes it, so that keys such as
    // Escape still reach the drawer around the list; clears it only when there is none.
    void giveUpFocus();

  signals:
    void focusLost();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRect textArea() const;
    void updateToolTip();
};

// One row of the tag list: colour square, title field, and a delete icon while hovered.
class TagEdit : public QWidget {
    Q_OBJECT
  public:
    TagEdit(const Tag& tag, TagNotifier& tagNotifier, const L10n& l10n, QWidget* parent = nullptr);

    const Tag& tag() const { return _tag; }
    bool hovered() const { return _hovered; }
    TagTitleField* titleField() const { return _titleField; }
    ColorSquare* colorSquare() const { return _colorSquare; }
    QToolButton* deleteButton() const { return _deleteButton; }

    // Open the dialogs as the square and the bin do; the dialog is returned for tests.
    class ColorDialog* openColorDialog();
    class DeleteTagDialog* openDeleteDialog();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void _setHovered(bool hovered);
    void _storeTitle();
    QWidget* _dialogParent();

    Tag _tag;
    TagNotifier& _tagNotifier;
    const L10n& _l10n;
    bool _hovered = false;
    ColorSquare* _colorSquare;
    TagTitleField* _titleField;
    QToolButton* _deleteButton;
};

}  // namespace vantor
