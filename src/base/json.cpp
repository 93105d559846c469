/*
 * Wraps the JSON library in a value type that shares its tree between copies and copies it before
 * a change. Reading goes through Read, which shows an absent value as null, and changes go through
 * Edit, which first makes the tree this object's own. Lookups return Parts that point into the
 * same tree and keep it alive. The As functions convert between kinds where they can and throw
 * through FailAs where they cannot.
 */
#include "base/json.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/strings.h"

namespace KIVO {

namespace {

// Runs ahead of the parser, so text that is too deep is refused before a tree is built. Brackets
// inside strings do not count, and the character after a backslash is skipped so that an escaped
// quote does not end the string.
void CheckDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            if (c == '\\') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > Json::MAX_DEPTH) throw JsonException("The JSON is nested too deeply");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

Json::Json(std::nullptr_t) : _value(std::make_shared<Value>()) {}
Json::Json(std::string text) : _value(std::make_shared<Value>(std::move(text))) {}
Json::Json(double number) : _value(std::make_shared<Value>(number)) {}
// Goes through the shortest text of the float, so 0.1f is stored as 0.1 and not as
// 0.10000000149011612.
Json::Json(float number) : Json(ParseDouble(fmt::format("{}", number)).value_or(number)) {}
Json::Json(int64_t number) : _value(std::make_shared<Value>(number)) {}

Json Json::FromBool(bool value) {
    return Holding(Value(value));
}

Json Json::Holding(Value&& value) {
    Json json;
    json._value = std::make_shared<Value>(std::move(value));
    return json;
}

Json Json::Part(const Value& part) const {
    Json json;
    // The aliasing constructor points at the part but shares the count of the whole tree. The
    // const_cast is harmless to other holders, since Edit copies while the count is above 1.
    json._value = std::shared_ptr<Value>(_value, const_cast<Value*>(&part));
    return json;
}

const Json::Value& Json::Read() const {
    static const Value null;
    return _value ? *_value : null;
}

Json::Value& Json::Edit() {
    // The count is 0 for an absent value, which becomes a fresh null here, and above 1 when a copy
    // or a Part shares the tree.
    if (_value.use_count() != 1) _value = std::make_shared<Value>(Read());
    return *_value;
}

void Json::FailAs(std::string_view wanted) const {
    throw JsonException(
        fmt::format("Expected {} in the JSON, but found {}", wanted, Exists() ? KindName() : "nothing"));
}

Json Json::Object(std::initializer_list<Member> members) {
    Json object = Holding(Value::object());
    // A key given twice keeps its last value.
    for (const auto& [key, value] : members) object.Set(key, value);
    return object;
}

Json Json::Array(std::initializer_list<Json> items) {
    Json array = Holding(Value::array());
    for (const Json& item : items) array.Add(item);
    return array;
}

Json Json::Parse(std::string_view text) {
    CheckDepth(text);
    // The library's own messages quote the input, which may hold a secret.
    try {
        return Holding(Value::parse(text));
    } catch (const Value::parse_error& error) {
        throw JsonException(fmt::format("Malformed JSON at byte {}", error.byte));
    } catch (const Value::exception&) {
        throw JsonException("A number in the JSON is out of range");
    }
}

Json Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const JsonException&) {
        return {};
    }
}

bool Json::IsNull() const {
    return Read().is_null();
}
bool Json::IsBool() const {
    return Read().is_boolean();
}
bool Json::IsNumber() const {
    return Read().is_number();
}
bool Json::IsInteger() const {
    return Read().is_number_integer();
}
bool Json::IsString() const {
    return Read().is_string();
}
bool Json::IsArray() const {
    return Read().is_array();
}
bool Json::IsObject() const {
    return Read().is_object();
}
std::string Json::KindName() const {
    return Read().type_name();
}

Json Json::operator[](std::string_view key) const {
    // find returns end() for anything but an object, so a lookup in an array, a text or an absent
    // value is absent too.
    const auto found = Read().find(std::string(key));
    return found == Read().end() ? Json() : Part(*found);
}

Json Json::FindIgnoringCase(std::string_view key) const {
    // An exact match wins over one that differs in case. Values other than objects leave here,
    // because get_ref below would throw for them.
    if (Json exact = (*this)[key]; exact.Exists() || !IsObject()) return exact;
    for (const auto& [name, value] : Read().get_ref<const Value::object_t&>()) {
        if (EqualsIgnoreCase(name, key)) return Part(value);
    }
    return {};
}

