#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "log_capture.h"
#include "orvex/orvex.h"
#include "vantor_engine/method_channel.h"
#include "vantor_engine/plugin_registrar.h"

namespace vantor {
namespace {

using engine::EncodableMap;
using engine::EncodableValue;
using engine::MethodCall;
using engine::MethodResult;

class OrvexTest : public testing::Test {
  protected:
    // Answers "orvex" with `reply`, keeping the last call it saw.
    void Handle(std::function<void(MethodResult&)> reply) {
        channel.SetMethodCallHandler(
            [this, reply](const MethodCall& call, std::unique_ptr<MethodResult> result) {
                method = call.method_name();
                arguments = *call.arguments();
                reply(*result);
            });
    }

    engine::Engine engine;
    engine::MethodChannel channel{&engine.messenger(), "orvex",
                                  &engine::StandardMethodCodec::GetInstance()};
    Orvex orvex{engine.messenger()};
    std::string method;
    EncodableValue arguments;
};

TEST_F(OrvexTest, SendsTheCallAndReturnsTheWrittenPath) {
    Handle([](MethodResult& r) { r.Success(EncodableValue("/tmp/ü.jpg")); });
    EXPECT_EQ(orvex.captureScreen(QStringLiteral("/tmp/ü.jpg"), 100, 90),
              QStringLiteral("/tmp/ü.jpg"));
    EXPECT_EQ(method, "captureScreen");
    EXPECT_EQ(arguments, EncodableValue(EncodableMap{
                             {"path", "/tmp/ü.jpg"},
                             {"scale", int32_t{100}},
                             {"quality", int32_t{90}},
                             {"failureReason", true},
                         }));
}

TEST_F(OrvexTest, NoFileIsNoValueAndItsReasonOneWarning) {
    Handle([](MethodResult& r) { r.Success(); });
    EXPECT_EQ(orvex.captureScreen("/x.jpg", 100, 90), std::nullopt);

    test::LogCapture log;
    Handle([](MethodResult& r) { r.Error("capture-failed", "no display: DISPLAY is not set"); });
    EXPECT_EQ(orvex.captureScreen("/y.jpg", 100, 90), std::nullopt);
    EXPECT_EQ(log.lines, std::vector<QString>{"orvex: the grab wrote no file: no display: DISPLAY "
                                              "is not set. path=/y.jpg"});
}

TEST_F(OrvexTest, FailuresThrowWithCodeAndMessage) {
    struct Case {
        const char* name;
        std::function<void(MethodResult&)> reply;  // empty: no handler at all
        const char* code;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"no plug-in", nullptr, "channel-error",
         "no implementation for method captureScreen on channel orvex"},
        {"error reply", [](MethodResult& r) { r.Error("E42", "disk on fire"); }, "E42",
         "disk on fire"},
        {"not implemented", [](MethodResult& r) { r.NotImplemented(); }, "channel-error",
         "no implementation for method captureScreen on channel orvex"},
        {"no reply", [](MethodResult&) {}, "channel-error", "no reply to method captureScreen"},
        {"wrong kind", [](MethodResult& r) { r.Success(EncodableValue(int32_t{1})); }, "bad-reply",
         "neither text nor empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply) {
            Handle(c.reply);
        } else {
            channel.SetMethodCallHandler(nullptr);
        }
        try {
            orvex.captureScreen("/x.jpg", 100, 90);
            ADD_FAILURE() << "no throw";
        } catch (const OrvexError& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace vantor
