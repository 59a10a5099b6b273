#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace vantor {

// A spinning arc in the middle of its area, shown while a screen loads. It animates only while
// visible, so a hidden window costs no timer wake-ups.
class ProgressIndicator : public QWidget {
    Q_OBJECT
  public:
    explicit ProgressIndicator(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    QBasicTimer _timer;
    int _angle = 0;
};

}  // namespace vantor
