#include "vantor_engine/standard_codec.h"

#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "vantor_engine/method_call.h"
#include "vantor_engine/method_result.h"

namespace vantor::engine {
namespace {

enum Type : uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kFloat64 = 6,
    kString = 7,
    kUInt8List = 8,
    kInt32List = 9,
    kInt64List = 10,
    kFloat64List = 11,
    kList = 12,
    kMap = 13,
    kFloat32List = 14,
};

// Fixed-size numbers as little-endian bytes, whatever the host's byte order.
template <typename T>
void PutNumber(std::vector<uint8_t>& out, T value) {
    static_assert(std::is_arithmetic_v<T>);
    using U = std::conditional_t<sizeof(T) == 8, uint64_t,
                                 std::conditional_t<sizeof(T) == 4, uint32_t, uint16_t>>;
    U bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (size_t i = 0; i < sizeof bits; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

class Writer {
  public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}

    void Byte(uint8_t b) { out_.push_back(b); }
    void Align(size_t alignment) {
        while (out_.size() % alignment != 0) out_.push_back(0);
    }
    void Size(size_t size) {
        if (size < 254) {
            Byte(static_cast<uint8_t>(size));
        } else if (size <= 0xFFFF) {
            Byte(254);
            PutNumber(out_, static_cast<uint16_t>(size));
        } else if (size <= 0xFFFFFFFFu) {
            Byte(255);
            PutNumber(out_, static_cast<uint32_t>(size));
        } else {
            throw CodecError("value too large to encode: " + std::to_string(size) + " elements");
        }
    }
    template <typename T>
    void Numbers(uint8_t type, const std::vector<T>& values) {
        Byte(type);
        Size(values.size());
        Align(sizeof(T));
        for (T v : values) PutNumber(out_, v);
    }

    void Value(const EncodableValue& value) {
        std::visit([this](const auto& v) { Write(v); }, value.variant());
    }

  private:
    void Write(std::monostate) { Byte(kNull); }
    void Write(bool v) { Byte(v ? kTrue : kFalse); }
    void Write(int32_t v) {
        Byte(kInt32);
        PutNumber(out_, v);
    }
    void Write(int64_t v) {
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
            Write(static_cast<int32_t>(v));
            return;
        }
        Byte(kInt64);
        PutNumber(out_, v);
    }
    void Write(double v) {
        Byte(kFloat64);
        Align(8);
        PutNumber(out_, v);
    }
    void Write(const std::string& v) {
        Byte(kString);
        Size(v.size());
        out_.insert(out_.end(), v.begin(), v.end());
    }
    void Write(const std::vector<uint8_t>& v) {
        Byte(kUInt8List);
        Size(v.size());
        out_.insert(out_.end(), v.begin(), v.end());
    }
    void Write(const std::vector<int32_t>& v) { Numbers(kInt32List, v); }
    void Write(const std::vector<int64_t>& v) { Numbers(kInt64List, v); }
    void Write(const std::vector<double>& v) { Numbers(kFloat64List, v); }
    void Write(const std::vector<float>& v) { Numbers(kFloat32List, v); }
    void Write(const EncodableList& v) {
        Byte(kList);
        Size(v.size());
        for (const auto& e : v) Value(e);
    }
    void Write(const EncodableMap& v) {
        Byte(kMap);
        Size(v.size());
        for (const auto& [key, value] : v) {
            Value(key);
            Value(value);
        }
    }

    std::vector<uint8_t>& out_;
};

// Reads one message; every read is checked against the end, nothing is trusted.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return pos_ == size_; }
    size_t position() const { return pos_; }

    void ExpectEnd() const {
        if (!AtEnd()) {
            Fail(std::to_string(size_ - pos_) + " trailing bytes after the value");
        }
    }

    uint8_t Byte() {
        Need(1, "a byte");
        return data_[pos_++];
    }

