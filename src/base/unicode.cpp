/*
 * Carries UTF-8 text into ICU and back along two paths. Case mapping and normalisation convert to
 * ICU's UTF-16 string and return new UTF-8. Grapheme splitting and regular expressions read the
 * caller's bytes in place through `Utf8Text`, so the positions ICU reports are byte offsets that
 * `substr` can use directly. `Collator` and `Regex` keep their ICU objects behind an
 * `Implementation` defined here, and the regex methods make a new matcher for each call from one
 * compiled pattern.
 */
#include "base/unicode.h"

#include <fmt/format.h>
#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

namespace KIVO {

namespace {

// The default is looked up at each call, so a later `SetCurrentCulture` changes what an empty name
// means from then on.
icu::Locale LocaleOf(std::string_view name) {
    return name.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(name).c_str());
}

icu::UnicodeString Unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string Utf8(const icu::UnicodeString& text) {
    std::string bytes;
    text.toUTF8String(bytes);
    return bytes;
}

/// A UTF-8 view for ICU whose indices are byte offsets. Valid while the text is.
class Utf8Text {
public:
    explicit Utf8Text(std::string_view text) {
        UErrorCode status = U_ZERO_ERROR;
        // ICU gets a pointer to the bytes and no copy, so the caller's text must stay alive and
        // unchanged while this object is in use.
        _text = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    }
    ~Utf8Text() { utext_close(_text); }
    Utf8Text(const Utf8Text&) = delete;
    Utf8Text& operator=(const Utf8Text&) = delete;

    UText* Get() const { return _text; }

private:
    UText* _text = nullptr;
};

/// Byte offsets where the graphemes begin, and the end.
std::vector<size_t> GraphemeBounds(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    const Utf8Text utf8(text);
    breaks->setText(utf8.Get(), status);
    if (U_FAILURE(status)) throw std::runtime_error(fmt::format("ICU cannot split text: {}", u_errorName(status)));
    std::vector<size_t> bounds;
    // For "aé", with two bytes in "é", the bounds are 0, 1 and 3. An empty text still has the
    // bound 0, so there is one bound more than there are graphemes.
    for (int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next()) bounds.push_back(at);
    return bounds;
}

}  // namespace

std::string CurrentCultureName() {
    return icu::Locale::getDefault().getName();
}

void SetCurrentCulture(std::string_view localeName) {
    UErrorCode status = U_ZERO_ERROR;
    // Collators made earlier keep the rules they were created with.
    icu::Locale::setDefault(icu::Locale(std::string(localeName).c_str()), status);
}

std::string ToUpperText(std::string_view text, std::string_view localeName) {
    return Utf8(Unicode(text).toUpper(LocaleOf(localeName)));
}

std::string ToLowerText(std::string_view text, std::string_view localeName) {
    return Utf8(Unicode(text).toLower(LocaleOf(localeName)));
}

std::string ToUpperInvariant(std::string_view text) {
    return Utf8(Unicode(text).toUpper(icu::Locale::getRoot()));
}

std::string ToLowerInvariant(std::string_view text) {
    return Utf8(Unicode(text).toLower(icu::Locale::getRoot()));
}

std::string FoldCase(std::string_view text) {
    return Utf8(Unicode(text).foldCase());
}

std::string UpperFirst(std::string_view text, std::string_view localeName) {
    const std::vector<size_t> bounds = GraphemeBounds(text);
    // Fewer than two bounds means that there is no grapheme to change. Otherwise `bounds[1]` is
    // the end of the first one, and upper-casing may change its length: "ßa" becomes "SSa".
    if (bounds.size() < 2) return std::string(text);
    return ToUpperText(text.substr(0, bounds[1]), localeName) + std::string(text.substr(bounds[1]));
}

