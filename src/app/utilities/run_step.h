#pragma once

#include <QString>
#include <exception>
#include <utility>

#include "utilities/logging.h"

namespace vantor {

// Runs one step started by the event loop (a gesture, a timer, a loading sequence): a failure
// ends the step with one log line naming it, and never reaches the event loop.
template <typename F>
void runStep(const Logger& logger, const char* name, F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        logger.severe(QStringLiteral("%1 failed: %2").arg(QLatin1String(name), e.what()));
    } catch (...) {
        logger.severe(QStringLiteral("%1 failed").arg(QLatin1String(name)));
    }
}

}  // namespace vantor
