// Feeds arbitrary bytes to every decoder of the channel. Anything but a clean CodecError is a
// bug; so is a decoded value that does not encode back to a stable form.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vantor_engine/method_call.h"
#include "vantor_engine/method_result.h"
#include "vantor_engine/standard_codec.h"

using namespace vantor::engine;

namespace {

void CheckStable(const StandardMessageCodec& codec, const EncodableValue& value) {
    const std::vector<uint8_t> once = codec.EncodeMessage(value);
    const std::vector<uint8_t> twice = codec.EncodeMessage(codec.DecodeMessage(once));
    if (once != twice) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& messages = StandardMessageCodec::GetInstance();
    const auto& methods = StandardMethodCodec::GetInstance();
    try {
        CheckStable(messages, messages.DecodeMessage(data, size));
    } catch (const CodecError&) {
    }
    try {
        auto call = methods.DecodeMethodCall(data, size);
        const std::vector<uint8_t> again = methods.EncodeMethodCall(*call);
        auto back = methods.DecodeMethodCall(again.data(), again.size());
        if (back->method_name() != call->method_name()) std::abort();
    } catch (const CodecError&) {
    }
    try {
        int outcomes = 0;
        MethodResultFunctions result(
            [&](const EncodableValue*) { ++outcomes; },
            [&](const std::string&, const std::string&, const EncodableValue*) { ++outcomes; },
            [&] { ++outcomes; });
        methods.DecodeAndProcessResponseEnvelope(data, size, result);
        if (outcomes != 1) std::abort();
    } catch (const CodecError&) {
    }
    return 0;
}
