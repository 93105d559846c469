#pragma once

#include <memory>
#include <string>

#include "engine/text/text_options.h"

/// The one look of the app: bright colours on a warm ground, round shapes, large targets and real icons, for
/// children. Sizes are canvas units, of which a phone's screen is 1080 wide.
namespace KIVO::UI::Theme {

inline constexpr Color BACKGROUND = Color::Hex(0xFFF4DE);
inline constexpr Color SURFACE = Color::Hex(0xFFFFFF);
inline constexpr Color PRIMARY = Color::Hex(0xFF7A1A);    ///< orange: the main action
inline constexpr Color SECONDARY = Color::Hex(0x2F8CFF);  ///< blue
inline constexpr Color ACCENT = Color::Hex(0xFFC928);     ///< sunny yellow
inline constexpr Color SUCCESS = Color::Hex(0x2DBE6C);    ///< green
inline constexpr Color DANGER = Color::Hex(0xFF4F6D);
inline constexpr Color PURPLE = Color::Hex(0x8C5CFF);
inline constexpr Color TEXT = Color::Hex(0x2B2350);  ///< deep indigo, softer than black
inline constexpr Color TEXT_MUTED = Color::Hex(0x7D76A0);
inline constexpr Color ON_COLOR = Color::Hex(0xFFFFFF);  ///< text and icons on a coloured shape
inline constexpr Color TRACK = Color::Hex(0xECE6F7);     ///< empty bars, switches that are off, field grounds
inline constexpr Color DISABLED = Color::Hex(0xC9C4D9);
inline constexpr Color SHADOW = Color::Hex(0x3A2A60, 0.22f);
inline constexpr Color DIM = Color::Hex(0x1E1640, 0.55f);  ///< behind a window

inline constexpr float TOUCH_TARGET = 144;  ///< the least height of anything tapped: some 9 mm on a phone
inline constexpr float ICON_BUTTON = 168;
inline constexpr float ICON = 96;
inline constexpr float CORNER = 44;
inline constexpr float SMALL_CORNER = 28;
inline constexpr float PADDING = 40;
inline constexpr float SPACING = 28;
inline constexpr float BAR_HEIGHT = 232;
inline constexpr float FIELD_HEIGHT = 136;

/// Text styles by name: "H1" to "H6", "Body", "Caption", "Button", "Label", "Link", and those that the screens name:
/// "H1_White", "H3_White", "H5_AutoSize" (shrinks to fit, down to half its size) and "BubbleProdName".
const std::shared_ptr<const StyleSheet>& Styles();
/// A label's options in that style, with the sheet so that its tags can name the others.
TextOptions Text(std::string_view style);

}  // namespace KIVO::UI::Theme

namespace KIVO::UI {

/// Icons of the icon font, by their code points.
enum class Icon : char32_t {
    Add = 0xE145,
    Back = 0xE5C4,
    Camera = 0xE3B0,
    Check = 0xE5CA,
    ChevronLeft = 0xE5CB,
    ChevronRight = 0xE5CC,
    Close = 0xE5CD,
    Delete = 0xE872,
    Edit = 0xE3C9,
    ExpandMore = 0xE5CF,
    Favorite = 0xE87D,
    FavoriteBorder = 0xE87E,
    Forward = 0xE5C8,
    Grid = 0xE5C3,
    Help = 0xE887,
    Home = 0xE88A,
    Info = 0xE88E,
    Language = 0xE894,
    List = 0xE896,
    Lock = 0xE897,
    Mail = 0xE0BE,
    Menu = 0xE5D2,
    Pause = 0xE034,
    Person = 0xE7FD,
    Photo = 0xE410,
    Play = 0xE037,
    Refresh = 0xE5D5,
    Rotate3d = 0xE84D,
    Search = 0xE8B6,
    Settings = 0xE8B8,
    Share = 0xE80D,
    Star = 0xE838,
    VolumeOff = 0xE04F,
    VolumeUp = 0xE050,
    Warning = 0xE002,
    WifiOff = 0xE648,
};

/// The icon as text for a label in the icon face.
std::string IconText(Icon icon);

}  // namespace KIVO::UI
