/*
 * Builds the table of named text styles once per engine and turns a style's name into the options
 * for a label. `Text` copies the fields that the style sets and attaches the whole sheet, while
 * `IconText` encodes an icon's code point as UTF-8.
 */
#include "engine/ui/theme.h"

#include "engine/engine_local.h"
#include "engine/text/rich_text.h"

namespace KIVO::UI {

namespace Theme {

namespace {

struct SharedSheet {
    std::shared_ptr<const StyleSheet> sheet = MakeSheet();
    static std::shared_ptr<const StyleSheet> MakeSheet();
};

std::shared_ptr<const StyleSheet> SharedSheet::MakeSheet() {
    {
        auto styles = std::make_shared<StyleSheet>();
        auto& s = *styles;
        s["H1"] = {96, FontFace::Black, TEXT};
        s["H2"] = {76, FontFace::Black, TEXT};
        s["H3"] = {64, FontFace::Black, TEXT};
        s["H4"] = {54, FontFace::Bold, TEXT};
        s["H5"] = {46, FontFace::Bold, TEXT};
        s["H6"] = {38, FontFace::Bold, TEXT_MUTED};
        s["Body"] = {42, FontFace::Regular, TEXT};
        s["Caption"] = {34, FontFace::Regular, TEXT_MUTED};
        s["Button"] = {50, FontFace::Black, ON_COLOR};
        s["Label"] = {44, FontFace::Bold, TEXT};
        s["Link"] = {42, FontFace::Bold, SECONDARY};
        s["H1_White"] = {96, FontFace::Black, ON_COLOR};
        s["H3_White"] = {64, FontFace::Black, ON_COLOR};
        // The fourth value is the share of the size that the text may shrink to: 46 goes down to
        // 23.
        s["H5_AutoSize"] = {46, FontFace::Bold, TEXT, 0.5f};
        s["BubbleProdName"] = {40, FontFace::Black, TEXT, 0.6f};
        return std::shared_ptr<const StyleSheet>(std::move(styles));
    }
}

}  // namespace

const std::shared_ptr<const StyleSheet>& Styles() {
    return EngineLocal<SharedSheet>().sheet;
}

TextOptions Text(std::string_view style) {
    TextOptions options;
    options.styleSheet = Styles();
    options.color = TEXT;
    // An unknown name is no error: the label keeps the default size and face, in the `TEXT`
    // colour.
    if (const auto found = Styles()->find(style); found != Styles()->end()) {
        if (found->second.fontSize) options.fontSize = *found->second.fontSize;
        if (found->second.face) options.face = *found->second.face;
        if (found->second.color) options.color = *found->second.color;
    }
    return options;
}

}  // namespace Theme

std::string IconText(Icon icon) {
    std::string text;
    // `Icon::Add`, 0xE145, becomes the three bytes EE 85 85.
    AppendUtf8(text, char32_t(icon));
    return text;
}

}  // namespace KIVO::UI
