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

using engine::EncodableList;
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

TEST_F(OrvexTest, ExclusionsTravelWithTheCaptureAndTheOutcomeComesBack) {
    struct Case {
        const char* name;
        EncodableValue reply;
        CaptureOutcome outcome;
    };
    const std::vector<Case> cases = {
        {"written", EncodableValue("/tmp/a.jpg"), {"/tmp/a.jpg", std::nullopt}},
        {"no file", EncodableValue(), {}},
        {"skipped",
         EncodableMap{{"skipped", "windowFocused"}, {"pattern", "Bank"}},
         {std::nullopt, "Bank"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Handle([&](MethodResult& r) { r.Success(c.reply); });
        EXPECT_EQ(orvex.captureScreenExcluding("/tmp/a.jpg", 100, 90,
                                               {{"Bank", true}, {"пароль", false}}),
                  c.outcome);
        EXPECT_EQ(
            arguments,
            EncodableValue(EncodableMap{
                {"path", "/tmp/a.jpg"},
                {"scale", int32_t{100}},
                {"quality", int32_t{90}},
                {"failureReason", true},
                {"exclude",
                 EncodableList{EncodableMap{{"pattern", "Bank"}, {"skipWhenFocused", true}},
                               EncodableMap{{"pattern", "пароль"}, {"skipWhenFocused", false}}}},
            }));
    }
    // A grab that failed with exclusions: no file, and its reason one warning.
    test::LogCapture log;
    Handle([](MethodResult& r) { r.Error("capture-failed", "out of memory"); });
    EXPECT_EQ(orvex.captureScreenExcluding("/tmp/b.jpg", 100, 90, {{"Bank", false}}),
              CaptureOutcome{});
    EXPECT_EQ(log.lines, std::vector<QString>{
                             "orvex: the grab wrote no file: out of memory. path=/tmp/b.jpg"});
    // No exclusions: the very call captureScreen makes.
    Handle([](MethodResult& r) { r.Success(EncodableValue("/tmp/a.jpg")); });
    EXPECT_EQ(orvex.captureScreenExcluding("/tmp/a.jpg", 100, 90, {}).path, "/tmp/a.jpg");
    EXPECT_EQ(arguments, EncodableValue(EncodableMap{
                             {"path", "/tmp/a.jpg"},
                             {"scale", int32_t{100}},
                             {"quality", int32_t{90}},
                             {"failureReason", true},
                         }));
}

TEST_F(OrvexTest, SessionState) {
    Handle([](MethodResult& r) {
        r.Success(EncodableMap{{"locked", true}, {"idleSeconds", int32_t{75}}});
    });
    EXPECT_EQ(orvex.getSessionState(), (SessionState{true, 75}));
    EXPECT_EQ(method, "getSessionState");

    // A platform that cannot tell: capture as before.
    Handle([](MethodResult& r) { r.NotImplemented(); });
    EXPECT_EQ(orvex.getSessionState(), std::nullopt);

    // An error reply, or no plug-in at all, fails like a capture would.
    for (const char* code : {"E1", "channel-error"}) {
        if (std::string(code) == "E1") {
            Handle([](MethodResult& r) { r.Error("E1", "no session"); });
        } else {
            channel.SetMethodCallHandler(nullptr);
        }
        try {
            orvex.getSessionState();
            ADD_FAILURE() << "no throw";
        } catch (const OrvexError& e) {
            EXPECT_EQ(e.code(), code);
        }
    }
}

TEST_F(OrvexTest, RepliesOfAnotherShapeAreBadReplies) {
    const std::function<void()> calls[] = {
        [&] {
            orvex.captureScreenExcluding("/x.jpg", 100, 90, {{"bank", true}});
        },
        [&] { orvex.getSessionState(); },
    };
    const EncodableValue replies[] = {
        EncodableValue(int32_t{1}),
        EncodableMap{{"skipped", "windowFocused"}},
        EncodableMap{{"locked", int32_t{1}}, {"idleSeconds", int32_t{5}}},
        EncodableMap{{"locked", false}},
        EncodableList{false, int32_t{5}},
    };
    for (const auto& call : calls) {
        for (const auto& reply : replies) {
            Handle([&](MethodResult& r) { r.Success(reply); });
            try {
                call();
                ADD_FAILURE() << "no throw";
            } catch (const OrvexError& e) {
                EXPECT_EQ(e.code(), "bad-reply");
            }
        }
    }
}

}  // namespace
}  // namespace vantor
