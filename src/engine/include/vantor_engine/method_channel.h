#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vantor_engine/binary_messenger.h"
#include "vantor_engine/encodable_value.h"
#include "vantor_engine/method_call.h"
#include "vantor_engine/method_result.h"
#include "vantor_engine/standard_codec.h"

namespace vantor::engine {

// Error codes this layer reports on the caller's side.
inline constexpr const char* kChannelErrorCode = "channel-error";
inline constexpr const char* kBadReplyErrorCode = "bad-reply";
// Error code a handler's side answers a call it cannot decode with.
inline constexpr const char* kBadCallErrorCode = "bad-call";

// Method calls on a named channel. The object may be dropped once the handler is set: the
// handler stays installed on the messenger.
class MethodChannel {
  public:
    using MethodCallHandler =
        std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;

    MethodChannel(const BinaryMessenger* messenger, std::string name,
                  const StandardMethodCodec* codec)
        : messenger_(*messenger), name_(std::move(name)), codec_(codec) {}

    const std::string& name() const { return name_; }

    // Sends the call; `result` (if any) receives exactly one outcome before this returns. A
    // channel without handler, a handler that does not reply or a malformed reply is an error
    // naming the method and the channel.
    void InvokeMethod(const std::string& method, std::unique_ptr<EncodableValue> arguments,
                      std::unique_ptr<MethodResult> result = nullptr) const;

    // Installs the handler (an empty one removes it). A call that does not decode is answered
    // with an error without reaching the handler.
    void SetMethodCallHandler(MethodCallHandler handler) const;

  private:
    BinaryMessenger messenger_;
    std::string name_;
    const StandardMethodCodec* codec_;
};

}  // namespace vantor::engine
