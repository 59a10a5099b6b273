#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "vantor_engine/encodable_value.h"

namespace vantor::engine {

// The one reply to a method call. Only the first of Success / Error / NotImplemented counts;
// later ones are ignored.
class MethodResult {
  public:
    virtual ~MethodResult() = default;

    void Success(const EncodableValue& result) {
        Reply([&] { SuccessInternal(&result); });
    }
    // Success with no value.
    void Success() {
        Reply([&] { SuccessInternal(nullptr); });
    }
    void Error(const std::string& code, const std::string& message = std::string(),
               const EncodableValue* details = nullptr) {
        Reply([&] { ErrorInternal(code, message, details); });
    }
    void NotImplemented() {
        Reply([&] { NotImplementedInternal(); });
    }

    bool replied() const { return replied_; }

  protected:
    virtual void SuccessInternal(const EncodableValue* result) = 0;
    virtual void ErrorInternal(const std::string& code, const std::string& message,
                               const EncodableValue* details) = 0;
    virtual void NotImplementedInternal() = 0;

  private:
    template <typename F>
    void Reply(F&& f) {
        if (replied_) return;
        replied_ = true;
        f();
    }
    bool replied_ = false;
};

// A result made of callbacks; an absent callback ignores that outcome.
class MethodResultFunctions : public MethodResult {
  public:
    using SuccessHandler = std::function<void(const EncodableValue* result)>;
    using ErrorHandler = std::function<void(const std::string& code, const std::string& message,
                                            const EncodableValue* details)>;
    using NotImplementedHandler = std::function<void()>;

    MethodResultFunctions(SuccessHandler on_success, ErrorHandler on_error,
                          NotImplementedHandler on_not_implemented)
        : on_success_(std::move(on_success)),
          on_error_(std::move(on_error)),
          on_not_implemented_(std::move(on_not_implemented)) {}

  protected:
    void SuccessInternal(const EncodableValue* result) override {
        if (on_success_) on_success_(result);
    }
    void ErrorInternal(const std::string& code, const std::string& message,
                       const EncodableValue* details) override {
        if (on_error_) on_error_(code, message, details);
    }
    void NotImplementedInternal() override {
        if (on_not_implemented_) on_not_implemented_();
    }

  private:
    SuccessHandler on_success_;
    ErrorHandler on_error_;
    NotImplementedHandler on_not_implemented_;
};

}  // namespace vantor::engine
