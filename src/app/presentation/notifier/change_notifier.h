#pragma once

#include <QObject>

namespace vantor {

// Base of every state holder: views connect to changed() and redraw what they show.
class ChangeNotifier : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  signals:
    void changed();

  protected:
    void notifyListeners() { emit changed(); }
};

}  // namespace vantor
