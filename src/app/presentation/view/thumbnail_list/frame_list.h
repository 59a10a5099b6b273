#pragma once

#include <QWidget>

namespace vantor {

class ThumbnailListNotifier;

// The frame strip: a red tick for every capture in the window.
class FrameList : public QWidget {
    Q_OBJECT
  public:
    explicit FrameList(ThumbnailListNotifier& notifier, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ThumbnailListNotifier& _notifier;
};

}  // namespace vantor
