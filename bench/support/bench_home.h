#pragma once

// What every benchmark of the app's widgets and storage sets up first: a home of its own, the
// offscreen platform, and real storage in that home.
#include <QLatin1String>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>

#include "infrastructure/database/image_repository_impl.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

namespace vantor::bench {

// A temporary home for the run: HOME and the XDG folders point into it, so nothing of the user's
// is read or written. Unless QT_QPA_PLATFORM says otherwise the widgets run offscreen (with
// `unlessDisplay`, only when there is no X display either), and the offscreen platform's note on
// every new window, which says nothing about speed, is left out of the output. Made before the
// QApplication.
class BenchHome {
  public:
    explicit BenchHome(bool unlessDisplay = false) {
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(var, _dir.path().toUtf8());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            (!unlessDisplay || qEnvironmentVariableIsEmpty("DISPLAY")))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            if (!message.contains(QLatin1String("propagateSizeHints")))
                std::fprintf(stderr, "%s\n", qPrintable(message));
        });
    }
    QString path() const { return _dir.path(); }

  private:
    QTemporaryDir _dir;
};

// The settings, the database under db/ and the captures under image/ of a home, opened.
struct BenchStorage {
    explicit BenchStorage(const QString& home)
        : store(home + "/settings.json"), preferences(store, nullptr), repository(preferences) {
        preferences.setImageDirectory(home + "/image");
        preferences.setDatabaseDirectory(home + "/db");
        repository.initialize();
    }

    SettingsStore store;
    AppPreferences preferences;
    ImageRepositoryImpl repository;
};

}  // namespace vantor::bench
