// One whole capture the way the host does it: an engine, the plug-in registered through its
// export, one "captureScreen" call, with an "exclude" pattern for each --exclude. Exit status 0
// when the file was written.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "orvex_plugin/orvex_plugin_c_api.h"
#include "vantor_engine/method_channel.h"
#include "vantor_engine/plugin_registrar.h"

using namespace vantor::engine;

int main(int argc, char** argv) {
    EncodableList exclude;
    int first = 1;
    for (; first + 1 < argc && std::string(argv[first]) == "--exclude"; first += 2) {
        exclude.push_back(EncodableMap{{"pattern", argv[first + 1]}});
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--exclude pattern]... file.jpg [quality] [scale]\n",
                     argv[0]);
        return 2;
    }
    const int32_t quality = first + 1 < argc ? std::atoi(argv[first + 1]) : 90;
    const int32_t scale = first + 2 < argc ? std::atoi(argv[first + 2]) : 100;
    EncodableMap arguments{{"path", argv[first]}, {"scale", scale}, {"quality", quality}};
    if (!exclude.empty()) arguments[EncodableValue("exclude")] = EncodableValue(exclude);
    Engine engine;
    OrvexPluginRegisterWithRegistrar(engine.GetRegistrarForPlugin("OrvexPlugin"));
    const MethodChannel channel(&engine.messenger(), "orvex", &StandardMethodCodec::GetInstance());
    bool written = false;
    channel.InvokeMethod(
        "captureScreen",
        std::make_unique<EncodableValue>(std::move(arguments)),
        std::make_unique<MethodResultFunctions>(
            [&](const EncodableValue* v) { written = v != nullptr; },
            [](const std::string& code, const std::string& message, const EncodableValue*) {
                std::fprintf(stderr, "%s: %s\n", code.c_str(), message.c_str());
            },
            nullptr));
    return written ? 0 : 1;
}
