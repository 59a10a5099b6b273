// One whole capture the way the host does it: an engine, the plug-in registered through its
// export, one "captureScreen" call. Exit status 0 when the file was written.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "orvex_plugin/orvex_plugin_c_api.h"
#include "vantor_engine/method_channel.h"
#include "vantor_engine/plugin_registrar.h"

using namespace vantor::engine;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s file.jpg [quality] [scale]\n", argv[0]);
        return 2;
    }
    const int32_t quality = argc > 2 ? std::atoi(argv[2]) : 90;
    const int32_t scale = argc > 3 ? std::atoi(argv[3]) : 100;
    Engine engine;
    OrvexPluginRegisterWithRegistrar(engine.GetRegistrarForPlugin("OrvexPlugin"));
    const MethodChannel channel(&engine.messenger(), "orvex", &StandardMethodCodec::GetInstance());
    bool written = false;
    channel.InvokeMethod(
        "captureScreen",
        std::make_unique<EncodableValue>(
            EncodableMap{{"path", argv[1]}, {"scale", scale}, {"quality", quality}}),
        std::make_unique<MethodResultFunctions>(
            [&](const EncodableValue* v) { written = v != nullptr; },
            [](const std::string& code, const std::string& message, const EncodableValue*) {
                std::fprintf(stderr, "%s: %s\n", code.c_str(), message.c_str());
            },
            nullptr));
    return written ? 0 : 1;
}
