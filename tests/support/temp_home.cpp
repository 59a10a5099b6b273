#include "temp_home.h"

#include <QDir>

namespace vantor::test {

namespace {
const char* const kVariables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                  "XDG_CACHE_HOME", "XDG_STATE_HOME",  "XDG_DOCUMENTS_DIR"};
}

TempHome::TempHome() {
    for (const char* name : kVariables) {
        _saved[name] = {qEnvironmentVariableIsSet(name), qgetenv(name)};
    }
    const QString home = _dir.path();
    QDir(home).mkpath("Documents");
    QDir(home).mkpath(".config");
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
    qputenv("XDG_CACHE_HOME", (home + "/.cache").toUtf8());
    qputenv("XDG_STATE_HOME", (home + "/.local/state").toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
}

TempHome::~TempHome() {
    for (const auto& [name, value] : _saved) {
        if (value.first) {
            qputenv(name.constData(), value.second);
        } else {
            qunsetenv(name.constData());
        }
    }
}

QString TempHome::documents() const {
    return _dir.path() + "/Documents";
}
QString TempHome::configHome() const {
    return _dir.path() + "/.config";
}

}  // namespace vantor::test
