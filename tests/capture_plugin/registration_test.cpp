#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plugin_registration.h"
#include "vantor_engine/method_channel.h"
#include "vantor_engine/plugin_registrar.h"

namespace vantor {
namespace {

TEST(RegisterAllPlugins, TheCaptureChannelAnswers) {
    engine::Engine engine;
    RegisterAllPlugins(engine.handle());
    const engine::MethodChannel channel(&engine.messenger(), "orvex",
                                        &engine::StandardMethodCodec::GetInstance());
    std::string version;
    channel.InvokeMethod("getPlatformVersion", nullptr,
                         std::make_unique<engine::MethodResultFunctions>(
                             [&](const engine::EncodableValue* v) {
                                 if (v) version = v->Get<std::string>();
                             },
                             nullptr, nullptr));
    EXPECT_EQ(version.rfind("Linux ", 0), 0u) << version;
}

}  // namespace
}  // namespace vantor
