#pragma once

#include "presentation/notifier/change_notifier.h"

namespace vantor {

// How the app's start-up stages that a screen depends on stand: the language (shown by the
// application frame) and the database (shown by the main page). The app's start-up sets them;
// views watch them and show a progress indicator while a stage is pending and "Error occurred!"
// when it failed.
class StartupNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    enum class Stage { Pending, Ready, Failed };

    using ChangeNotifier::ChangeNotifier;

    Stage language() const { return _language; }
    Stage database() const { return _database; }
    void setLanguage(Stage stage) {
        _language = stage;
        notifyListeners();
    }
    void setDatabase(Stage stage) {
        _database = stage;
        notifyListeners();
    }

  private:
    Stage _language = Stage::Pending;
    Stage _database = Stage::Pending;
};

}  // namespace vantor
