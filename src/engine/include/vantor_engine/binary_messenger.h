#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "vantor_engine/vantor_engine.h"

namespace vantor::engine {

// Called once per sent message with how it ended and the reply bytes (valid during the call).
using BinaryReply =
    std::function<void(VantorReplyStatus status, const uint8_t* reply, size_t size)>;
// Called for each message on a channel; reply through SendResponse with `response`.
using BinaryMessageHandler =
    std::function<void(const uint8_t* message, size_t size, VantorResponseHandle response)>;

// The C++ face of the engine's messenger handle. Copies are cheap and refer to one messenger.
// Safe to use from several threads at once: each message is handled on the thread that sends
// it, and its reply goes to that sender only.
class BinaryMessenger {
  public:
    explicit BinaryMessenger(VantorMessengerRef messenger) : messenger_(messenger) {}

    VantorMessengerRef handle() const { return messenger_; }

    // Dispatches on this thread; `reply` has run by the time this returns.
    VantorReplyStatus Send(const std::string& channel, const uint8_t* message, size_t size,
                           const BinaryReply& reply = nullptr) const;
    // Installs (or, with an empty handler, removes) the handler of a channel. The handler stays
    // on the messenger until replaced or the engine goes.
    void SetMessageHandler(const std::string& channel, BinaryMessageHandler handler) const;
    bool SendResponse(VantorResponseHandle response, const uint8_t* reply, size_t size) const;

  private:
    VantorMessengerRef messenger_;
};

}  // namespace vantor::engine
