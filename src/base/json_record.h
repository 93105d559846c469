#pragma once

#include <algorithm>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/json.h"

// A record lists its members once, and `FromJson` and `ToJson` serve all records:
//
//     struct Score {
//         std::string name;
//         std::optional<int> rank;
//         void ListMembers(auto& member) {
//             member("name", name);
//             member("rank", rank);
//         }
//     };
//
// The header of a record needs none of this file. A member is a string, number, bool, enumeration (by number), `Json`,
// record, a type with `Parse(text)` and `ToString()` (`Uri`, `DateTime`, `Guid`, `Version`), or an optional,
// shared_ptr, vector or string-keyed map of these. A member that the document lacks keeps its default, and so does
// one that is null there, unless it can be empty. A record's `AfterRead()`, if it has one, is called once it is filled.

namespace KIVO {

enum class JsonMatch {
    Exact,       ///< keys as listed; other keys are ignored
    IgnoreCase,  ///< keys in any case; other keys are ignored
    Strict,      ///< keys as listed and no others; no value is converted from another kind, and null is no value
};

/// Fills `value`, which keeps what `json` does not mention. Throws `JsonException`, which names the member.
template <class T>
void ReadJson(const Json& json, T& value, JsonMatch match = JsonMatch::Exact, const std::string& path = "");

/// Members are written in the order listed; an empty optional or pointer is written as null.
template <class T>
Json ToJson(const T& value);

template <class T>
T FromJson(const Json& json, JsonMatch match = JsonMatch::Exact) {
    T value{};
    ReadJson(json, value, match);
    return value;
}

template <class T>
T FromJsonText(std::string_view text, JsonMatch match = JsonMatch::Exact) {
    return FromJson<T>(Json::Parse(text), match);
}

template <class T>
std::string ToJsonText(const T& value) {
    return ToJson(value).ToString();
}

namespace Detail {

template <class T, template <class...> class Kind>
inline constexpr bool IS_A = false;
template <template <class...> class Kind, class... Arguments>
inline constexpr bool IS_A<Kind<Arguments...>, Kind> = true;

template <class T>
concept JsonMap = requires { typename T::mapped_type; };
template <class T>
concept WrittenAsText = requires(const T& value, std::string text) {
    { T::Parse(text) } -> std::same_as<T>;
    value.ToString();
};

[[noreturn]] void FailJsonMember(const std::string& path, const std::string& problem);
std::string JsonMemberPath(const std::string& path, std::string_view key);

struct JsonMemberReader {
    const Json& object;
    JsonMatch match;
    const std::string& path;
    std::vector<std::string_view> listed;

    template <class T>
    void operator()(std::string_view key, T& member) {
        listed.push_back(key);
        const Json json = match == JsonMatch::IgnoreCase ? object.FindIgnoringCase(key) : object[key];
        if (json.Exists()) ReadJson(json, member, match, JsonMemberPath(path, key));
    }
    void RefuseOtherKeys() const;
};

struct JsonMemberWriter {
    Json object = Json::Object();

    template <class T>
    void operator()(std::string_view key, const T& member) {
        object.Set(std::string(key), ToJson(member));
    }
};

template <class T>
T ReadJsonScalar(const Json& json, bool strict) {
    const auto require = [&](bool isThatKind, const char* kind) {
        if (strict && !isThatKind) throw JsonException(std::string("Expected ") + kind);
    };
    if constexpr (std::same_as<T, bool>) {
        require(json.IsBool(), "true or false");
        return json.AsBool();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(ReadJsonScalar<std::underlying_type_t<T>>(json, strict));
    } else if constexpr (std::integral<T>) {
        require(json.IsInteger(), "an integer");
        const int64_t number = json.AsInt64();
        if (!std::in_range<T>(number)) throw JsonException("The number is out of range");
        return static_cast<T>(number);
    } else if constexpr (std::floating_point<T>) {
        require(json.IsNumber(), "a number");
        return static_cast<T>(json.AsDouble());
    } else if constexpr (WrittenAsText<T>) {
        return T::Parse(ReadJsonScalar<std::string>(json, strict));
    } else {
        require(json.IsString(), "text");
        return json.AsString();
    }
}

}  // namespace Detail

template <class T>
void ReadJson(const Json& json, T& value, JsonMatch match, const std::string& path) {
    using namespace Detail;
    const bool strict = match == JsonMatch::Strict;
    if constexpr (std::same_as<T, Json>) {
        value = json;
    } else if constexpr (IS_A<T, std::optional>) {
        value.reset();
        const bool isBlank = WrittenAsText<typename T::value_type> && json.OptionalString() == "";
        if (!json.IsNull() && !isBlank) ReadJson(json, value.emplace(), match, path);
    } else if constexpr (IS_A<T, std::shared_ptr>) {
        auto target = json.IsNull() ? nullptr : std::make_shared<std::remove_const_t<typename T::element_type>>();
        if (target) ReadJson(json, *target, match, path);
        value = std::move(target);
    } else if (json.IsNull() && !strict && !path.empty()) {
        return;
    } else if constexpr (IS_A<T, std::vector>) {
        if (!json.IsArray()) FailJsonMember(path, "Expected an array");
        value.clear();
        for (const Json& item : json.Items()) {
            typename T::value_type element{};
            ReadJson(item, element, match, path + "[" + std::to_string(value.size()) + "]");
            value.push_back(std::move(element));
        }
    } else if constexpr (JsonMap<T>) {
        if (!json.IsObject()) FailJsonMember(path, "Expected an object");
        for (const auto& [key, item] : json.Members()) ReadJson(item, value[key], match, JsonMemberPath(path, key));
    } else if constexpr (std::is_scalar_v<T> || std::same_as<T, std::string> || WrittenAsText<T>) {
        try {
            value = ReadJsonScalar<T>(json, strict);
        } catch (const FormatException& error) {
            FailJsonMember(path, error.what());
        }
    } else {
        if (!json.IsObject()) FailJsonMember(path, "Expected an object");
        JsonMemberReader reader{json, match, path};
        value.ListMembers(reader);
        if (strict) reader.RefuseOtherKeys();
        if constexpr (requires { value.AfterRead(); }) value.AfterRead();
    }
}

template <class T>
Json ToJson(const T& value) {
    using namespace Detail;
    if constexpr (IS_A<T, std::optional> || IS_A<T, std::shared_ptr>) {
        return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (std::convertible_to<T, Json>) {
        return value;
    } else if constexpr (WrittenAsText<T>) {
        return value.ToString();
    } else if constexpr (IS_A<T, std::vector>) {
        Json array = Json::Array();
        for (const auto& element : value) array.Add(ToJson<typename T::value_type>(element));
        return array;
    } else if constexpr (JsonMap<T>) {
        Json object = Json::Object();
        for (const auto& [key, element] : value) object.Set(key, ToJson(element));
        return object;
    } else {
        JsonMemberWriter writer;
        const_cast<T&>(value).ListMembers(writer);  // the one list serves both ways; the writer only reads
        return writer.object;
    }
}

}  // namespace KIVO
