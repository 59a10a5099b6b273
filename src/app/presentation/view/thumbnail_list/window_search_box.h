#pragma once

#include <QWidget>

#include "domain/model/window_event.h"

class QLineEdit;
class QListWidget;

namespace vantor {

class WindowSearchNotifier;

// The capture tab's search field with its list of matching stretches below it. Typing searches
// from two characters on; Down or Tab goes into the list, Enter or a click chooses a row,
// Escape clears the field.
class WindowSearchBox : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 300;
    static constexpr int kVisibleRows = 10;

    WindowSearchBox(WindowSearchNotifier& search, QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }
    QListWidget* list() const { return _list; }
    // Focuses the field with its text selected.
    void focusField();
    void clear();
    // Chooses the listed row (nothing for a row that is not a stretch).
    void choose(int row);
    // The size for the results shown, from the field alone up to kVisibleRows rows.
    QSize sizeHint() const override;

  signals:
    void chosen(const WindowEvent& event);
    // The box's height changed with its list; the owner places it again.
    void resized();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _showResults();

    WindowSearchNotifier& _search;
    QLineEdit* _field;
    QListWidget* _list;
};

}  // namespace vantor
