#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

// Human text, on ICU. Every std::string is UTF-8; malformed bytes are read as the replacement character.
// A locale is named as ICU names it ("de_DE", "tr", "ar_EG@calendar=islamic"); the empty name is the current culture.

namespace KIVO {

/// The current culture, taken from the environment (LC_ALL, LC_MESSAGES, LANG) at the start: "en_US" and the like.
std::string CurrentCultureName();
/// Changes the current culture of the whole process. Main thread only, before other threads use text.
void SetCurrentCulture(std::string_view localeName);

/// Full case mapping under the rules of the locale: "ß" upper-cases to "SS", and in Turkish "i" to "İ".
std::string ToUpperText(std::string_view text, std::string_view localeName = {});
std::string ToLowerText(std::string_view text, std::string_view localeName = {});
/// The same under rules that hold in every culture.
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);
/// Case folding: for comparing texts whatever their case, not for showing them.
std::string FoldCase(std::string_view text);
/// The first grapheme upper-cased and the rest as it is.
std::string UpperFirst(std::string_view text, std::string_view localeName = {});

/// The characters as a reader sees them: "e" with a combining accent, a flag or a family emoji is one.
std::vector<std::string> Graphemes(std::string_view text);
size_t CountGraphemes(std::string_view text);
/// At most `count` graphemes from the start, never cutting one in two.
std::string TruncateGraphemes(std::string_view text, size_t count);
/// Composed form (NFC), so that texts that look the same have the same bytes.
std::string NormalizeText(std::string_view text);

/// Sorts texts in the order of a locale's dictionaries: `std::ranges::sort(names, Collator("de_DE"))`.
class Collator {
public:
    enum class Strength {
        Full,        ///< case and accents count, after letters
        IgnoreCase,  ///< accents count, case does not
        BaseLetters  ///< only the letters: "a", "A" and "á" are equal
    };

    /// Throws `ArgumentException` when ICU has no rules at all for the locale.
    explicit Collator(std::string_view localeName = {}, Strength strength = Strength::Full);
    ~Collator();
    /// A copy has rules of its own, so that sorting algorithms may copy it.
    Collator(const Collator& other);
    Collator& operator=(const Collator& other);
    Collator(Collator&&) noexcept;
    Collator& operator=(Collator&&) noexcept;

    /// Less than 0, 0 or more than 0.
    int Compare(std::string_view left, std::string_view right) const;
    bool Less(std::string_view left, std::string_view right) const { return Compare(left, right) < 0; }
    bool operator()(std::string_view left, std::string_view right) const { return Less(left, right); }

private:
    struct Implementation;
    std::unique_ptr<Implementation> _implementation;
};

/// A regular expression of ICU's syntax (that of Perl). It backtracks on the heap, not on the stack, so long input
/// cannot overflow the stack: a match that would need more than `BACKTRACKING_LIMIT` throws `FormatException`.
class Regex {
public:
    enum Flags { None = 0, IgnoreCase = 1, Multiline = 2, DotMatchesAll = 4 };
    static constexpr int BACKTRACKING_LIMIT = 64 << 20;  ///< bytes

    struct Match {
        /// Group 0 is the whole match. A group that took no part is absent.
        std::vector<std::optional<std::string>> groups;
        size_t position = 0;  ///< byte offset of the match in the text
        size_t length = 0;    ///< bytes

        const std::string& Text() const { return *groups.at(0); }
        /// The group's text, or empty when it took no part.
        std::string Group(size_t index) const { return index < groups.size() ? groups[index].value_or("") : ""; }
    };

    /// Throws `FormatException` for a malformed pattern.
    explicit Regex(std::string_view pattern, int flags = None);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    /// Whether some part of the text matches.
    bool IsMatch(std::string_view text) const;
    /// Whether the whole text matches.
    bool IsFullMatch(std::string_view text) const;
    std::optional<Match> Find(std::string_view text) const;
    std::vector<Match> FindAll(std::string_view text) const;
    /// "$1" in `replacement` stands for a group.
    std::string ReplaceAll(std::string_view text, std::string_view replacement) const;

private:
    struct Implementation;
    std::unique_ptr<Implementation> _implementation;
};

}  // namespace KIVO
