#include "utilities/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTimer>
#include <exception>

#include "utilities/file_system.h"
#include "utilities/logging.h"

namespace vantor {

namespace {

const Logger& logger() {
    static const auto* l = new Logger(QStringLiteral("single_instance"));
    return *l;
}

constexpr const char* kLockName = "vantor.lock";
constexpr const char* kRequestName = "show-window.request";

}  // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent)
    : QObject(parent), _folder(std::move(folder)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::_path(const char* name) const {
    return QDir(_folder).filePath(QString::fromLatin1(name));
}

SingleInstance::Outcome SingleInstance::acquire() {
    try {
        createDirectories(_folder);
    } catch (const std::exception& error) {
        logger().warning(QStringLiteral("cannot make sure VANTOR runs once: %1")
                             .arg(QString::fromUtf8(error.what())));
        return Outcome::First;
    }
    _lock = std::make_unique<QLockFile>(_path(kLockName));
    // Held for the whole run: only a lock whose process has ended is stale, never an old one.
    _lock->setStaleLockTime(0);
    if (!_lock->tryLock(0) && _lock->error() == QLockFile::LockFailedError && _isOwnLeftover()) {
        // Our own process id in the lock: a VANTOR that was killed left it, and this process
        // got its id again (wine always gives the first process the same one). Removing fails
        // while another object of this process really holds the lock.
        if (_lock->removeStaleLockFile()) {
            logger().info(QStringLiteral("the lock file %1 was left by an earlier VANTOR with "
                                         "this process id; taking it over")
                              .arg(_lock->fileName()));
            _lock->tryLock(0);
        }
    }
    if (!_lock->isLocked()) {
        if (_lock->error() == QLockFile::LockFailedError) {
            QFile request(_path(kRequestName));
            if (request.open(QIODevice::WriteOnly)) {
                restrictToOwner(request.fileName());
            } else {
                logger().warning(QStringLiteral("cannot ask the running VANTOR to show its "
                                                "window: %1")
                                     .arg(request.errorString()));
            }
            return Outcome::AlreadyRunning;
        }
        logger().warning(QStringLiteral("cannot make sure VANTOR runs once: the lock file %1 "
                                        "cannot be made")
                             .arg(_path(kLockName)));
        _lock.reset();
        return Outcome::First;
    }
    restrictToOwner(_lock->fileName());
    // A request is for the instance running when it was made.
    QFile::remove(_path(kRequestName));
    _poll = new QTimer(this);
    _poll->setInterval(kRequestPollMs);
    connect(_poll, &QTimer::timeout, this, &SingleInstance::_takeRequest);
    _poll->start();
    return Outcome::First;
}

bool SingleInstance::_isOwnLeftover() const {
    qint64 pid = 0;
    QString host;
    QString app;
    if (!_lock->getLockInfo(&pid, &host, &app)) return false;
    return pid == QCoreApplication::applicationPid() &&
           (host.isEmpty() || host == QSysInfo::machineHostName());
}

void SingleInstance::_takeRequest() {
    if (!QFile::exists(_path(kRequestName))) return;
    QFile::remove(_path(kRequestName));
    emit showRequested();
}

}  // namespace vantor
