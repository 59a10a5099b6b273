#pragma once

#include "presentation/notifier/change_notifier.h"

namespace vantor {

// The selected tab of the main page: 0 capture, 1 report, 2 preferences.
class TabNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    using ChangeNotifier::ChangeNotifier;

    int tab() const { return _tab; }
    // Notifies also when the index did not change, so a re-chosen tab is rebuilt.
    void setTab(int index) {
        _tab = index;
        notifyListeners();
    }

  private:
    int _tab = 0;
};

}  // namespace vantor
