#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QThread>

namespace vantor::test {

// Runs the event loop, deferred deletes included, until `done` holds or `ms` have passed (a
// worker thread's answer may take a while on a loaded machine).
template <typename Predicate>
bool waitFor(Predicate done, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!done()) QThread::msleep(2);
    }
    return done();
}

}  // namespace vantor::test
