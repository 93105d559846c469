#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/strings.h"

namespace KIVO {

/// A map that keeps its entries in the order in which their keys were first set. A look-up walks the entries, so it
/// suits tens of them, not thousands.
template <class Key, class Value, class Equal = std::equal_to<>>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    using key_type = Key;
    using mapped_type = Value;
    using value_type = Entry;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    /// Null when absent; good until the map changes.
    const Value* Find(const Key& key) const {
        for (const Entry& entry : _entries) {
            if (Equal()(entry.first, key)) return &entry.second;
        }
        return nullptr;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }
    Value ValueOr(const Key& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : std::move(fallback);
    }

    Value& operator[](const Key& key) {
        Value* value = Find(key);
        return value ? *value : _entries.emplace_back(key, Value()).second;
    }
    /// Adds, or replaces in place.
    void Set(const Key& key, Value value) { (*this)[key] = std::move(value); }
    /// Throws `ArgumentException` when the key is there already.
    void Add(Key key, Value value) {
        if (Contains(key)) throw ArgumentException("The map holds that key already");
        _entries.emplace_back(std::move(key), std::move(value));
    }
    bool Remove(Key key) {
        return std::erase_if(_entries, [&](const Entry& entry) { return Equal()(entry.first, key); }) > 0;
    }
    void Clear() { _entries.clear(); }

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> _entries;
};

struct EqualIgnoringCase {
    bool operator()(std::string_view left, std::string_view right) const { return EqualsIgnoreCase(left, right); }
};

using StringMap = OrderedMap<std::string, std::string>;
/// HTTP header fields: a name is found in any case and keeps the spelling that it was first set with.
using HeaderMap = OrderedMap<std::string, std::string, EqualIgnoringCase>;

}  // namespace KIVO
