/*
 * Converts between text and vectors, number lists and truth values, and draws random numbers.
 * Readers throw FormatException on bad numbers, while writers take their number format from the
 * shared number-to-text helpers. The random functions use one generator for the whole process,
 * guarded by its lock.
 */
#include <cmath>
#include <mutex>
#include <random>

#include "engine/frame.h"
#include "model_format/number_lists.h"
#include "model_format/utilities.h"

namespace KIVO::PIXOM {
namespace {

/// The shared random generator; any thread may draw from it.
struct RandomSource {
    std::mutex lock;
    std::mt19937 generator{std::random_device{}()};
};

// A function-local static is seeded on first use, and the language makes that first use
// thread-safe.
RandomSource& Random() {
    static RandomSource source;
    return source;
}

// Pieces beyond count are ignored, so "1,2,3" read with a count of 2 gives 1 and 2.
std::vector<float> VectorEntries(std::string_view s, size_t count) {
    const std::vector<std::string> pieces = Split(s, ',');
    if (pieces.size() < count) throw FormatException("Too few numbers for a vector: " + std::string(s));
    std::vector<float> values;
    for (size_t i = 0; i < count; ++i) {
        const std::optional<float> value = ParseFloat(pieces[i]);
        if (!value) throw FormatException("Not a number: " + pieces[i]);
        values.push_back(*value);
    }
    return values;
}

}  // namespace

// The end characters are dropped without a check that they are quotes; a text of two characters
// gives an empty one.
std::string Utilities::SubstringNoQuotes(std::string_view s) {
    if (s.size() < 2) throw ArgumentException("The text is shorter than its two quotes");
    return std::string(s.substr(1, s.size() - 2));
}

Vec2 Utilities::ReadVector2(std::string_view s) {
    const std::vector<float> v = VectorEntries(s, 2);
    return {v[0], v[1]};
}

Vec3 Utilities::ReadVector3(std::string_view s) {
    const std::vector<float> v = VectorEntries(s, 3);
    return {v[0], v[1], v[2]};
}

std::string Utilities::WriteVector2(Vec2 v) {
    return FiveDecimalText(v.x) + "," + FiveDecimalText(v.y);
}

std::string Utilities::Vector3ToString(Vec3 v, bool truncate) {
    // For 0.5, truncation gives "0.5" and the fixed form gives "0.50000".
    const auto text = truncate ? &TruncateDecimalFloat : &FiveDecimalText;
    return text(v.x) + "," + text(v.y) + "," + text(v.z);
}

// A list of another length gives the zero vector, not an error.
Vec3 Utilities::FloatArrayToVector3(const std::vector<float>& a) {
    return a.size() == 3 ? Vec3(a[0], a[1], a[2]) : Vec3(0);
}

std::string Utilities::FloatArrayToString(const std::vector<float>& array) {
    std::string text;
    for (const float value : array) {
        if (!text.empty()) text += ',';
        text += GeneralText(value);
    }
    return text;
}

// Case is ignored, but "1" and " true" both count as false.
bool Utilities::ConvertStringToBool(std::string_view s) {
    return ToLowerAscii(s) == "true";
}

double Utilities::RandomTimeFromVector2(Vec2 randomValues) {
    return Time().time + RandomRange(randomValues.x, randomValues.y);
}

float Utilities::RandomRange(float min, float max) {
    // Swapping here lets callers such as RandomTimeFromVector2 pass the bounds in either order.
    if (min > max) std::swap(min, max);
    RandomSource& source = Random();
    const std::scoped_lock hold(source.lock);
    // The bound above is included: the distribution stops short of its upper end.
    std::uniform_real_distribution<float> distribution(min, std::nextafter(max, INFINITY));
    // Rounding in the distribution can yield its upper end, which lies just past max, so the
    // result is capped.
    return std::min(distribution(source.generator), max);
}

// For 2.5, 1.25 rounds to 1 and gives 2; for 3.5, 1.75 rounds to 2 and gives 4. Values that are
// not halves round as usual.
float Utilities::RoundHalfToEven(float value) {
    return value - std::floor(value) == 0.5f ? 2 * std::round(value / 2) : std::round(value);
}

}  // namespace KIVO::PIXOM
