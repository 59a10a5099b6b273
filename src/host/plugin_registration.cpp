#include "plugin_registration.h"

#include "orvex_plugin/orvex_plugin_c_api.h"

namespace vantor {

void RegisterAllPlugins(VantorEngineRef engine) {
    OrvexPluginRegisterWithRegistrar(VantorEngineGetRegistrarForPlugin(engine, "OrvexPlugin"));
}

}  // namespace vantor
