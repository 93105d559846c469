#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "ui_kit/kit_text.h"
#include "ui_kit/safe_area.h"
#include "ui_kit/templates/kit_pieces.h"
#include "ui_kit/templates/window_templates.h"
#include "ui_kit/windows/add_friend_popup.h"
#include "ui_kit/windows/friends_fragment.h"
#include "ui_kit/windows/login_window.h"

namespace KIVO::Core {
namespace {

using namespace UI::Theme;
using UI::Icon;

UI::Button& KitButton(SceneObject& parent, std::string name, const std::string& term, Color color, Icon icon) {
    const ui::ButtonPiece piece = ui::TextButton(parent, std::move(name), "", color, icon);
    piece.Object().FindDescendant("Label")->AddComponent<KitText>(term);
    KitPieces::AddGlow(piece.Button(), TOUCH_TARGET / 2);
    return piece.Button();
}

SceneObject& Column(SceneObject& parent, std::string name) {
    SceneObject& column = parent.CreateChild(std::move(name));
    ui::Fill(column);
    auto& layout = column.AddComponent<UI::VerticalLayoutGroup>();
    layout.spacing = SPACING * 1.5f;
    layout.childForceExpandWidth = true;
    layout.childAlignment = {0.5f, 0};
    return column;
}

void BuildSignedOut(LoginWindow& window, SceneObject& body) {
    SceneObject& panel = Column(body, "NotLoggedInPanel");
    window._notLoggedInPanel = panel;
    UI::Label& person = ui::IconLabel(panel, "PersonIcon", Icon::Person, 260, PRIMARY);
    person.options.horizontal = HorizontalAlign::Center;
    UI::Label& description = ui::Text(panel, "LoginDescription", "", "Body");
    description.options.horizontal = HorizontalAlign::Center;
    description.Object().AddComponent<KitText>("login.description");
    window._loginButton = KitButton(panel, "LoginButton", "login.login", PRIMARY, Icon::Person);
    window._registerButton = KitButton(panel, "RegisterButton", "login.register", SECONDARY, Icon::Add);
}

void BuildSignedIn(LoginWindow& window, SceneObject& body) {
    SceneObject& panel = Column(body, "LoggedInPanel");
    window._loggedInPanel = panel;
    UI::Image& card = ui::Panel(panel, "ProfileCard", SURFACE, CORNER);
    auto& row = card.Object().AddComponent<UI::HorizontalLayoutGroup>();
    row.padding = {PADDING, PADDING, PADDING, PADDING};
    row.spacing = SPACING;
    row.childAlignment = {0, 0.5f};
    row.childControlHeight = false;
    auto& cardSize = card.Object().AddComponent<UI::LayoutElement>();
    cardSize.preferredHeight = cardSize.minHeight = 240 + 2 * PADDING;
    // The picture sits on a round ground, so that a transparent avatar still reads as one.
    UI::Image& frame = ui::Panel(card.Object(), "AvatarFrame", TRACK, 120, false);
    UI::RectOf(frame.Object()).sizeDelta = Vec2(240);
    auto& frameSize = frame.Object().AddComponent<UI::LayoutElement>();
    frameSize.preferredWidth = frameSize.minWidth = frameSize.preferredHeight = 240;
    SceneObject& avatar = frame.Object().CreateChild("AvatarImage");
    ui::Fill(avatar, 12);
    window._avatarImage = avatar.AddComponent<UI::Image>();
    window._avatarImage->raycastTarget = false;
    UI::Label& name = ui::Text(card.Object(), "AvatarName", "", "H3");
    name.options.vertical = VerticalAlign::Middle;
    name.options.minFontSize = 36;
    name.options.richText = false;  // a name from the server is drawn as it stands
    UI::RectOf(name.Object()).sizeDelta.y = 200;
    name.Object().AddComponent<UI::LayoutElement>().flexibleWidth = 1;
    window._avatarName = name;
    window._friendsFragment = BuildFriendsFragment(panel);
}

}  // namespace

void BuildLoginWindow(SceneObject& root) {
    ui::Fill(root);
    root.AddComponent<UI::Image>().color = BACKGROUND;
    auto& window = root.AddComponent<LoginWindow>();
    SceneObject& frame = root.CreateChild("SafeFrame");
    ui::Fill(frame);
    window.safeAreaElements.emplace_back(&frame.AddComponent<SafeAreaElement>());
    SceneObject& bar = ui::TopBar(frame, "");
    SceneObject& back = *bar.FindDescendant("BackButton");
    back.SetName("LoginBackButton");
    window._backButton = back.RequireComponent<UI::Button>();
    KitPieces::AddGlow(*window._backButton, ICON_BUTTON / 2);
    bar.FindDescendant("Title")->AddComponent<KitText>("login.title");
    const ui::ButtonPiece settings = ui::IconButton(bar, "LoginSettingsButton", Icon::Settings, PRIMARY);
    ui::Place(settings.Object(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-PADDING, 0}, Vec2(ICON_BUTTON));
    window._settingsButton = &settings.Button();
    SceneObject& body = frame.CreateChild("Body");
    ui::Fill(body).Stretch(PADDING, PADDING, PADDING, ICON_BUTTON + 2 * PADDING);
    BuildSignedOut(window, body);
    BuildSignedIn(window, body);
    // Over the body while offline; the bar's buttons stay usable.
    UI::Image& offline = ui::Panel(body, "NoConnectivityPanel", SURFACE, CORNER);
    ui::Fill(offline.Object());
    auto& offlineColumn = offline.Object().AddComponent<UI::VerticalLayoutGroup>();
    offlineColumn.spacing = SPACING;
    offlineColumn.childAlignment = {0.5f, 0.5f};
    offlineColumn.childForceExpandWidth = true;
    UI::Label& cloud = ui::IconLabel(offline.Object(), "OfflineIcon", Icon::Refresh, 200, TEXT_MUTED);
    cloud.options.horizontal = HorizontalAlign::Center;
    UI::Label& offlineText = ui::Text(offline.Object(), "OfflineText", "", "H5");
    offlineText.options.horizontal = HorizontalAlign::Center;
    offlineText.Object().AddComponent<KitText>("login.offline");
    offline.Object().SetActive(false);
    window._noConnectivityPanel = offline.Object();
    window._friendsFragment->_addFriendPopup = BuildAddFriendPopup(root);
    root.SetActive(false);
}

}  // namespace KIVO::Core
