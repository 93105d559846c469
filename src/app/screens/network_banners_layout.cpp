/*
 * Builds one overlay that holds two ready-made banners, for a dropped and for a restored
 * connection, and hands both to a NetworkStateHandler on the same screen object.
 */
#include "app/localized_text.h"
#include "app/network_state_handler.h"
#include "app/screens/screen_layouts.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {
namespace {

using namespace UI::Theme;

/// A pill with an icon and a few words, just below the top bar; taps go through it.
SceneObject& Banner(SceneObject& parent, std::string name, UI::Icon icon, Color color, std::string term) {
    SceneObject& holder = parent.CreateChild(std::move(name));
    ui::Place(holder, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-2 * PADDING, 150});
    auto& group = holder.AddComponent<UI::CanvasGroup>();
    group.blocksRaycasts = false;
    // The radius of 75 is half the holder's height of 150, which makes the ends of the pill round.
    UI::Image& pill = ui::Panel(holder, "Pill", color, 75);
    ui::Fill(pill.Object());
    ui::Place(ui::IconLabel(pill.Object(), "Icon", icon, 90).Object(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {PADDING, 0},
              {100, 100});
    UI::Label& text = ui::Text(pill.Object(), "Text", "", "H5");
    text.options.color = ON_COLOR;
    LocalizeLabel(text, std::move(term));
    text.options.vertical = VerticalAlign::Middle;
    // The text starts where the icon ends: PADDING before the icon, its width of 100, then
    // SPACING.
    ui::Fill(text.Object()).Stretch(PADDING + 100 + SPACING, 0, PADDING, 0);
    return holder;
}

}  // namespace

SceneObject& BuildNetworkBanners() {
    // Above the screens, below the in-house library's dialogs.
    SceneObject& screen = AppScreen("NetworkBanners", Color::Clear(), 500);
    SceneObject& area = screen.CreateChild("Area");
    // The product screen's top bar hangs PADDING below the top edge and is ICON_BUTTON high, so
    // this offset leaves one more PADDING of air beneath it. Both banners take the same place in
    // the area.
    ui::Place(area, {0, 1}, {1, 1}, {0.5f, 1}, {0, -PADDING * 2 - ICON_BUTTON}, {0, 150});
    auto& handler = screen.AddComponent<NetworkStateHandler>();
    handler.connDroppedObj = Ref(Banner(area, "ConnectionDroppedBanner", UI::Icon::WifiOff, TEXT, "Network/Dropped"));
    handler.connRestoredObj =
        Ref(Banner(area, "ConnectionRestoredBanner", UI::Icon::Check, SUCCESS, "Network/Restored"));
    return screen;
}

}  // namespace KIVO::App
