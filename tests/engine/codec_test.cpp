#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "vantor_engine/method_call.h"
#include "vantor_engine/method_result.h"
#include "vantor_engine/standard_codec.h"

namespace vantor::engine {
namespace {

using Bytes = std::vector<uint8_t>;

const StandardMessageCodec& codec() {
    return StandardMessageCodec::GetInstance();
}
const StandardMethodCodec& methods() {
    return StandardMethodCodec::GetInstance();
}

Bytes Text(const std::string& s) {
    Bytes b{7, static_cast<uint8_t>(s.size())};
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A message with every type, nested, with doubles at odd offsets.
EncodableValue Everything() {
    return EncodableList{
        EncodableValue(),
        true,
        false,
        int32_t{-7},
        int64_t{1} << 40,
        2.5,
        "テキスト",
        std::vector<uint8_t>{1, 2, 3},
        std::vector<int32_t>{-1, 2},
        std::vector<int64_t>{int64_t{1} << 50},
        std::vector<double>{0.5, -1.25},
        std::vector<float>{1.5f},
        EncodableMap{{"k", EncodableList{1.0, "x"}}, {int32_t{3}, EncodableMap{}}},
    };
}

struct Case {
    const char* name;
    EncodableValue value;
    Bytes bytes;  // empty: only the round trip is checked
};

TEST(StandardMessageCodec, EncodesAndRoundTripsEveryType) {
    const std::vector<Case> cases = {
        {"null", EncodableValue(), {0}},
        {"true", true, {1}},
        {"false", false, {2}},
        {"int32", int32_t{-2}, {3, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"int32 max", std::numeric_limits<int32_t>::max(), {3, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"int64", int64_t{1} << 32, {4, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"double aligned to 8", 1.0, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"string utf-8", "é", {7, 2, 0xC3, 0xA9}},
        {"bytes", std::vector<uint8_t>{9, 8}, {8, 2, 9, 8}},
        {"int32 list aligned to 4", std::vector<int32_t>{1}, {9, 1, 0, 0, 1, 0, 0, 0}},
        {"int64 list aligned to 8",
         std::vector<int64_t>{int64_t{1} << 40},
         {10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {"double list", std::vector<double>{}, {11, 0, 0, 0, 0, 0, 0, 0}},
        {"float list", std::vector<float>{1.0f}, {14, 1, 0, 0, 0, 0, 0x80, 0x3F}},
        // The double's padding counts from the start of the message, not of the list.
        {"double inside list",
         EncodableList{int32_t{1}, 0.5},
         {12, 2, 3, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
        {"double inside map",
         EncodableMap{{"a", 0.5}},
         {13, 1, 7, 1, 'a', 6, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
        {"everything", Everything(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes encoded = codec().EncodeMessage(c.value);
        if (!c.bytes.empty()) {
            EXPECT_EQ(encoded, c.bytes);
        }
        EXPECT_EQ(codec().DecodeMessage(encoded), c.value);
    }
}

TEST(StandardMessageCodec, SmallInt64TravelsAsInt32) {
    const Bytes encoded = codec().EncodeMessage(int64_t{-5});
    EXPECT_EQ(encoded, (Bytes{3, 0xFB, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(codec().DecodeMessage(encoded).LongValue(), -5);
}

TEST(StandardMessageCodec, SizeEncodings) {
    const std::vector<std::pair<size_t, Bytes>> cases = {
        {253, {253}},
        {254, {254, 254, 0}},
        {65535, {254, 0xFF, 0xFF}},
        {65536, {255, 0, 0, 1, 0}},
    };
    for (const auto& [size, prefix] : cases) {
        SCOPED_TRACE(size);
        const std::string text(size, 'x');
        const Bytes encoded = codec().EncodeMessage(text);
        ASSERT_EQ(encoded.size(), 1 + prefix.size() + size);
        EXPECT_EQ(Bytes(encoded.begin() + 1, encoded.begin() + 1 + prefix.size()), prefix);
        EXPECT_EQ(codec().DecodeMessage(encoded), EncodableValue(text));
        // The same sizes as element counts of a list.
        const EncodableValue list(EncodableList(size, EncodableValue()));
        EXPECT_EQ(codec().DecodeMessage(codec().EncodeMessage(list)), list);
    }
}

TEST(StandardMethodCodec, CaptureScreenCallBytes) {
    const MethodCall call("captureScreen", std::make_unique<EncodableValue>(EncodableMap{
                                               {"path", "a"},
                                               {"scale", int32_t{100}},
                                               {"quality", int32_t{90}},
                                           }));
    const Bytes expected = Cat({Text("captureScreen"),
                                {13, 3},
                                Text("path"),
                                Text("a"),
                                Text("quality"),
                                {3, 90, 0, 0, 0},
                                Text("scale"),
                                {3, 100, 0, 0, 0}});
    const Bytes encoded = methods().EncodeMethodCall(call);
    EXPECT_EQ(encoded, expected);
    auto decoded = methods().DecodeMethodCall(encoded.data(), encoded.size());
    EXPECT_EQ(decoded->method_name(), "captureScreen");
    EXPECT_EQ(*decoded->arguments(), *call.arguments());
}

// Records what a reply turned into.
struct Outcome {
    std::string kind, code, message;
    EncodableValue value;
};

Outcome Process(const Bytes& reply) {
    Outcome o;
    MethodResultFunctions result(
        [&](const EncodableValue* v) {
            o.kind = "success";
            if (v) o.value = *v;
        },
        [&](const std::string& code, const std::string& message, const EncodableValue* details) {
            o.kind = "error";
            o.code = code;
            o.message = message;
            if (details) o.value = *details;
        },
        [&] { o.kind = "not implemented"; });
    methods().DecodeAndProcessResponseEnvelope(reply.data(), reply.size(), result);
    return o;
}

TEST(StandardMethodCodec, Envelopes) {
    const EncodableValue details = EncodableList{int32_t{1}};
    const EncodableValue path = "p";
    EXPECT_EQ(methods().EncodeSuccessEnvelope(&path), Cat({{0}, Text("p")}));
    EXPECT_EQ(methods().EncodeSuccessEnvelope(nullptr), (Bytes{0, 0}));
    EXPECT_EQ(methods().EncodeErrorEnvelope("c", "m", nullptr),
              Cat({{1}, Text("c"), Text("m"), {0}}));

    Outcome o = Process(methods().EncodeSuccessEnvelope(&path));
    EXPECT_EQ(o.kind, "success");
    EXPECT_EQ(o.value, path);
    o = Process(methods().EncodeSuccessEnvelope(nullptr));
    EXPECT_EQ(o.kind, "success");
    EXPECT_TRUE(o.value.IsNull());
    o = Process(methods().EncodeErrorEnvelope("bad", "why", &details));
    EXPECT_EQ(o.kind, "error");
    EXPECT_EQ(o.code, "bad");
    EXPECT_EQ(o.message, "why");
    EXPECT_EQ(o.value, details);
    EXPECT_EQ(Process({1, 7, 1, 'c', 0, 0}).message, "");  // null message
    EXPECT_EQ(Process({}).kind, "not implemented");
}

TEST(StandardMethodCodec, MalformedCallsAndReplies) {
    const std::vector<std::pair<const char*, Bytes>> calls = {
        {"name not text", {3, 1, 0, 0, 0, 0}},
        {"no arguments", Text("m")},
        {"trailing", Cat({Text("m"), {0, 0}})},
    };
    for (const auto& [name, bytes] : calls) {
        SCOPED_TRACE(name);
        EXPECT_THROW(methods().DecodeMethodCall(bytes.data(), bytes.size()), CodecError);
    }
    const std::vector<std::pair<const char*, Bytes>> replies = {
        {"unknown kind", {2, 0}},
        {"success trailing", {0, 0, 0}},
        {"success missing value", {0}},
        {"error code not text", {1, 0, 0, 0}},
        {"error message not text", Cat({{1}, Text("c"), {1, 0}})},
        {"error without details", Cat({{1}, Text("c"), Text("m")})},
    };
    for (const auto& [name, bytes] : replies) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Process(bytes), CodecError);
    }
}

TEST(StandardMessageCodec, EveryTruncationIsACleanError) {
    const Bytes full = codec().EncodeMessage(Everything());
    for (size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        const Bytes cut(full.begin(), full.begin() + n);
        EXPECT_THROW(codec().DecodeMessage(cut), CodecError);
    }
    const Bytes call = methods().EncodeMethodCall(
        MethodCall("captureScreen", std::make_unique<EncodableValue>(Everything())));
    for (size_t n = 0; n < call.size(); ++n) {
        EXPECT_THROW(methods().DecodeMethodCall(call.data(), n), CodecError) << n;
    }
}

TEST(StandardMessageCodec, MalformedInputIsACleanError) {
    Bytes deep;
    for (int i = 0; i < StandardMessageCodec::kMaxDepth; ++i) deep.insert(deep.end(), {12, 1});
    deep.push_back(0);
    Bytes justDeepEnough(deep.begin() + 2, deep.end());

    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"unknown type 5", {5}},
        {"unknown type 15", {15}},
        {"unknown type 255", {255}},
        {"string size past end", {7, 10, 'a', 'b'}},
        {"long size past end", {7, 255, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"list count past end", {12, 255, 0xFF, 0xFF, 0xFF, 0xFF, 0}},
        {"map count past end", {13, 2, 0, 0, 0}},
        {"typed list past end", {10, 254, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}},
        {"padding out of range", {6, 0, 0}},
        {"size prefix cut", {8, 254, 1}},
        {"duplicate map key", {13, 2, 0, 1, 0, 2}},
        {"trailing bytes", {0, 0}},
        {"nesting too deep", deep},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        try {
            codec().DecodeMessage(bytes);
            ADD_FAILURE() << "decoded";
        } catch (const CodecError& e) {
            EXPECT_NE(std::string(e.what()).find("malformed"), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(codec().DecodeMessage(justDeepEnough));
}

}  // namespace
}  // namespace vantor::engine
