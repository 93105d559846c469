#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/errors.h"

namespace KIVO {

class JsonException : public FormatException {
public:
    using FormatException::FormatException;
};

/// A JSON value, or the absence of one. Objects keep their members in order. Copies are cheap and independent.
/// Looking into something that is absent or of another kind yields an absent value, so look-ups chain freely:
/// `Json::Parse(text)["hits"]["total"].AsInt()`. The `As…` functions throw `JsonException`.
class Json {
public:
    using Member = std::pair<std::string, Json>;
    /// Deeper documents are refused, which keeps every walk over a value within the stack.
    static constexpr int MAX_DEPTH = 128;

    /// Absent. It is written as null.
    Json() = default;
    Json(std::nullptr_t);
    Json(std::string text);
    Json(std::string_view text) : Json(std::string(text)) {}
    Json(const char* text) : Json(std::string(text)) {}
    Json(double number);
    /// Written with the fewest digits that give the same float back.
    Json(float number);
    Json(int64_t number);
    template <std::integral T>
    Json(T value) : Json(std::same_as<T, bool> ? FromBool(value) : Json(static_cast<int64_t>(value))) {}

    /// `Json::Object({{"size", 3}, {"tags", Json::Array({"a", "b"})}})`
    static Json Object(std::initializer_list<Member> members = {});
    static Json Array(std::initializer_list<Json> items = {});

    /// Throws `JsonException`. A byte-order mark is skipped.
    static Json Parse(std::string_view text);
    /// Absent when the text is no JSON.
    static Json TryParse(std::string_view text);

    bool Exists() const { return _value != nullptr; }
    /// True also when absent.
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    /// "null", "boolean", "number", "string", "array" or "object".
    std::string KindName() const;

    Json operator[](std::string_view key) const;
    /// The member of exactly that name, else the first whose name differs only in case.
    Json FindIgnoringCase(std::string_view key) const;
    /// Follows member names that are joined by dots.
    Json AtPath(std::string_view path) const;
    /// Empty for anything but an array.
    std::vector<Json> Items() const;
    /// Empty for anything but an object.
    std::vector<Member> Members() const;

    /// A string, or a number or boolean as it is written.
    std::string AsString() const;
    /// A number, a string that holds one, or a boolean. A fraction is rounded, halves to the even neighbour.
    int64_t AsInt64() const;
    int AsInt() const;
    double AsDouble() const;
    /// A boolean, a number (true unless 0), or the string "true" or "false" in any case.
    bool AsBool() const;
    /// `AsString`, or nothing where that would throw.
    std::optional<std::string> OptionalString() const;

    /// Adds or replaces a member. An absent or null value becomes an object.
    Json& Set(const std::string& key, const Json& value);
    /// `Set` at the end of member names that are joined by dots; the objects on the way are made.
    Json& SetAtPath(std::string_view path, const Json& value);
    Json& Remove(const std::string& key);
    /// Appends an item. An absent or null value becomes an array.
    Json& Add(const Json& item);

    /// Bytes that are not UTF-8 are written as the replacement character.
    std::string ToString() const;
    std::string ToIndentedString() const;

    bool operator==(const Json& other) const;

private:
    using Value = nlohmann::ordered_json;

    static Json FromBool(bool value);
    static Json Holding(Value&& value);
    Json Part(const Value& part) const;
    const Value& Read() const;
    Value& Edit();
    [[noreturn]] void FailAs(std::string_view wanted) const;

    /// May point into a larger document, which it then keeps alive.
    std::shared_ptr<Value> _value;
};

}  // namespace KIVO