Json Json::AtPath(std::string_view path) const {
    Json value = *this;
    // A missing step stays absent through the remaining keys, so no check is needed on the way.
    // Array positions are not keys: "items.0" finds nothing in an array.
    for (const std::string& key : Split(path, '.')) value = value[key];
    return value;
}

std::vector<Json> Json::Items() const {
    std::vector<Json> items;
    if (!IsArray()) return items;
    for (const Value& item : Read()) items.push_back(Part(item));
    return items;
}

std::vector<Json::Member> Json::Members() const {
    std::vector<Member> members;
    if (!IsObject()) return members;
    for (const auto& [name, value] : Read().get_ref<const Value::object_t&>()) members.emplace_back(name, Part(value));
    return members;
}

std::optional<std::string> Json::OptionalString() const {
    if (IsString()) return Read().get<std::string>();
    if (IsNumber() || IsBool()) return ToString();
    return std::nullopt;
}

std::string Json::AsString() const {
    auto text = OptionalString();
    if (!text) FailAs("text");
    return std::move(*text);
}

double Json::AsDouble() const {
    if (IsNumber()) return Read().get<double>();
    if (IsBool()) return AsBool() ? 1 : 0;
    const auto number = IsString() ? ParseDouble(AsString()) : std::nullopt;
    if (!number) FailAs("a number");
    return *number;
}

int64_t Json::AsInt64() const {
    // The parser stores non-negative integers as unsigned, and get would wrap those above the
    // signed range. They go through their decimal text instead, where ParseInt64 can refuse them.
    if (IsInteger() && !Read().is_number_unsigned()) return Read().get<int64_t>();
    if (IsInteger() || IsString()) {
        const auto number = ParseInt64(AsString());
        if (!number) FailAs("a 64-bit integer");
        return *number;
    }
    const double rounded = std::nearbyint(AsDouble());
    // Written as a negation so that NaN, which fails every comparison, is refused as well. 2^63
    // itself does not fit into int64_t.
    if (!(std::abs(rounded) < 0x1p63)) FailAs("a 64-bit integer");
    return static_cast<int64_t>(rounded);
}

int Json::AsInt() const {
    const int64_t number = AsInt64();
    if (!std::in_range<int>(number)) FailAs("a 32-bit integer");
    return static_cast<int>(number);
}

bool Json::AsBool() const {
    if (IsBool()) return Read().get<bool>();
    if (IsNumber()) return AsDouble() != 0;
    // Null, arrays and objects have no text and fail as "" does. A text of "1" fails too, although
    // the number 1 is true.
    const std::string text = ToLowerAscii(OptionalString().value_or(""));
    if (text != "true" && text != "false") FailAs("a boolean");
    return text == "true";
}

Json& Json::Set(const std::string& key, const Json& value) {
    if (!IsNull() && !IsObject()) FailAs("an object");
    // Copied before Edit, since `value` may be this object or a part of it. An absent value is
    // stored as null.
    Value copy = value.Read();
    Edit()[key] = std::move(copy);
    return *this;
}

Json& Json::SetAtPath(std::string_view path, const Json& value) {
    const size_t dot = path.find('.');
    const std::string key(path.substr(0, dot));
    // Works from the inside out: for "a.b" it sets "b" in a copy of "a", or in a new object when
    // "a" is missing, and then stores the result under "a". A step that holds another kind throws
    // before this object changes.
    return Set(key, dot == std::string_view::npos ? value : (*this)[key].SetAtPath(path.substr(dot + 1), value));
}

Json& Json::Remove(const std::string& key) {
    if (IsObject()) Edit().erase(key);
    return *this;
}

Json& Json::Add(const Json& item) {
    if (!IsNull() && !IsArray()) FailAs("an array");
    Value copy = item.Read();
    Edit().push_back(std::move(copy));
    return *this;
}

std::string Json::ToString() const {
    // Invalid UTF-8 is written as the replacement character; the library's default would throw.
    return Read().dump(-1, ' ', false, Value::error_handler_t::replace);
}
std::string Json::ToIndentedString() const {
    return Read().dump(2, ' ', false, Value::error_handler_t::replace);
}

bool Json::operator==(const Json& other) const {
    // Read shows both an absent value and a null as null, so Exists has to tell them apart.
    return Exists() == other.Exists() && Read() == other.Read();
}

}  // namespace KIVO
