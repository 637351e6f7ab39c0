#include "bridge/params.h"

#include <limits>

#include "bridge/json_text.h"

namespace {

// Every 32-bit integer is exact as a double, so one range check serves all the number types.
template <typename Number>
Number ConvertNumber(const Json::Value& value) {
    const double number = Convert<double>(value);
    if (number < std::numeric_limits<Number>::lowest() ||
        number > std::numeric_limits<Number>::max()) {
        throw CommandFailure();
    }
    return static_cast<Number>(number);
}

}  // namespace

template <>
std::string Convert(const Json::Value& value) {
    if (value.isArray() || value.isObject()) {
        throw CommandFailure();
    }
    return value.type() == Json::realValue ? FormatReal(value.asDouble()) : value.asString();
}

template <>
double Convert(const Json::Value& value) {
    if (value.isString() || value.isArray() || value.isObject()) {
        throw CommandFailure();
    }
    return value.asDouble();
}

template <>
bool Convert(const Json::Value& value) {
    return Convert<double>(value) != 0;
}

template <>
int Convert(const Json::Value& value) {
    return ConvertNumber<int>(value);
}

template <>
unsigned Convert(const Json::Value& value) {
    return ConvertNumber<unsigned>(value);
}

template <>
float Convert(const Json::Value& value) {
    return ConvertNumber<float>(value);
}

const Json::Value& Params::RequiredValue(std::string_view key) const {
    const Json::Value& member = Peek(key);
    if (member.isNull()) {
        throw CommandFailure();
    }
    return member;
}

const Json::Value& Params::RequiredArray(std::string_view key) const {
    const Json::Value& member = RequiredValue(key);
    if (member.isObject()) {
        throw CommandFailure();
    }
    return member;
}

const Json::Value& Params::RequireObject() const {
    if (!value->isObject()) {
        throw CommandFailure();
    }
    return *value;
}

const Json::Value& Params::Peek(std::string_view key) const {
    const Json::Value* member = Find(key);
    return member ? *member : Json::Value::nullSingleton();
}

const Json::Value* Params::Find(std::string_view key) const {
    return value->isObject() ? value->find(key.data(), key.data() + key.size()) : nullptr;
}
