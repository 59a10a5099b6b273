#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vantor_engine/method_channel.h"
#include "vantor_engine/plugin_registrar.h"

namespace vantor::engine {
namespace {

struct Outcome {
    int count = 0;
    std::string kind, code, message;
    EncodableValue value;
};

std::unique_ptr<MethodResult> Recorder(Outcome& o) {
    return std::make_unique<MethodResultFunctions>(
        [&o](const EncodableValue* v) {
            ++o.count;
            o.kind = "success";
            if (v) o.value = *v;
        },
        [&o](const std::string& code, const std::string& message, const EncodableValue*) {
            ++o.count;
            o.kind = "error";
            o.code = code;
            o.message = message;
        },
        [&o] {
            ++o.count;
            o.kind = "not implemented";
        });
}

class ChannelTest : public testing::Test {
  protected:
    Outcome Call(const std::string& method, EncodableValue args = EncodableValue()) {
        Outcome o;
        channel.InvokeMethod(method, std::make_unique<EncodableValue>(std::move(args)),
                             Recorder(o));
        return o;
    }

    Engine engine;
    MethodChannel channel{&engine.messenger(), "orvex", &StandardMethodCodec::GetInstance()};
};

TEST_F(ChannelTest, CallWithoutHandlerNamesMethodAndChannel) {
    const Outcome o = Call("captureScreen");
    EXPECT_EQ(o.count, 1);
    EXPECT_EQ(o.kind, "error");
    EXPECT_EQ(o.code, kChannelErrorCode);
    EXPECT_EQ(o.message, "no implementation for method captureScreen on channel orvex");
}

TEST_F(ChannelTest, RepliesReachTheCallerOnce) {
    std::unique_ptr<MethodResult> kept;
    channel.SetMethodCallHandler([&](const MethodCall& call, std::unique_ptr<MethodResult> r) {
        const std::string& m = call.method_name();
        if (m == "echo") {
            r->Success(*call.arguments());
            r->Error("late", "ignored");  // a second reply does not count
        } else if (m == "none") {
            r->Success();
        } else if (m == "fail") {
            r->Error("E", "went wrong");
        } else if (m == "silent") {
            // never replies
        } else if (m == "keep") {
            kept = std::move(r);  // replies after the call has ended
        } else {
            r->NotImplemented();
        }
    });
    struct Case {
        const char* method;
        const char* kind;
        const char* code;
        EncodableValue value;
    };
    const std::vector<Case> cases = {
        {"echo", "success", "", EncodableList{int32_t{1}, "x"}},
        {"none", "success", "", EncodableValue()},
        {"fail", "error", "E", EncodableValue()},
        {"silent", "error", kChannelErrorCode, EncodableValue()},
        {"keep", "error", kChannelErrorCode, EncodableValue()},
        {"other", "not implemented", "", EncodableValue()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const Outcome o = Call(c.method, c.value);
        EXPECT_EQ(o.count, 1);
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.code, c.code);
        if (o.kind == std::string("success")) {
            EXPECT_EQ(o.value, c.value);
        }
    }
    EXPECT_EQ(Call("silent").message, "no reply to method silent on channel orvex");
    ASSERT_TRUE(kept);
    kept->Success();  // the stale reply is refused by the engine, not delivered anywhere
}

TEST_F(ChannelTest, SendersOnSeveralThreadsEachGetTheirOwnReplyOnce) {
    // The handler runs on each sender's thread, so it meets calls from all of them at once.
    channel.SetMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> r) {
        r->Success(*call.arguments());
    });
    constexpr int kThreads = 4, kCalls = 200;
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                const EncodableValue mine = EncodableList{int32_t{t}, int32_t{i}};
                const Outcome o = Call("echo", mine);
                if (o.count != 1 || o.kind != "success" || o.value != mine) ++wrong[t];
            }
        });
    }
    for (auto& s : senders) s.join();
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

TEST_F(ChannelTest, UndecodableCallGetsAnErrorReply) {
    bool reached = false;
    channel.SetMethodCallHandler(
        [&](const MethodCall&, std::unique_ptr<MethodResult>) { reached = true; });
    const std::vector<uint8_t> garbage = {3, 1, 2};
    std::vector<uint8_t> reply;
    const VantorReplyStatus status = engine.messenger().Send(
        "orvex", garbage.data(), garbage.size(),
        [&](VantorReplyStatus, const uint8_t* r, size_t n) { reply.assign(r, r + n); });
    EXPECT_EQ(status, kVantorReplyOk);
    EXPECT_FALSE(reached);
    Outcome o;
    StandardMethodCodec::GetInstance().DecodeAndProcessResponseEnvelope(reply.data(), reply.size(),
                                                                        *Recorder(o));
    EXPECT_EQ(o.code, kBadCallErrorCode);
}

TEST_F(ChannelTest, RemovedHandlerLeavesChannelUnhandled) {
    channel.SetMethodCallHandler(
        [](const MethodCall&, std::unique_ptr<MethodResult> r) { r->Success(); });
    EXPECT_EQ(Call("x").kind, "success");
    channel.SetMethodCallHandler(nullptr);
    EXPECT_EQ(Call("x").code, kChannelErrorCode);
}

// Counts live instances, to see what the engine destroys.
struct Probe : Plugin {
    explicit Probe(std::vector<std::string>& log, std::string name)
        : log(log), name(std::move(name)) {}
    ~Probe() override { log.push_back(name); }
    std::vector<std::string>& log;
    std::string name;
};

TEST(EngineTest, RegistrarsOwnPluginsUntilTheEngineGoes) {
    std::vector<std::string> destroyed;
    {
        Engine engine;
        VantorPluginRegistrarRef a = engine.GetRegistrarForPlugin("A");
        EXPECT_EQ(engine.GetRegistrarForPlugin("A"), a);
        EXPECT_NE(engine.GetRegistrarForPlugin("B"), a);
        EXPECT_EQ(engine.GetRegistrarForPlugin(nullptr), nullptr);
        {
            PluginRegistrar registrar(a);  // the wrapper may go; the handle keeps the plug-ins
            registrar.AddPlugin(std::make_unique<Probe>(destroyed, "first"));
            registrar.AddPlugin(std::make_unique<Probe>(destroyed, "second"));
            auto handlerProbe = std::make_shared<Probe>(destroyed, "handler");
            MethodChannel(registrar.messenger(), "c", &StandardMethodCodec::GetInstance())
                .SetMethodCallHandler(
                    [handlerProbe](const MethodCall&, std::unique_ptr<MethodResult> r) {
                        r->Success();
                    });
        }
        EXPECT_TRUE(destroyed.empty());
    }
    // Handlers go first, then the plug-ins, newest first.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"handler", "second", "first"}));
}

}  // namespace
}  // namespace vantor::engine
