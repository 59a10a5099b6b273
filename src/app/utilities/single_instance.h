#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLockFile;
class QTimer;

namespace vantor {

// One running app per user. The first start holds a lock file in `folder` (the settings folder)
// for as long as this object lives; a later start finds it held, leaves a request beside it for
// the running one to show its window, and ends. A lock left by a process that has ended, or one
// naming this very process (a killed run whose id came back), is taken over. QtCore alone
// (QLockFile, and a request file the running one looks for twice a second): the Windows build has
// no network module for local sockets.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    enum class Outcome { First, AlreadyRunning };

    static constexpr int kRequestPollMs = 500;

    explicit SingleInstance(QString folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock. AlreadyRunning: another process holds it and has been asked to show its
    // window. When the lock cannot be taken for another reason (a folder without write access),
    // this process runs as the first, with a warning: refusing to start would be worse.
    Outcome acquire();

  signals:
    // A later start asked this, the first, to show its window.
    void showRequested();

  private:
    QString _path(const char* name) const;
    // The lock names this process as its holder.
    bool _isOwnLeftover() const;
    void _takeRequest();

    QString _folder;
    std::unique_ptr<QLockFile> _lock;
    QTimer* _poll = nullptr;
};

}  // namespace vantor
