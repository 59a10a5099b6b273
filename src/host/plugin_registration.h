#pragma once

#include "vantor_engine/vantor_engine.h"

namespace vantor {

// Registers the native plug-ins with the engine, each under its registrar name: the screen
// capture plug-in under "OrvexPlugin". Call once, after the engine exists.
void RegisterAllPlugins(VantorEngineRef engine);

}  // namespace vantor