    EncodableValue Value(int depth = 0) {
        if (depth >= StandardMessageCodec::kMaxDepth) {
            Fail("values nested deeper than " + std::to_string(StandardMessageCodec::kMaxDepth));
        }
        const size_t at = pos_;
        const uint8_t type = Byte();
        switch (type) {
            case kNull:
                return EncodableValue();
            case kTrue:
                return EncodableValue(true);
            case kFalse:
                return EncodableValue(false);
            case kInt32:
                return EncodableValue(Number<int32_t>());
            case kInt64:
                return EncodableValue(Number<int64_t>());
            case kFloat64:
                Align(8);
                return EncodableValue(Number<double>());
            case kString: {
                const size_t n = Count(1, "string");
                std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
                pos_ += n;
                return EncodableValue(std::move(s));
            }
            case kUInt8List: {
                const size_t n = Count(1, "byte list");
                std::vector<uint8_t> v(data_ + pos_, data_ + pos_ + n);
                pos_ += n;
                return EncodableValue(std::move(v));
            }
            case kInt32List:
                return EncodableValue(Numbers<int32_t>("32-bit integer list"));
            case kInt64List:
                return EncodableValue(Numbers<int64_t>("64-bit integer list"));
            case kFloat64List:
                return EncodableValue(Numbers<double>("double list"));
            case kFloat32List:
                return EncodableValue(Numbers<float>("float list"));
            case kList: {
                const size_t n = Count(1, "list");  // each element takes at least one byte
                EncodableList list;
                list.reserve(n);
                for (size_t i = 0; i < n; ++i) list.push_back(Value(depth + 1));
                return EncodableValue(std::move(list));
            }
            case kMap: {
                const size_t n = Count(2, "map");  // a key and a value, one byte each at least
                EncodableMap map;
                for (size_t i = 0; i < n; ++i) {
                    const size_t keyAt = pos_;
                    EncodableValue key = Value(depth + 1);
                    EncodableValue value = Value(depth + 1);
                    if (!map.emplace(std::move(key), std::move(value)).second) {
                        FailAt(keyAt, "duplicate map key");
                    }
                }
                return EncodableValue(std::move(map));
            }
            default:
                FailAt(at, "unknown type byte " + std::to_string(type));
        }
    }

    [[noreturn]] void Fail(const std::string& what) const { FailAt(pos_, what); }
    [[noreturn]] void FailAt(size_t at, const std::string& what) const {
        throw CodecError("malformed message: " + what + " at offset " + std::to_string(at) +
                         " of " + std::to_string(size_));
    }

