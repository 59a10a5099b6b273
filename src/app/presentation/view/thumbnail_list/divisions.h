#pragma once

#include <QWidget>

namespace vantor {

class ThumbnailListNotifier;

// The ruler: a time label over a short tick for each division.
class Divisions : public QWidget {
    Q_OBJECT
  public:
    explicit Divisions(ThumbnailListNotifier& notifier, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ThumbnailListNotifier& _notifier;
};

}  // namespace vantor
