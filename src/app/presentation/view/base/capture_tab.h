#pragma once

#include <QWidget>

namespace vantor {

class CompositionRoot;

// The capture tab: the black preview area above the timeline. Its opening sequence runs from the
// event loop as soon as the tab is built, shown or not (a hidden window is never painted), loads
// what the tab shows and starts the capture scheduler.
class CaptureTab : public QWidget {
    Q_OBJECT
  public:
    explicit CaptureTab(CompositionRoot& root, QWidget* parent = nullptr);

  private:
    void _open();

    CompositionRoot& _root;
};

}  // namespace vantor
