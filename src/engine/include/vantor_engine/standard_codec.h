#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vantor_engine/encodable_value.h"

namespace vantor::engine {

class MethodCall;
class MethodResult;

// Bytes that are not a well-formed message. The message says what and where.
class CodecError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The standard binary message codec (one type byte, then the payload; little-endian numbers).
class StandardMessageCodec {
  public:
    // Values nested deeper than this are refused when decoding.
    static constexpr int kMaxDepth = 64;

    static const StandardMessageCodec& GetInstance();

    std::vector<uint8_t> EncodeMessage(const EncodableValue& value) const;
    // Throws CodecError on anything but exactly one well-formed value.
    EncodableValue DecodeMessage(const uint8_t* data, size_t size) const;
    EncodableValue DecodeMessage(const std::vector<uint8_t>& bytes) const {
        return DecodeMessage(bytes.data(), bytes.size());
    }
};

// The standard method codec: calls, and success / error / not-implemented envelopes.
class StandardMethodCodec {
  public:
    static const StandardMethodCodec& GetInstance();

    std::vector<uint8_t> EncodeMethodCall(const MethodCall& call) const;
    // Throws CodecError on malformed bytes or a method name that is not text.
    std::unique_ptr<MethodCall> DecodeMethodCall(const uint8_t* data, size_t size) const;

    std::vector<uint8_t> EncodeSuccessEnvelope(const EncodableValue* result) const;
    std::vector<uint8_t> EncodeErrorEnvelope(const std::string& code, const std::string& message,
                                             const EncodableValue* details) const;
    // Feeds a reply to `result`: empty is not implemented, 0 success, 1 error. Throws CodecError
    // (without touching `result`) on a malformed reply.
    void DecodeAndProcessResponseEnvelope(const uint8_t* data, size_t size,
                                          MethodResult& result) const;
};

}  // namespace vantor::engine