  private:
    void Need(size_t n, const char* what) const {
        if (n > size_ - pos_) {
            Fail(std::string("truncated: ") + what + " needs " + std::to_string(n) + " bytes, " +
                 std::to_string(size_ - pos_) + " left");
        }
    }
    void Align(size_t alignment) {
        const size_t pad = (alignment - pos_ % alignment) % alignment;
        Need(pad, "padding");
        pos_ += pad;
    }
    size_t Size() {
        const uint8_t b = Byte();
        if (b < 254) return b;
        if (b == 254) return Number<uint16_t>();
        return Number<uint32_t>();
    }
    // A size whose elements of `unit` bytes must fit in what is left.
    size_t Count(size_t unit, const char* what) {
        const size_t at = pos_;
        const size_t n = Size();
        if (n > (size_ - pos_) / unit) {
            FailAt(at,
                   std::string(what) + " of " + std::to_string(n) + " elements runs past the end");
        }
        return n;
    }
    template <typename T>
    T Number() {
        Need(sizeof(T), "a number");
        using U = std::conditional_t<sizeof(T) == 8, uint64_t,
                                     std::conditional_t<sizeof(T) == 4, uint32_t, uint16_t>>;
        U bits = 0;
        for (size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(data_[pos_ + i]) << (8 * i);
        pos_ += sizeof(U);
        T value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    template <typename T>
    std::vector<T> Numbers(const char* what) {
        const size_t at = pos_;
        const size_t n = Size();
        Align(sizeof(T));
        if (n > (size_ - pos_) / sizeof(T)) {
            FailAt(at,
                   std::string(what) + " of " + std::to_string(n) + " elements runs past the end");
        }
        std::vector<T> v;
        v.reserve(n);
        for (size_t i = 0; i < n; ++i) v.push_back(Number<T>());
        return v;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace

const StandardMessageCodec& StandardMessageCodec::GetInstance() {
    static const StandardMessageCodec codec;
    return codec;
}

std::vector<uint8_t> StandardMessageCodec::EncodeMessage(const EncodableValue& value) const {
    std::vector<uint8_t> out;
    Writer(out).Value(value);
    return out;
}

EncodableValue StandardMessageCodec::DecodeMessage(const uint8_t* data, size_t size) const {
    if (!data && size != 0) throw CodecError("malformed message: no data");
    Reader reader(data, size);
    EncodableValue value = reader.Value();
    reader.ExpectEnd();
    return value;
}

const StandardMethodCodec& StandardMethodCodec::GetInstance() {
    static const StandardMethodCodec codec;
    return codec;
}

std::vector<uint8_t> StandardMethodCodec::EncodeMethodCall(const MethodCall& call) const {
    std::vector<uint8_t> out;
    Writer writer(out);
    writer.Value(EncodableValue(call.method_name()));
    writer.Value(call.arguments() ? *call.arguments() : EncodableValue());
    return out;
}

std::unique_ptr<MethodCall> StandardMethodCodec::DecodeMethodCall(const uint8_t* data,
                                                                  size_t size) const {
    if (!data && size != 0) throw CodecError("malformed method call: no data");
    Reader reader(data, size);
    EncodableValue name = reader.Value();
    auto* text = name.GetIf<std::string>();
    if (!text) reader.FailAt(0, "method name is not text");
    auto arguments = std::make_unique<EncodableValue>(reader.Value());
    reader.ExpectEnd();
    return std::make_unique<MethodCall>(std::move(*text), std::move(arguments));
}

std::vector<uint8_t> StandardMethodCodec::EncodeSuccessEnvelope(
    const EncodableValue* result) const {
    std::vector<uint8_t> out;
    Writer writer(out);
    writer.Byte(0);
    writer.Value(result ? *result : EncodableValue());
    return out;
}

std::vector<uint8_t> StandardMethodCodec::EncodeErrorEnvelope(const std::string& code,
                                                              const std::string& message,
                                                              const EncodableValue* details) const {
    std::vector<uint8_t> out;
    Writer writer(out);
    writer.Byte(1);
    writer.Value(EncodableValue(code));
    writer.Value(EncodableValue(message));
    writer.Value(details ? *details : EncodableValue());
    return out;
}

void StandardMethodCodec::DecodeAndProcessResponseEnvelope(const uint8_t* data, size_t size,
                                                           MethodResult& result) const {
    if (size == 0) {
        result.NotImplemented();
        return;
    }
    if (!data) throw CodecError("malformed reply: no data");
    Reader reader(data, size);
    const uint8_t kind = reader.Byte();
    if (kind == 0) {
        EncodableValue value = reader.Value();
        reader.ExpectEnd();
        // A null result is a success without a value.
        if (value.IsNull()) {
            result.Success();
        } else {
            result.Success(value);
        }
        return;
    }
    if (kind != 1) reader.FailAt(0, "unknown reply kind " + std::to_string(kind));
    EncodableValue code = reader.Value();
    const size_t messageAt = reader.position();
    EncodableValue message = reader.Value();
    EncodableValue details = reader.Value();
    reader.ExpectEnd();
    auto* codeText = code.GetIf<std::string>();
    if (!codeText) reader.FailAt(1, "error code is not text");
    auto* messageText = message.GetIf<std::string>();
    if (!messageText && !message.IsNull()) reader.FailAt(messageAt, "error message is not text");
    result.Error(*codeText, messageText ? *messageText : std::string(),
                 details.IsNull() ? nullptr : &details);
}

}  // namespace vantor::engine