std::vector<std::string> Graphemes(std::string_view text) {
    const std::vector<size_t> bounds = GraphemeBounds(text);
    std::vector<std::string> graphemes;
    // Each grapheme lies between two neighbouring bounds, so the loop starts at the second bound.
    for (size_t i = 1; i < bounds.size(); ++i)
        graphemes.emplace_back(text.substr(bounds[i - 1], bounds[i] - bounds[i - 1]));
    return graphemes;
}

size_t CountGraphemes(std::string_view text) {
    const size_t bounds = GraphemeBounds(text).size();
    return bounds > 0 ? bounds - 1 : 0;
}

std::string TruncateGraphemes(std::string_view text, size_t count) {
    const std::vector<size_t> bounds = GraphemeBounds(text);
    // With the bounds 0, 1 and 3, a count of 1 cuts at byte 1, while a count of 2 already covers
    // both graphemes and returns the whole text.
    return count + 1 < bounds.size() ? std::string(text.substr(0, bounds[count])) : std::string(text);
}

std::string NormalizeText(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    // Without ICU's normalisation data the text comes back as it was, so a caller gets no sign
    // that it is not composed.
    if (U_FAILURE(status)) return std::string(text);
    return Utf8(nfc->normalize(Unicode(text), status));
}

struct Collator::Implementation {
    std::unique_ptr<icu::Collator> collator;
};

Collator::Collator(std::string_view localeName, Strength strength) : _implementation(new Implementation) {
    UErrorCode status = U_ZERO_ERROR;
    _implementation->collator.reset(icu::Collator::createInstance(LocaleOf(localeName), status));
    // `U_FAILURE` is false for ICU's warnings, so a locale that falls back to more general rules
    // is accepted.
    if (U_FAILURE(status) || !_implementation->collator) {
        throw ArgumentException(fmt::format("No collation for the locale '{}': {}", localeName, u_errorName(status)));
    }
    // ICU's levels build on each other: primary compares base letters, secondary adds accents and
    // tertiary adds case.
    const auto level = strength == Strength::Full         ? icu::Collator::TERTIARY
                       : strength == Strength::IgnoreCase ? icu::Collator::SECONDARY
                                                          : icu::Collator::PRIMARY;
    _implementation->collator->setStrength(level);
}

// Defined here because `unique_ptr` needs the complete `Implementation` to delete it, and the
// header only declares that type.
Collator::~Collator() = default;

// Clones the ICU collator, so the two share no object. `other` must still hold its implementation,
// which a moved-from collator does not.
Collator::Collator(const Collator& other)
    : _implementation(new Implementation{std::unique_ptr<icu::Collator>(other._implementation->collator->clone())}) {}

Collator& Collator::operator=(const Collator& other) {
    // The copy is finished before the move assignment replaces anything, so this collator keeps
    // its old rules if copying throws.
    if (this != &other) *this = Collator(other);
    return *this;
}

Collator::Collator(Collator&&) noexcept = default;
Collator& Collator::operator=(Collator&&) noexcept = default;

int Collator::Compare(std::string_view left, std::string_view right) const {
    UErrorCode status = U_ZERO_ERROR;
    // Compares the UTF-8 bytes without building UTF-16 strings first, which matters when a sort
    // calls this many times.
    return _implementation->collator->compareUTF8(icu::StringPiece(left.data(), static_cast<int32_t>(left.size())),
                                                  icu::StringPiece(right.data(), static_cast<int32_t>(right.size())),
                                                  status);
}

struct Regex::Implementation {
    std::unique_ptr<icu::RegexPattern> pattern;

    /// A matcher on `text`, which must outlive it.
    std::unique_ptr<icu::RegexMatcher> MatcherOn(const Utf8Text& text) const {
        // The matcher holds the position and groups of a search. Making one per call leaves the
        // shared pattern unchanged by the const methods.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(status));
        matcher->reset(text.Get());
        // Going over the limit makes the later search report an error in its own status, which
        // `CheckMatching` turns into an exception.
        matcher->setStackLimit(BACKTRACKING_LIMIT, status);
        return matcher;
    }
};

