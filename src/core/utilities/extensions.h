#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace KIVO::Core::Extensions {

namespace DateTimeExtensions {
/// Whole seconds from 1970-01-01 00:00:00, rounded to the nearest, halves to the even neighbour.
inline int64_t ToEpoch(std::chrono::system_clock::time_point value) {
    const double seconds = std::chrono::duration<double>(value.time_since_epoch()).count();
    return static_cast<int64_t>(std::nearbyint(seconds));  // the default rounding mode rounds halves to even
}
}  // namespace DateTimeExtensions

namespace EnumExtensions {
/// The library's one generator, seeded once from the clock and shared by every caller under its lock.
struct SharedGenerator {
    std::mutex lock;
    std::mt19937 RNG{
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count())};
};
SharedGenerator& Generator();

/// A member of `members`, which lists an enumeration's values in ascending order, drawn uniformly. Any thread.
template <class T, size_t N>
T RandomEnum(const T (&members)[N]) {
    SharedGenerator& generator = Generator();
    const std::lock_guard hold(generator.lock);
    return members[std::uniform_int_distribution<size_t>(0, N - 1)(generator.RNG)];
}
}  // namespace EnumExtensions

namespace ListExtensions {
/// In place, with a generator of its own.
template <class T>
void Shuffle(std::vector<T>& list) {
    std::mt19937 random{std::random_device()()};
    for (size_t n = list.size(); n > 1;) {
        const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(random);
        --n;
        std::swap(list[k], list[n]);
    }
}
}  // namespace ListExtensions

namespace DictionaryExtensions {
template <class Map, class Key, class Value>
bool ContainsKeyWithValue(const Map& dictionary, const Key& key, const Value& value) {
    const auto found = dictionary.find(key);
    return found != dictionary.end() && found->second == value;
}
}  // namespace DictionaryExtensions

}  // namespace KIVO::Core::Extensions

namespace KIVO::Core::Utilities {

/// A dictionary that a record stores as two lists, keys and values, pairwise. The entries are the live data; the
/// lists are only their stored form.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    std::vector<TKey> keys;
    std::vector<TValue> values;

    std::map<TKey, TValue>& Entries() { return _entries; }
    const std::map<TKey, TValue>& Entries() const { return _entries; }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    TValue& operator[](const TKey& key) { return _entries[key]; }

    /// Fills the lists from the entries.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : _entries) {
            keys.push_back(key);
            values.push_back(value);
        }
    }
    /// Refills the entries from the lists; throws `std::runtime_error` when they differ in length or a key repeats,
    /// and is then left empty.
    void OnAfterDeserialize() {
        _entries.clear();
        if (keys.size() != values.size()) {
            throw std::runtime_error("there are " + std::to_string(keys.size()) + " keys and " +
                                     std::to_string(values.size()) +
                                     " values after deserialization. Make sure that both key and value types are "
                                     "serializable.");
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!_entries.emplace(keys[i], values[i]).second) {
                _entries.clear();
                throw std::runtime_error("An item with the same key has already been added");
            }
        }
    }
    void ListMembers(auto& member) {
        member("keys", keys);
        member("values", values);
    }
    void AfterRead() { OnAfterDeserialize(); }

private:
    std::map<TKey, TValue> _entries;
};

}  // namespace KIVO::Core::Utilities
