#pragma once

#include <QString>
#include <exception>
#include <utility>

#include "utilities/logging.h"

namespace vantor {

// The one log line of a step that failed with `error`: "<name> failed: <what>".
inline void logStepFailure(const Logger& logger, const char* name,
                           std::exception_ptr error) noexcept {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        logger.severe(QStringLiteral("%1 failed: %2").arg(QLatin1String(name), e.what()));
    } catch (...) {
        logger.severe(QStringLiteral("%1 failed").arg(QLatin1String(name)));
    }
}

// Runs one step started by the event loop (a gesture, a timer, a loading sequence): a failure
// ends the step with one log line naming it, and never reaches the event loop.
template <typename F>
void runStep(const Logger& logger, const char* name, F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (...) {
        logStepFailure(logger, name, std::current_exception());
    }
}

}  // namespace vantor
