#pragma once

#include <string>
#include <string_view>

namespace KIVO::UI {
class Label;
}

namespace KIVO::App {

/// Respells a label for a right-to-left layout: the label lays its characters out from the right in the order given,
/// so every run of left-to-right characters (Latin words, digits, with the punctuation between them) is reversed in
/// place beforehand, and reads left to right once laid out. Right-to-left characters, and neutral ones outside such
/// runs, keep their order. The classes are those of 16-bit code units; a surrogate pair stays whole in a reversed run.
class BidirectionalSpeller {
public:
    /// Respells the label's text at once. The speller serves this one respelling and holds the label only for it.
    explicit BidirectionalSpeller(UI::Label& textComponent);

    /// The respelled form of a UTF-8 text; `richText` as the label's option of that name.
    static std::string Respell(std::string_view text, bool richText = true);

    /// Hebrew, Arabic, Syriac, Thaana, N'Ko, Samaritan and Mandaic letters, their presentation forms, and U+200F.
    static bool IsStrictlyRtl(char16_t unit);
    /// Spaces, punctuation and symbols, which take the direction of their neighbours.
    static bool IsNeutral(char16_t unit);

private:
    BidirectionalSpeller(std::u16string text, bool richText);

    void Run();
    /// Whether, from `index` on, only neutrals and tags come before a right-to-left unit or the end of the text.
    bool IsRTLNext(size_t index) const;
    void FlushLatins();
    /// The length in units of the tag that starts at `index`, or 0 where none does. Inside "noparse" only its
    /// closing tag is one.
    size_t TagLength(size_t index, bool noparse) const;

    std::u16string text;
    bool richText;
    bool insideNoparse = false;  ///< where the walk is now
    /// The pending left-to-right run, in reverse order.
    std::u16string currentLatinsStack;
    std::u16string outString;
    bool wasLatinLast = false;
};

}  // namespace KIVO::App