namespace {

// ICU's search calls return false both for "no match" and for an error, so the status has to be
// checked before their result is believed.
void CheckMatching(UErrorCode status) {
    if (U_FAILURE(status)) {
        throw FormatException(fmt::format("The text cannot be matched: {}", u_errorName(status)));
    }
}

// Needs a matcher whose last search succeeded, and the same text that it searched, since the
// offsets index into `text`.
Regex::Match MatchOf(icu::RegexMatcher& matcher, std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    Regex::Match match;
    for (int32_t group = 0; group <= matcher.groupCount(); ++group) {
        const int64_t start = matcher.start64(group, status);
        const int64_t end = matcher.end64(group, status);
        // ICU gives -1 for a group that took no part. With "(a)|(b)" on "b", group 1 is absent and
        // group 2 is "b"; a group that matched nothing would be present and empty.
        if (start < 0) {
            match.groups.emplace_back();
        } else {
            match.groups.emplace_back(std::string(text.substr(start, end - start)));
        }
    }
    match.position = static_cast<size_t>(matcher.start64(status));
    // Group 0 is present after a successful match, so it can be dereferenced here.
    match.length = match.groups[0]->size();
    return match;
}

}  // namespace

Regex::Regex(std::string_view pattern, int flags) : _implementation(new Implementation) {
    uint32_t icuFlags = 0;
    if (flags & IgnoreCase) icuFlags |= UREGEX_CASE_INSENSITIVE;
    if (flags & Multiline) icuFlags |= UREGEX_MULTILINE;
    if (flags & DotMatchesAll) icuFlags |= UREGEX_DOTALL;
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    _implementation->pattern.reset(icu::RegexPattern::compile(Unicode(pattern), icuFlags, where, status));
    if (U_FAILURE(status)) {
        throw FormatException(fmt::format("The regular expression '{}' is malformed at {}: {}", pattern, where.offset,
                                          u_errorName(status)));
    }
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::IsMatch(std::string_view text) const {
    return Find(text).has_value();
}

bool Regex::IsFullMatch(std::string_view text) const {
    const Utf8Text utf8(text);
    const auto matcher = _implementation->MatcherOn(utf8);
    UErrorCode status = U_ZERO_ERROR;
    // Unlike `find`, `matches` succeeds only when the pattern covers the input from start to end.
    const bool matches = matcher->matches(status);
    CheckMatching(status);
    return matches;
}

std::optional<Regex::Match> Regex::Find(std::string_view text) const {
    const Utf8Text utf8(text);
    const auto matcher = _implementation->MatcherOn(utf8);
    UErrorCode status = U_ZERO_ERROR;
    const bool found = matcher->find(status);
    CheckMatching(status);
    if (!found) return std::nullopt;
    return MatchOf(*matcher, text);
}

std::vector<Regex::Match> Regex::FindAll(std::string_view text) const {
    const Utf8Text utf8(text);
    const auto matcher = _implementation->MatcherOn(utf8);
    std::vector<Match> matches;
    UErrorCode status = U_ZERO_ERROR;
    while (matcher->find(status)) matches.push_back(MatchOf(*matcher, text));
    // An error ends the loop just as the last match does. Checking here throws the partial list
    // away instead of returning it as complete. Empty matches cannot hold the loop up, because ICU
    // moves on past them.
    CheckMatching(status);
    return matches;
}

std::string Regex::ReplaceAll(std::string_view text, std::string_view replacement) const {
    const Utf8Text utf8(text);
    const auto matcher = _implementation->MatcherOn(utf8);
    UErrorCode status = U_ZERO_ERROR;
    // ICU reads "$" and the backslash in the replacement as special, so a literal dollar needs a
    // backslash before it. A reference to a group that the pattern lacks is an error and ends in
    // `FormatException`.
    const icu::UnicodeString replaced = matcher->replaceAll(Unicode(replacement), status);
    CheckMatching(status);
    return Utf8(replaced);
}

}  // namespace KIVO
