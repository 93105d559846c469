#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/shape_sheet.h"
#include "ui_kit/controls/custom_input_field.h"
#include "ui_kit/kit_text.h"
#include "ui_kit/templates/kit_pieces.h"
#include "ui_kit/templates/window_templates.h"
#include "ui_kit/windows/add_friend_popup.h"
#include "ui_kit/windows/edit_profile_panel.h"
#include "ui_kit/windows/friend_element.h"
#include "ui_kit/windows/friend_request_element.h"
#include "ui_kit/windows/friends_fragment.h"
#include "ui_kit/windows/remove_friend_popup.h"
#include "ui_kit/windows/search_user_element.h"

namespace KIVO::Core {
namespace {

using namespace UI::Theme;
using UI::Icon;

constexpr float ROW_HEIGHT = 170;
constexpr float PICTURE = 130;
constexpr float SEARCH_BAR = 150;

/// A white card with a round picture and a name that takes the room; the caller adds its buttons at the end.
struct PersonRow {
    SceneObject& root;
    UI::Image& picture;
    UI::Label& name;
};
UI::Image& Card(SceneObject& object) {
    auto& card = object.AddComponent<UI::Image>();
    card.color = SURFACE;
    card.sprite = UI::ShapeSheet::Current().rounded;
    card.type = UI::Image::Type::Sliced;
    card.borderScale = UI::RoundedBorderScale(CORNER);
    return card;
}

void RowHeight(SceneObject& root) {
    auto& size = root.AddComponent<UI::LayoutElement>();
    size.preferredHeight = size.minHeight = ROW_HEIGHT;
    UI::RectOf(root).sizeDelta.y = ROW_HEIGHT;
}

/// `root` becomes the card; the caller has given it its height.
PersonRow MakePersonRow(SceneObject& root) {
    Card(root);
    auto& row = root.AddComponent<UI::HorizontalLayoutGroup>();
    row.padding = {PADDING / 2, PADDING / 2, PADDING / 2, PADDING / 2};
    row.spacing = SPACING;
    row.childAlignment = {0, 0.5f};
    row.childControlHeight = false;
    UI::Image& frame = ui::Panel(root, "AvatarFrame", TRACK, PICTURE / 2, false);
    UI::RectOf(frame.Object()).sizeDelta = Vec2(PICTURE);
    auto& frameSize = frame.Object().AddComponent<UI::LayoutElement>();
    frameSize.preferredWidth = frameSize.minWidth = frameSize.preferredHeight = PICTURE;
    SceneObject& avatar = frame.Object().CreateChild("AvatarImage");
    ui::Fill(avatar, 8);
    UI::Image& picture = avatar.AddComponent<UI::Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    UI::Label& name = ui::Text(root, "Name", "", "H5");
    name.options.vertical = VerticalAlign::Middle;
    name.options.minFontSize = 30;
    name.options.richText = false;  // names come from the server
    UI::RectOf(name.Object()).sizeDelta.y = PICTURE;
    name.Object().AddComponent<UI::LayoutElement>().flexibleWidth = 1;
    return {root, picture, name};
}

UI::Button& RowButton(SceneObject& row, std::string name, Icon icon, Color color) {
    const ui::ButtonPiece piece = ui::IconButton(row, std::move(name), icon, color);
    piece.Rect().sizeDelta = Vec2(TOUCH_TARGET);
    auto& size = piece.Object().AddComponent<UI::LayoutElement>();
    size.preferredWidth = size.minWidth = size.preferredHeight = TOUCH_TARGET;
    return piece.Button();
}

void BuildRequestRow(SceneObject& root) {
    RowHeight(root);
    const PersonRow person = MakePersonRow(root);
    auto& element = root.AddComponent<FriendRequestElement>();
    element._avatarImage = person.picture;
    element._name = person.name;
    element._yesButton = RowButton(root, "YesButton", Icon::Check, SUCCESS);
    element._noButton = RowButton(root, "NoButton", Icon::Close, DANGER);
}

/// A red remove button at the right end, under a panel of the row's full width that slides aside.
void BuildFriendRow(SceneObject& root) {
    RowHeight(root);
    auto& element = root.AddComponent<FriendElement>();
    UI::Image& under = ui::Panel(root, "RemoveGround", DANGER.WithAlpha(0.18f), CORNER, false);
    ui::Fill(under.Object(), 8);  // inside the card's rounded corners, so that it shows only where the panel slid
    const ui::ButtonPiece remove = ui::TextButton(under.Object(), "RemoveFriendButton", "", DANGER, Icon::Delete);
    remove.Object().FindDescendant("Label")->AddComponent<KitText>("friends.remove");
    ui::Place(remove.Object(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {340, TOUCH_TARGET});
    remove.Object().GetComponent<UI::ContentSizeFitter>()->SetEnabled(false);
    element._removeFriendButton = &remove.Button();
    SceneObject& panel = root.CreateChild("FriendPanel");
    ui::Fill(panel);
    const PersonRow person = MakePersonRow(panel);
    ui::IconLabel(panel, "SwipeHint", Icon::ChevronLeft, 64, TEXT_MUTED);
    element._avatarImage = person.picture;
    element._name = person.name;
    element._userPanelTransform = UI::RectOf(panel);
}

void BuildSearchRow(SceneObject& root) {
    RowHeight(root);
    const PersonRow person = MakePersonRow(root);
    auto& add = root.AddComponent<SearchUserElement>();
    add._avatarImage = person.picture;
    add._name = person.name;
    add._addButton = RowButton(root, "AddButton", Icon::Add, SUCCESS);
}

UI::Label& Notice(SceneObject& parent, std::string name, const std::string& term) {
    UI::Label& label = ui::Text(parent, std::move(name), "", "Body");
    label.options.horizontal = HorizontalAlign::Center;
    label.options.color = TEXT_MUTED;
    label.Object().AddComponent<KitText>(term);
    label.Object().SetActive(false);
    return label;
}

}  // namespace

FriendsFragment& BuildFriendsFragment(SceneObject& parent) {
    SceneObject& root = parent.CreateChild("FriendsFragment");
    UI::RectOf(root);
    root.AddComponent<UI::LayoutElement>().flexibleHeight = 1;
    auto& fragment = root.AddComponent<FriendsFragment>();
    fragment._friendRequestTemplate = FRIEND_REQUEST_ROW_TEMPLATE;
    fragment._friendTemplate = FRIEND_ROW_TEMPLATE;
    fragment._searchUserTemplate = SEARCH_USER_ROW_TEMPLATE;

    SceneObject& searchBar = root.CreateChild("SearchBar");
    ui::Place(searchBar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, SEARCH_BAR});
    UI::InputField& field = ui::TextField(searchBar, "SearchField", "", Icon::Search);
    ui::Fill(field.Object()).Stretch(0, 0, SEARCH_BAR + SPACING, 0);
    if (field.placeholder) field.placeholder->Object().AddComponent<KitText>("friends.search");
    fragment._searchField = field;
    fragment._searchFieldSelect = &field.Object().AddComponent<CustomInputField>();
    fragment._magnifyingGlassImage = field.Object().FindDescendant("Icon")->GetComponent<UI::Label>();
    fragment._magnifyingGlassActive = PRIMARY;
    fragment._magnifyingGlassInactive = TEXT_MUTED;
    fragment._placeholderText = field.Object().FindDescendant("Placeholder")->GetComponent<UI::Label>();
    fragment._searchSelectedColor = TEXT;
    fragment._searchDeselectedColor = TEXT_MUTED;
    // Inside the field's right end; the text stops short of it.
    const ui::ButtonPiece clear = ui::IconButton(field.Object(), "ClearSearchButton", Icon::Close, TEXT_MUTED);
    ui::Place(clear.Object(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-SPACING, 0}, Vec2(FIELD_HEIGHT - 2 * SPACING));
    fragment._searchFieldClearButton = &clear.Button();
    const ui::ButtonPiece cancel = ui::IconButton(searchBar, "CancelSearchButton", Icon::Close, SECONDARY);
    ui::Place(cancel.Object(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, Vec2(SEARCH_BAR));
    fragment._cancelButton = &cancel.Button();

    SceneObject& area = root.CreateChild("ListArea");
    ui::Fill(area).Stretch(0, 0, 0, SEARCH_BAR + SPACING);
    UI::ScrollRect& list = KitPieces::Column(area, "FriendsList", true);
    fragment._content = list.content->Object();
    fragment._noFriendsPanel = Notice(area, "NoFriendsPanel", "friends.none").Object();
    fragment._noResultsPanel = Notice(area, "NoResultsPanel", "friends.noresults").Object();
    root.SetActive(false);
    return fragment;
}

namespace {

/// The parts that the friendship popups share: a dimmed ground, a card with the person's picture, a close button,
/// the name, a question and two buttons.
struct PopupParts {
    SceneObject& root;
    UI::Image& avatar;
    UI::Button& close;
    UI::Label& name;
    UI::Button& confirm;
    UI::Button& cancel;
};

template <class Popup>
PopupParts MakePopup(SceneObject& parent, const std::string& prefix, const std::string& question,
                     const std::string& confirmTerm, Color confirmColor, Icon confirmIcon) {
    SceneObject& root = parent.CreateChild(prefix + "Popup");
    ui::Fill(root);
    root.AddComponent<UI::Image>().color = DIM;  // the window below takes no taps
    root.AddComponent<Popup>();
    const KitPieces::DialogCard dialog = KitPieces::MakeDialogCard(root, prefix + "Card", 200);
    UI::Image& card = dialog.card;
    SceneObject& top = dialog.top;
    UI::Image& frame = ui::Panel(top, "AvatarFrame", TRACK, 100, false);
    ui::Place(frame.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, Vec2(200));
    SceneObject& avatar = frame.Object().CreateChild("AvatarImage");
    ui::Fill(avatar, 10);
    auto& picture = avatar.AddComponent<UI::Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    const ui::ButtonPiece close = ui::IconButton(top, prefix + "CloseButton", Icon::Close, DANGER);
    ui::Place(close.Object(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, Vec2(ICON_BUTTON * 0.75f));
    KitPieces::AddGlow(close.Button(), ICON_BUTTON * 0.375f);

    UI::Label& name = ui::Text(card.Object(), prefix + "Name", "", "H3");
    name.options.horizontal = HorizontalAlign::Center;
    name.options.richText = false;
    UI::Label& asked = ui::Text(card.Object(), prefix + "Question", "", "Body");
    asked.options.horizontal = HorizontalAlign::Center;
    asked.options.color = TEXT_MUTED;
    asked.Object().AddComponent<KitText>(question);
    const auto button = [&](const std::string& suffix, const std::string& term, Color color, Icon icon) -> UI::Button& {
        const ui::ButtonPiece piece = ui::TextButton(card.Object(), prefix + suffix, "", color, icon);
        piece.Object().FindDescendant("Label")->AddComponent<KitText>(term);
        return piece.Button();
    };
    UI::Button& confirm = button("SendButton", confirmTerm, confirmColor, confirmIcon);
    UI::Button& cancel = button("CancelButton", "friends.cancel", SECONDARY, Icon::Close);
    root.SetActive(false);
    return {root, picture, close.Button(), name, confirm, cancel};
}

}  // namespace

AddFriendPopup& BuildAddFriendPopup(SceneObject& parent) {
    const PopupParts parts =
        MakePopup<AddFriendPopup>(parent, "AddFriend", "friends.addquestion", "friends.send", SUCCESS, Icon::Add);
    auto& popup = *parts.root.GetComponent<AddFriendPopup>();
    popup._avatarImage = parts.avatar;
    popup._closeButton = &parts.close;
    popup._userName = parts.name;
    popup._sendButton = &parts.confirm;
    popup._cancelButton = &parts.cancel;
    return popup;
}

RemoveFriendPopup& BuildRemoveFriendPopup(SceneObject& parent) {
    const PopupParts parts = MakePopup<RemoveFriendPopup>(parent, "RemoveFriend", "friends.removequestion",
                                                          "friends.unfriend", DANGER, Icon::Delete);
    parts.confirm.Object().SetName("RemoveFriendUnfriendButton");
    auto& popup = *parts.root.GetComponent<RemoveFriendPopup>();
    popup._avatarImage = parts.avatar;
    popup._closeButton = &parts.close;
    popup._userName = parts.name;
    popup._unfriendButton = &parts.confirm;
    popup._cancelButton = &parts.cancel;
    return popup;
}

void RegisterFriendRowTemplates() {
    const auto add = [](const std::string& path, Template::Builder builder) {
        if (!Resources().Load<Template>(path)) RegisterTemplate(path, std::move(builder));
    };
    add(FRIEND_REQUEST_ROW_TEMPLATE, BuildRequestRow);
    add(FRIEND_ROW_TEMPLATE, BuildFriendRow);
    add(SEARCH_USER_ROW_TEMPLATE, BuildSearchRow);
}

}  // namespace KIVO::Core
