#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;
class QPushButton;

namespace vantor {

class RuleTagging;

// The short notice after the day was tagged from the rules: how many activities were made and an
// "Undo" button. Shown while they can be undone; after kShownMs the chance ends.
class UndoNotice : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kShownMs = 10000;

    explicit UndoNotice(RuleTagging& tagging, QWidget* parent = nullptr);

    QLabel* text() const { return _text; }
    QPushButton* undoButton() const { return _undo; }
    // Removes what the tagging made, when it still can.
    void undo();

  signals:
    // Shown, hidden or resized: the tab places it again.
    void changed();

  private:
    void _sync();

    RuleTagging& _tagging;
    QLabel* _text = nullptr;
    QPushButton* _undo = nullptr;
    QTimer _expiry;
};

}  // namespace vantor
