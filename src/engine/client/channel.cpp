#include <memory>
#include <utility>

#include "vantor_engine/binary_messenger.h"
#include "vantor_engine/method_channel.h"
#include "vantor_engine/plugin_registrar.h"

namespace vantor::engine {
namespace {

// The C trampolines. User data is allocated here and released here, by this library's code.
void OnReply(VantorReplyStatus status, const uint8_t* reply, size_t size, void* userData) {
    // Nothing may unwind through the C boundary.
    try {
        (*static_cast<const BinaryReply*>(userData))(status, reply, size);
    } catch (...) {
    }
}

void OnMessage(VantorMessengerRef, const char*, const uint8_t* message, size_t size,
               VantorResponseHandle response, void* userData) {
    // A handler that throws has not replied; the caller hears "no reply".
    try {
        (*static_cast<BinaryMessageHandler*>(userData))(message, size, response);
    } catch (...) {
    }
}

void ReleaseHandler(void* userData) {
    delete static_cast<BinaryMessageHandler*>(userData);
}

void DeletePlugin(void* plugin) {
    delete static_cast<Plugin*>(plugin);
}

// Replies to one received call through the messenger; a second reply is ignored by the base.
class ChannelResult : public MethodResult {
  public:
    ChannelResult(BinaryMessenger messenger, VantorResponseHandle response,
                  const StandardMethodCodec* codec)
        : messenger_(messenger), response_(response), codec_(codec) {}

  protected:
    void SuccessInternal(const EncodableValue* result) override {
        Send(codec_->EncodeSuccessEnvelope(result));
    }
    void ErrorInternal(const std::string& code, const std::string& message,
                       const EncodableValue* details) override {
        Send(codec_->EncodeErrorEnvelope(code, message, details));
    }
    void NotImplementedInternal() override { Send({}); }

  private:
    void Send(const std::vector<uint8_t>& bytes) {
        messenger_.SendResponse(response_, bytes.data(), bytes.size());
    }

    BinaryMessenger messenger_;
    VantorResponseHandle response_;
    const StandardMethodCodec* codec_;
};

}  // namespace

VantorReplyStatus BinaryMessenger::Send(const std::string& channel, const uint8_t* message,
                                        size_t size, const BinaryReply& reply) const {
    if (!reply)
        return VantorMessengerSend(messenger_, channel.c_str(), message, size, nullptr, nullptr);
    return VantorMessengerSend(messenger_, channel.c_str(), message, size, &OnReply,
                               const_cast<BinaryReply*>(&reply));
}

void BinaryMessenger::SetMessageHandler(const std::string& channel,
                                        BinaryMessageHandler handler) const {
    if (!handler) {
        VantorMessengerSetMessageHandler(messenger_, channel.c_str(), nullptr, nullptr, nullptr);
        return;
    }
    auto* owned = new BinaryMessageHandler(std::move(handler));
    VantorMessengerSetMessageHandler(messenger_, channel.c_str(), &OnMessage, owned,
                                     &ReleaseHandler);
}

bool BinaryMessenger::SendResponse(VantorResponseHandle response, const uint8_t* reply,
                                   size_t size) const {
    return VantorMessengerSendResponse(messenger_, response, reply, size) != 0;
}

void MethodChannel::InvokeMethod(const std::string& method,
                                 std::unique_ptr<EncodableValue> arguments,
                                 std::unique_ptr<MethodResult> result) const {
    const std::vector<uint8_t> message =
        codec_->EncodeMethodCall(MethodCall(method, std::move(arguments)));
    const std::string where = "method " + method + " on channel " + name_;
    MethodResult* sink = result.get();
    messenger_.Send(name_, message.data(), message.size(),
                    [&](VantorReplyStatus status, const uint8_t* reply, size_t size) {
                        if (!sink) return;
                        switch (status) {
                            case kVantorReplyNoHandler:
                                sink->Error(kChannelErrorCode, "no implementation for " + where);
                                return;
                            case kVantorReplyNoResponse:
                                sink->Error(kChannelErrorCode, "no reply to " + where);
                                return;
                            case kVantorReplyOk:
                                break;
                        }
                        try {
                            codec_->DecodeAndProcessResponseEnvelope(reply, size, *sink);
                        } catch (const CodecError& e) {
                            sink->Error(kBadReplyErrorCode,
                                        "unreadable reply to " + where + ": " + e.what());
                        }
                    });
}

void MethodChannel::SetMethodCallHandler(MethodCallHandler handler) const {
    if (!handler) {
        messenger_.SetMessageHandler(name_, nullptr);
        return;
    }
    const BinaryMessenger messenger = messenger_;
    const StandardMethodCodec* codec = codec_;
    const std::string name = name_;
    messenger_.SetMessageHandler(
        name_, [messenger, codec, name, handler = std::move(handler)](
                   const uint8_t* message, size_t size, VantorResponseHandle response) {
            auto result = std::make_unique<ChannelResult>(messenger, response, codec);
            std::unique_ptr<MethodCall> call;
            try {
                call = codec->DecodeMethodCall(message, size);
            } catch (const CodecError& e) {
                result->Error(kBadCallErrorCode,
                              "unreadable call on channel " + name + ": " + e.what());
                return;
            }
            handler(*call, std::move(result));
        });
}

void PluginRegistrar::AddPlugin(std::unique_ptr<Plugin> plugin) {
    VantorPluginRegistrarAddOwnedObject(registrar_, plugin.release(), &DeletePlugin);
}

Engine::Engine() : engine_(VantorEngineCreate()), messenger_(VantorEngineGetMessenger(engine_)) {
    if (!engine_) throw std::bad_alloc();
}

Engine::~Engine() {
    VantorEngineDestroy(engine_);
}

}  // namespace vantor::engine
