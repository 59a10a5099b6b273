#pragma once

#include <QObject>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>

namespace vantor {

// What a job gave back: its value, or the exception it threw.
template <typename T>
struct Outcome {
    T value{};
    std::exception_ptr error;
};

// Runs jobs one at a time, in the order they were posted, and hands each job's outcome back on
// the thread of a receiver object, through that thread's event loop. Two jobs never overlap.
// When the worker goes, the running job finishes first and jobs not yet started are dropped.
class SerialWorker {
  public:
    virtual ~SerialWorker() = default;

    // `receiver` must outlive the worker: the owner of the worker is the usual receiver.
    template <typename T>
    void run(QObject* receiver, std::function<T()> job, std::function<void(Outcome<T>)> done) {
        auto outcome = std::make_shared<Outcome<T>>();
        post(
            receiver,
            [job = std::move(job), outcome] {
                try {
                    outcome->value = job();
                } catch (...) {
                    outcome->error = std::current_exception();
                }
            },
            [done = std::move(done), outcome] { done(std::move(*outcome)); });
    }

  protected:
    // Runs `job`, then `done` on the receiver's thread; neither throws.
    virtual void post(QObject* receiver, std::function<void()> job, std::function<void()> done) = 0;
};

// A thread of its own, named for debuggers and profilers.
class WorkerThread : public SerialWorker {
  public:
    explicit WorkerThread(const QString& name);
    ~WorkerThread() override;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

  protected:
    void post(QObject* receiver, std::function<void()> job, std::function<void()> done) override;

  private:
    QThread _thread;
    QObject _inbox;  // lives in _thread; jobs are queued to it
};

// Runs each job and then its `done` at once, on the caller's thread: for tests, and to measure
// the work where it used to run.
class InlineWorker : public SerialWorker {
  protected:
    void post(QObject*, std::function<void()> job, std::function<void()> done) override {
        job();
        done();
    }
};

}  // namespace vantor
