#include "utilities/serial_worker.h"

namespace vantor {

WorkerThread::WorkerThread(const QString& name) {
    _thread.setObjectName(name);
    _inbox.moveToThread(&_thread);
    _thread.start();
}

WorkerThread::~WorkerThread() {
    // The running job ends first; the queued ones go with the inbox.
    _thread.quit();
    _thread.wait();
}

void WorkerThread::post(QObject* receiver, std::function<void()> job, std::function<void()> done) {
    QMetaObject::invokeMethod(
        &_inbox,
        [receiver, job = std::move(job), done = std::move(done)] {
            job();
            QMetaObject::invokeMethod(receiver, done, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

}  // namespace vantor
