#pragma once

#include <QWidget>

namespace vantor {

// The one main window. It is created hidden (the app decides when to show it), holds the app's
// root view as its content, and its close button hides it: the app keeps running in the tray
// and ends itself from the tray menu.
class EngineWindow : public QWidget {
    Q_OBJECT
  public:
    EngineWindow();

    // Title, origin and size in logical pixels; the toolkit scales them by the screen's DPI.
    // Where they do not fit the screen, the first show shrinks and centres the window.
    // Returns whether the window exists (it is not shown).
    bool Create(const QString& title, const QPoint& origin, const QSize& size);
    // Makes `content` fill the window and gives it the focus.
    void AttachContent(QWidget* content);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The first show fits the window to its screen's available area (fitFirstWindow).
    void showEvent(QShowEvent* event) override;

  private:
    QPoint _origin;
    QSize _size;
    bool _placed = false;
};

}  // namespace vantor
