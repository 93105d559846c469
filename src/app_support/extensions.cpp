/*
 * Turns a style value into the name the style sheet knows and wraps a label's text in that style's
 * tag.
 */
#include "app_support/extensions.h"

#include "engine/ui/label.h"

namespace KIVO::App {

std::string_view Extensions::StyleName(TextStyle style) {
    switch (style) {
        case TextStyle::H1: return "H1";
        case TextStyle::H2: return "H2";
        case TextStyle::H3: return "H3";
        case TextStyle::H4: return "H4";
        case TextStyle::H5: return "H5";
        case TextStyle::H6: return "H6";
        case TextStyle::Body: return "Body";
        case TextStyle::H1_White: return "H1_White";
        case TextStyle::H3_White: return "H3_White";
        case TextStyle::H5_AutoSize: return "H5_AutoSize";
        case TextStyle::BubbleProdName: return "BubbleProdName";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn about a style added without a name.
    return "";
}

void Extensions::SetTextWithStyle(UI::Label& label, const std::string& text, TextStyle style) {
    label.SetText("<style=\"" + std::string(StyleName(style)) + "\">" + text + "</style>");
}

}  // namespace KIVO::App
