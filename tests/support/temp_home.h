#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>

namespace vantor::test {

// Points HOME and the XDG folders at a fresh temporary folder for the life of the object, so no
// test ever reads or writes the real user's settings, documents or autostart entries.
class TempHome {
  public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return _dir.path(); }
    QString documents() const;   // $HOME/Documents, created
    QString configHome() const;  // $XDG_CONFIG_HOME, created

  private:
    QTemporaryDir _dir;
    std::map<QByteArray, std::pair<bool, QByteArray>> _saved;
};

}  // namespace vantor::test
