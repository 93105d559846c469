/*
 * Turns text in logical order into the order a right-to-left label needs, by one walk over its
 * UTF-16 units. Run sorts each position into tag, right-to-left unit, left-to-right unit or
 * neutral. Left-to-right units gather in a pending run that grows at its front, and FlushLatins
 * moves that run to the output when something ends it. Neutrals are settled by looking ahead with
 * IsRTLNext. The result is not idempotent: respelling it again would turn the runs back, so a text
 * must pass through once.
 */
#include "app/localization/bidirectional_speller.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/text/rich_text.h"
#include "engine/ui/label.h"

namespace KIVO::App {
namespace {

using Range = std::pair<char16_t, char16_t>;  // first and last unit, both included

// InRanges does a binary search, so a new range must go in at its sorted place and overlap no
// other.
constexpr std::array<Range, 45> STRICTLY_RTL{{
    {0x05BE, 0x05BE}, {0x05C0, 0x05C0}, {0x05C3, 0x05C3}, {0x05C6, 0x05C6}, {0x05D0, 0x05EA}, {0x05F0, 0x05F4},
    {0x0608, 0x0608}, {0x060B, 0x060B}, {0x060D, 0x060D}, {0x061B, 0x061B}, {0x061E, 0x064A}, {0x066D, 0x066F},
    {0x0671, 0x06D5}, {0x06E5, 0x06E6}, {0x06EE, 0x06EF}, {0x06FA, 0x070D}, {0x0710, 0x0710}, {0x0712, 0x072F},
    {0x074D, 0x07A5}, {0x07B1, 0x07B1}, {0x07C0, 0x07EA}, {0x07F4, 0x07F5}, {0x07FA, 0x07FA}, {0x0800, 0x0815},
    {0x081A, 0x081A}, {0x0824, 0x0824}, {0x0828, 0x0828}, {0x0830, 0x083E}, {0x0840, 0x0858}, {0x085E, 0x085E},
    {0x200F, 0x200F}, {0xFB1D, 0xFB1D}, {0xFB1F, 0xFB28}, {0xFB2A, 0xFB36}, {0xFB38, 0xFB3C}, {0xFB3E, 0xFB3E},
    {0xFB40, 0xFB41}, {0xFB43, 0xFB44}, {0xFB46, 0xFBC1}, {0xFBD3, 0xFD3D}, {0xFD50, 0xFD8F}, {0xFD92, 0xFDC7},
    {0xFDF0, 0xFDFC}, {0xFE70, 0xFE74}, {0xFE76, 0xFEFC},
}};

// Digits fall in the gap between U+002F and U+003A. They are therefore not neutral and join the
// left-to-right runs, which keeps a number readable.
constexpr std::array<Range, 11> NEUTRAL{{
    {0x0020, 0x002F},
    {0x003A, 0x003F},
    {0x005B, 0x0060},
    {0x007B, 0x007E},
    {0x00A1, 0x00B1},
    {0x00B4, 0x00BB},
    {0x00F7, 0x00F7},
    {0x2010, 0x2027},
    {0x2032, 0x205E},
    {0x2E00, 0x2E4F},
    {0x3001, 0x3020},
}};

template <size_t N>
bool InRanges(const std::array<Range, N>& ranges, char16_t unit) {
    // The ranges are sorted and apart: the only candidate is the last one that starts at or before the unit.
    const auto after = std::ranges::upper_bound(ranges, unit, {}, &Range::first);
    // For U+05BF the candidate is {0x05BE, 0x05BE}; the unit lies past its end, so the answer is
    // no. A unit below the first range has no candidate at all.
    return after != ranges.begin() && unit <= std::prev(after)->second;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        const char32_t code = DecodeUtf8(text, offset);
        if (code < 0x10000) {
            units.push_back(static_cast<char16_t>(code));
        } else {
            // U+1F600 leaves 0xF600 after the subtraction: the upper ten bits, 0x3D, give 0xD83D
            // and the lower ten, 0x200, give 0xDE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    return units;
}

/// A surrogate without its partner, which only a malformed text holds, becomes U+FFFD.
std::string ToUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(text, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[++i]) - 0xDC00));
        } else {
            AppendUtf8(text, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? U'\uFFFD' : char32_t(unit));
        }
    }
    return text;
}

}  // namespace

bool BidirectionalSpeller::IsStrictlyRtl(char16_t unit) {
    return InRanges(STRICTLY_RTL, unit);
}

bool BidirectionalSpeller::IsNeutral(char16_t unit) {
    return InRanges(NEUTRAL, unit);
}

