#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vantor::engine {

class EncodableValue;
using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::map<EncodableValue, EncodableValue>;

// A value the standard codec can carry: null, bool, 32/64-bit integer, double, UTF-8 string,
// typed lists, list and map. It holds its variant rather than deriving from it, so comparing
// values never drags in the standard variant's (recursive) comparison templates.
class EncodableValue {
  public:
    using Variant =
        std::variant<std::monostate, bool, int32_t, int64_t, double, std::string,
                     std::vector<uint8_t>, std::vector<int32_t>, std::vector<int64_t>,
                     std::vector<double>, EncodableList, EncodableMap, std::vector<float>>;

    EncodableValue() = default;
    // A string literal is text, not bool.
    EncodableValue(const char* text) : value_(std::string(text)) {}
    template <typename T,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, EncodableValue> &&
                                          std::is_constructible_v<Variant, T&&>>>
    EncodableValue(T&& value) : value_(std::forward<T>(value)) {}

    const Variant& variant() const { return value_; }
    size_t index() const { return value_.index(); }

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(value_);
    }
    template <typename T>
    const T* GetIf() const {
        return std::get_if<T>(&value_);
    }
    template <typename T>
    T* GetIf() {
        return std::get_if<T>(&value_);
    }
    // Throws std::bad_variant_access when the value is of another kind.
    template <typename T>
    const T& Get() const {
        return std::get<T>(value_);
    }
    // A 32- or 64-bit integer widened to 64 bits; throws std::bad_variant_access otherwise.
    int64_t LongValue() const {
        if (auto v = std::get_if<int32_t>(&value_)) return *v;
        return std::get<int64_t>(value_);
    }

    // Orders by kind first, then by content; lists and maps element by element.
    friend bool operator<(const EncodableValue& a, const EncodableValue& b) {
        if (a.index() != b.index()) return a.index() < b.index();
        return std::visit(
            [&b](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                const T& y = std::get<T>(b.value_);
                if constexpr (std::is_same_v<T, std::monostate>) {
                    return false;
                } else if constexpr (std::is_same_v<T, EncodableMap>) {
                    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                                        [](const auto& p, const auto& q) {
                                                            if (p.first < q.first) return true;
                                                            if (q.first < p.first) return false;
                                                            return p.second < q.second;
                                                        });
                } else if constexpr (std::is_arithmetic_v<T>) {
                    return x < y;
                } else {
                    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
                }
            },
            a.value_);
    }
    friend bool operator==(const EncodableValue& a, const EncodableValue& b) {
        if (a.index() != b.index()) return false;
        return std::visit(
            [&b](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                const T& y = std::get<T>(b.value_);
                if constexpr (std::is_same_v<T, std::monostate>) {
                    return true;
                } else if constexpr (std::is_same_v<T, EncodableMap>) {
                    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(),
                                                              [](const auto& p, const auto& q) {
                                                                  return p.first == q.first &&
                                                                         p.second == q.second;
                                                              });
                } else if constexpr (std::is_arithmetic_v<T>) {
                    return x == y;
                } else {
                    return std::equal(x.begin(), x.end(), y.begin(), y.end());
                }
            },
            a.value_);
    }
    friend bool operator!=(const EncodableValue& a, const EncodableValue& b) { return !(a == b); }

  private:
    Variant value_;
};

}  // namespace vantor::engine
