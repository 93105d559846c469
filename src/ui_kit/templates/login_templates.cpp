/*
 * Builds the login window and the profile dialog as trees of scene objects, and hands the
 * controllers on them references to the parts they drive. BuildLoginWindow lays out the safe
 * frame, the bar and the body, then fills the body with a signed-out panel, a signed-in panel and
 * an offline cover that share the same area. The popups come last and hang from the window's root,
 * so they lie over the bar as well. They are stored in the friends fragment, which BuildSignedIn
 * must have created by then. The window and the profile dialog are both left inactive.
 */
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "ui_kit/controls/orientation_split.h"
#include "ui_kit/kit_text.h"
#include "ui_kit/safe_area.h"
#include "ui_kit/templates/kit_pieces.h"
#include "ui_kit/templates/window_templates.h"
#include "ui_kit/ui_tab.h"
#include "ui_kit/windows/add_friend_popup.h"
#include "ui_kit/windows/badges_fragment.h"
#include "ui_kit/windows/edit_profile_panel.h"
#include "ui_kit/windows/friends_fragment.h"
#include "ui_kit/windows/login_window.h"
#include "ui_kit/windows/remove_friend_popup.h"

namespace KIVO::Core {
namespace {

using namespace UI::Theme;
using UI::Icon;

// The 240 is written out again where BuildSignedIn sizes the avatar frame, so the two have to
// change together. The sum also feeds the height that the upright layout reserves for the profile
// side.
constexpr float PROFILE_CARD = 240 + 2 * PADDING;  ///< the picture and its padding

// The piece is made with an empty text because the KitText added to its label supplies the wording
// from `term`. The label is found by name and used at once, so ui::TextButton has to keep a
// descendant called "Label".
UI::Button& KitButton(SceneObject& parent, std::string name, const std::string& term, Color color, Icon icon) {
    const ui::ButtonPiece piece = ui::TextButton(parent, std::move(name), "", color, icon);
    piece.Object().FindDescendant("Label")->AddComponent<KitText>(term);
    // Half the height as the radius gives the glow fully round ends, matching a pill TOUCH_TARGET
    // high.
    KitPieces::AddGlow(piece.Button(), TOUCH_TARGET / 2);
    return piece.Button();
}

// Unlike KitPieces::Column this one does not scroll; it fills `parent` and stacks whatever is
// added to it at full width. Its spacing of 1.5 times SPACING is counted again in the height
// BuildSignedIn gives to the split.
SceneObject& Column(SceneObject& parent, std::string name) {
    SceneObject& column = parent.CreateChild(std::move(name));
    ui::Fill(column);
    auto& layout = column.AddComponent<UI::VerticalLayoutGroup>();
    layout.spacing = SPACING * 1.5f;
    layout.childForceExpandWidth = true;
    layout.childAlignment = {0.5f, 0};
    return column;
}

/// A pill that is filled while its tab is chosen.
template <class Tab>
Tab& MakeTab(SceneObject& parent, std::string name, const std::string& term, Icon icon) {
    // Made in the colours of an unchosen tab. The image, label and icon glyph are then passed to
    // the tab component, which recolours them on selection.
    const ui::ButtonPiece piece = ui::TextButton(parent, std::move(name), "", SURFACE, icon);
    piece.Object().FindDescendant("Label")->AddComponent<KitText>(term);
    // Both tabs share the row's width.
    piece.Object().GetComponent<UI::ContentSizeFitter>()->SetEnabled(false);
    // The fitter would size each pill to its own text. With it off, equal flexible widths let the
    // row divide its free space evenly between the tabs.
    piece.Object().GetComponent<UI::LayoutElement>()->flexibleWidth = 1;
    auto& tab = piece.Object().AddComponent<Tab>();
    tab._bkgImage = piece.Object().GetComponent<UI::Image>();
    tab._bkgSelectedColor = PRIMARY;
    tab._bkgNotSelectedColor = SURFACE;
    tab._text = piece.Object().FindDescendant("Label")->GetComponent<UI::Label>();
    tab._iconGlyph = piece.Object().FindDescendant("Icon")->GetComponent<UI::Label>();
    tab._textSelectedColor = Color::White();
    tab._textNotSelectedColor = PRIMARY;
    // Comes after the parts and colours are assigned, so that the tab starts unchosen with
    // everything it needs to show that.
    tab.SetSelected(false);
    return tab;
}

// Fills the panel for a visitor without an account session: an icon, a text and two buttons in one
// column. The panel is left active, just like the signed-in one over the same body; choosing
// between them is not done here.
void BuildSignedOut(LoginWindow& window, SceneObject& body) {
    SceneObject& panel = Column(body, "NotLoggedInPanel");
    window._notLoggedInPanel = panel;
    UI::Label& person = ui::IconLabel(panel, "PersonIcon", Icon::Person, 260, PRIMARY);
    person.options.horizontal = HorizontalAlign::Center;
    UI::Label& description = ui::Text(panel, "LoginDescription", "", "Body");
    description.options.horizontal = HorizontalAlign::Center;
    // The window gets the KitText and not the label, so a change of wording goes through the
    // text's term.
    window._loginDescription = &description.Object().AddComponent<KitText>("login.description");
    window._loginButton = KitButton(panel, "LoginButton", "login.login", PRIMARY, Icon::Person);
    window._registerButton = KitButton(panel, "RegisterButton", "login.register", SECONDARY, Icon::Add);
}

// Builds the profile card and the tabs on one side and the tab pages on the other, as two children
// that OrientationSplit arranges. Both sides are first stretched over the whole panel; the split
// then works on their rectangles.
void BuildSignedIn(LoginWindow& window, SceneObject& body) {
    SceneObject& signedIn = body.CreateChild("LoggedInPanel");
    ui::Fill(signedIn);
    window._loggedInPanel = signedIn;
    // The profile and the tabs above the tab's page, or beside it while the screen lies.
    SceneObject& panel = Column(signedIn, "ProfileSide");
    SceneObject& pages = signedIn.CreateChild("TabPages");
    ui::Fill(pages);
    auto& split = signedIn.AddComponent<OrientationSplit>();
    split._first = UI::RectOf(panel);
    split._second = UI::RectOf(pages);
    // Exactly the content of the first side: the card, one column gap and the tab row. Anything
    // added to that column, or a new spacing in Column, has to be added here too, or the pages
    // would overlap it.
    split.firstHeight = PROFILE_CARD + TOUCH_TARGET + SPACING * 1.5f;
    split.gap = SPACING * 1.5f;
    split.firstShare = 0.38f;
    UI::Image& card = ui::Panel(panel, "ProfileCard", SURFACE, CORNER);
    auto& row = card.Object().AddComponent<UI::HorizontalLayoutGroup>();
    row.padding = {PADDING, PADDING, PADDING, PADDING};
    row.spacing = SPACING;
    row.childAlignment = {0, 0.5f};
    // The row does not set its children's heights, so each child needs one of its own: 240 for the
    // frame and 200 for the name, set through sizeDelta.
    row.childControlHeight = false;
    auto& cardSize = card.Object().AddComponent<UI::LayoutElement>();
    // With the minimum equal to the preferred height, the column cannot squeeze the card when room
    // is short, which would cut into the picture.
    cardSize.preferredHeight = cardSize.minHeight = PROFILE_CARD;
    // The picture sits on a round ground, so that a transparent avatar still reads as one.
    UI::Image& frame = ui::Panel(card.Object(), "AvatarFrame", TRACK, 120, false);
    // A side of 240 with the corner radius of 120 given above makes a full circle.
    UI::RectOf(frame.Object()).sizeDelta = Vec2(240);
    auto& frameSize = frame.Object().AddComponent<UI::LayoutElement>();
    frameSize.preferredWidth = frameSize.minWidth = frameSize.preferredHeight = 240;
    SceneObject& avatar = frame.Object().CreateChild("AvatarImage");
    ui::Fill(avatar, 12);
    window._avatarImage = avatar.AddComponent<UI::Image>();
    // The picture is decoration and must not catch taps.
    window._avatarImage->raycastTarget = false;
    UI::Label& name = ui::Text(card.Object(), "AvatarName", "", "H3");
    name.options.vertical = VerticalAlign::Middle;
    name.options.minFontSize = 36;
    name.options.richText = false;  // a name from the server is drawn as it stands
    UI::RectOf(name.Object()).sizeDelta.y = 200;
    // The name alone stretches: the picture and the edit button keep fixed widths, and the name
    // takes what is left between them.
    name.Object().AddComponent<UI::LayoutElement>().flexibleWidth = 1;
    window._avatarName = name;
    const ui::ButtonPiece edit = ui::IconButton(card.Object(), "EditProfileButton", Icon::Edit, SECONDARY);
    auto& editSize = edit.Object().AddComponent<UI::LayoutElement>();
    editSize.preferredWidth = editSize.minWidth = editSize.preferredHeight = ICON_BUTTON;
    KitPieces::AddGlow(edit.Button(), ICON_BUTTON / 2);
    window._editProfileButton = &edit.Button();

    SceneObject& tabs = panel.CreateChild("Tabs");
    // Set both here and in the LayoutElement below: the rectangle has the height from the start,
    // and the column keeps it when it lays out its children.
    UI::RectOf(tabs).sizeDelta.y = TOUCH_TARGET;
    auto& tabsSize = tabs.AddComponent<UI::LayoutElement>();
    tabsSize.preferredHeight = tabsSize.minHeight = TOUCH_TARGET;
    auto& tabsRow = tabs.AddComponent<UI::HorizontalLayoutGroup>();
    tabsRow.spacing = SPACING;
    tabsRow.childForceExpandWidth = true;
    tabsRow.childControlHeight = false;
    window._friendsTab = &MakeTab<FriendsUiTab>(tabs, "FriendsTab", "login.friends", Icon::Person);
    window._badgesTab = &MakeTab<BadgesUiTab>(tabs, "BadgesTab", "login.badges", Icon::Star);
    // Both fragments go into the same holder and are stretched over it below, so they cover each
    // other and one at a time is meant to be seen.
    window._friendsFragment = BuildFriendsFragment(pages);
    window._badgesFragment = BuildBadgesFragment(pages);
    ui::Fill(window._friendsFragment->Object());
    ui::Fill(window._badgesFragment->Object());
}

}  // namespace

// A dialog over a dimmed ground that fills `parent`. The ground comes first, so it lies behind the
// card, and being full size it keeps taps from what is underneath. It is returned inactive; the
// caller keeps the reference in order to open it.
EditProfilePanel& BuildEditProfilePanel(SceneObject& parent) {
    SceneObject& root = parent.CreateChild("EditProfilePanel");
    ui::Fill(root);
    root.AddComponent<UI::Image>().color = DIM;
    auto& panel = root.AddComponent<EditProfilePanel>();
    const KitPieces::DialogCard dialog = KitPieces::MakeDialogCard(root, "EditProfileCard", 150);
    UI::Image& card = dialog.card;
    SceneObject& top = dialog.top;
    KitPieces::IconBadge(top, "EditBadge", Icon::Edit, SECONDARY, 150);
    // Puts the badge in the middle of the top row, while the close button sits at the row's right
    // end. The badge is found by the name given a line earlier, so a new name has to be changed in
    // both places.
    ui::Place(*top.FindDescendant("EditBadge"), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, Vec2(150));
    const ui::ButtonPiece close = ui::IconButton(top, "EditProfileCloseButton", Icon::Close, DANGER);
    ui::Place(close.Object(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, Vec2(ICON_BUTTON * 0.75f));
    // Half of the button's reduced size: 0.75 of ICON_BUTTON across gives a radius of 0.375 of it,
    // so the glow stays a circle.
    KitPieces::AddGlow(close.Button(), ICON_BUTTON * 0.375f);
    panel._closeButton = &close.Button();
    UI::Label& title = ui::Text(card.Object(), "EditProfileTitle", "", "H3");
    title.options.horizontal = HorizontalAlign::Center;
    title.Object().AddComponent<KitText>("profile.title");
    UI::Label& hint = ui::Text(card.Object(), "EditProfileHint", "", "Body");
    hint.options.horizontal = HorizontalAlign::Center;
    hint.options.color = TEXT_MUTED;
    hint.Object().AddComponent<KitText>("profile.hint");
    panel._editProfileButton =
        KitButton(card.Object(), "EditProfileOpenButton", "profile.open", PRIMARY, Icon::Forward);
    // The picture is changed on the website as well; the button waits, hidden, for a way to do it here.
    panel._editAvatarButton = KitButton(card.Object(), "EditAvatarButton", "profile.avatar", SUCCESS, Icon::Photo);
    panel._editAvatarButton->Object().SetActive(false);
    panel._cancelButton = KitButton(card.Object(), "EditProfileCancelButton", "friends.cancel", SECONDARY, Icon::Close);
    root.SetActive(false);
    return panel;
}

// Expects a bare `root` and turns it into the complete window. The dimensions come from anchors
// and layout groups, so the root's own size does not matter here.
void BuildLoginWindow(SceneObject& root) {
    ui::Fill(root);
    root.AddComponent<UI::Image>().color = BACKGROUND;
    auto& window = root.AddComponent<LoginWindow>();
    SceneObject& frame = root.CreateChild("SafeFrame");
    ui::Fill(frame);
    window.safeAreaElements.emplace_back(&frame.AddComponent<SafeAreaElement>());
    SceneObject& bar = ui::TopBar(frame, "");
    SceneObject& back = *bar.FindDescendant("BackButton");
    // The bar's button is looked up under its general name first and renamed after; the other way
    // round the lookup would find nothing.
    back.SetName("LoginBackButton");
    window._backButton = back.RequireComponent<UI::Button>();
    KitPieces::AddGlow(*window._backButton, ICON_BUTTON / 2);
    bar.FindDescendant("Title")->AddComponent<KitText>("login.title");
    const ui::ButtonPiece settings = ui::IconButton(bar, "LoginSettingsButton", Icon::Settings, PRIMARY);
    ui::Place(settings.Object(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-PADDING, 0}, Vec2(ICON_BUTTON));
    window._settingsButton = &settings.Button();
    SceneObject& body = frame.CreateChild("Body");
    // The last inset is the top one. It leaves room for the bar: a button's height with PADDING
    // above and below it.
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
    // Needs the friends fragment from BuildSignedIn. Parented to the root and not to the fragment,
    // the popup covers the whole screen, including the bar and the area outside the safe frame.
    window._friendsFragment->_addFriendPopup = BuildAddFriendPopup(root);
    window._friendsFragment->_removeFriendPopup = BuildRemoveFriendPopup(root);
    window._editProfilePanel = BuildEditProfilePanel(root);
    root.SetActive(false);
}

}  // namespace KIVO::Core