// The delegated constructor has already run the whole walk, so outString is complete when the body
// writes it back to the label.
BidirectionalSpeller::BidirectionalSpeller(UI::Label& textComponent)
    : BidirectionalSpeller(ToUtf16(textComponent.Text()), textComponent.options.richText) {
    textComponent.SetText(ToUtf8(outString));
}

BidirectionalSpeller::BidirectionalSpeller(std::u16string text, bool richText)
    : text(std::move(text)), richText(richText) {
    Run();
}

std::string BidirectionalSpeller::Respell(std::string_view text, bool richText) {
    return ToUtf8(BidirectionalSpeller(ToUtf16(text), richText).outString);
}

void BidirectionalSpeller::Run() {
    outString.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Tags are tested first because "<" is itself a neutral: taken as text, a tag inside a run
        // would be reversed and no longer be markup.
        if (const size_t tag = TagLength(i, insideNoparse)) {
            FlushLatins();
            outString.append(text, i, tag);
            // Inside "noparse" the only tag found is the closing one, so this assignment also
            // switches the flag off.
            insideNoparse = std::u16string_view(text).substr(i, tag) == u"<noparse>";
            i += tag - 1;
        } else if (IsStrictlyRtl(c)) {
            FlushLatins();
            outString.push_back(c);
        } else if (!IsNeutral(c)) {
            // Both halves of a pair go in front together, so that the pair is not turned round with the run.
            const bool pair = IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
            // Inserting at the front is what reverses the run: "ab, cd" grows from "a" through
            // ",ba" to "dc ,ba".
            currentLatinsStack.insert(0, text, i, pair ? 2 : 1);
            if (pair) ++i;
            wasLatinLast = true;
        } else if (i + 1 == text.size() || IsRTLNext(i + 1)) {
            FlushLatins();
            outString.push_back(c);
        } else if (wasLatinLast) {
            currentLatinsStack.insert(currentLatinsStack.begin(), c);
        } else {
            outString.push_back(c);
        }
    }
    FlushLatins();
}

bool BidirectionalSpeller::IsRTLNext(size_t index) const {
    // The look-ahead tracks "noparse" in a copy, since it may pass tags that the main walk has yet
    // to reach.
    bool noparse = insideNoparse;
    while (index < text.size() && !IsStrictlyRtl(text[index])) {
        if (const size_t tag = TagLength(index, noparse)) {
            noparse = std::u16string_view(text).substr(index, tag) == u"<noparse>";
            index += tag;
            continue;
        }
        if (!IsNeutral(text[index])) return false;
        ++index;
    }
    return true;
}

// Only known tags in their proper form count: "<size=40>" gives 9 and "</size>" gives 7, while
// "<size>", "<b=1>" and "</br>" give 0 and are respelled as ordinary text. Names are matched with
// case.
size_t BidirectionalSpeller::TagLength(size_t index, bool noparse) const {
    if (!richText || text[index] != u'<') return 0;
    const size_t close = text.find(u'>', index);
    if (close == std::u16string::npos) return 0;
    const std::u16string_view body = std::u16string_view(text).substr(index + 1, close - index - 1);
    const size_t length = close - index + 1;
    if (noparse) return body == u"/noparse" ? length : 0;
    // In "a < b <b>" the first "<" finds the ">" of the real tag. Refusing a body with another "<"
    // leaves that tag to be found at its own start.
    if (body.find(u'<') != std::u16string_view::npos) return 0;
    const bool closing = body.starts_with(u'/');
    const size_t equals = body.find(u'=');
    const std::u16string_view name =
        body.substr(closing ? 1 : 0, equals == std::u16string_view::npos ? body.npos : equals - closing);
    const bool hasValue = equals != std::u16string_view::npos;
    static constexpr std::u16string_view BARE[] = {u"noparse", u"br", u"b", u"i", u"u"};
    static constexpr std::u16string_view VALUED[] = {u"size", u"color", u"style", u"link"};
    const bool bare = std::ranges::find(BARE, name) != std::end(BARE);
    const bool valued = std::ranges::find(VALUED, name) != std::end(VALUED);
    if (closing) return !hasValue && (bare || valued) && name != u"br" ? length : 0;
    return (hasValue ? valued : bare) ? length : 0;
}

// Clearing the flag with the run keeps the two in step: a neutral that follows goes straight to
// the output and cannot start a run.
void BidirectionalSpeller::FlushLatins() {
    outString += currentLatinsStack;
    currentLatinsStack.clear();
    wasLatinLast = false;
}

}  // namespace KIVO::App
