// How a command reads its "params". The rules for missing, null and mistyped values live here
// and nowhere else.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>
#include <utility>

// Ends the running command; the dispatcher answers failure with an empty text. What the command
// has already stored or called stays done.
struct CommandFailure {};

// `value` as a T, or CommandFailure. Null gives an empty text, false or zero.
//
//   std::string     texts, and numbers and bools as JSON writes them
//   bool            bools, and numbers (true unless zero)
//   int, unsigned   bools, and numbers in the type's range, cut toward zero
//   double, float   bools, and numbers in the type's range
template <typename T>
T Convert(const Json::Value& value) = delete;

template <>
std::string Convert(const Json::Value& value);
template <>
bool Convert(const Json::Value& value);
template <>
int Convert(const Json::Value& value);
template <>
unsigned Convert(const Json::Value& value);
template <>
double Convert(const Json::Value& value);
template <>
float Convert(const Json::Value& value);

// A view of a JSON object's members. Any other value counts as absent "params", and reading a
// key from those fails the command, even an optional one.
class Params {
public:
    explicit Params(const Json::Value& value) : value(&value) {}

    // A key that must be there and not null.
    template <typename T>
    T Required(std::string_view key) const {
        return Convert<T>(RequiredValue(key));
    }

    // A key that takes `fallback` when it is missing or null.
    template <typename T>
    T Optional(std::string_view key, T fallback = {}) const {
        RequireObject();
        const Json::Value& member = Peek(key);
        return member.isNull() ? std::move(fallback) : Convert<T>(member);
    }

    // Like Required, without a conversion.
    const Json::Value& RequiredValue(std::string_view key) const;

    // A required array, to iterate over. A text, number or bool has no elements; an object fails.
    const Json::Value& RequiredArray(std::string_view key) const;

    // The whole object; fails the command when "params" is absent.
    const Json::Value& RequireObject() const;

    // These two never fail. Peek gives null for a key that is not there; Contains tells that from
    // a key whose value is null.
    const Json::Value& Peek(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

private:
    const Json::Value* Find(std::string_view key) const;

    const Json::Value* value;
};
