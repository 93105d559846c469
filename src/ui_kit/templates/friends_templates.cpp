#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/shape_sheet.h"
#include "ui_kit/kit_text.h"
#include "ui_kit/templates/kit_pieces.h"
#include "ui_kit/templates/window_templates.h"
#include "ui_kit/windows/add_friend_popup.h"
#include "ui_kit/windows/friend_request_element.h"
#include "ui_kit/windows/friends_fragment.h"
#include "ui_kit/windows/search_user_element.h"
#include "ui_kit/windows/user_row.h"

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
PersonRow MakePersonRow(SceneObject& root) {
    auto& card = root.AddComponent<UI::Image>();
    card.color = SURFACE;
    card.sprite = UI::ShapeSheet::Current().rounded;
    card.type = UI::Image::Type::Sliced;
    card.borderScale = UI::RoundedBorderScale(CORNER);
    auto& size = root.AddComponent<UI::LayoutElement>();
    size.preferredHeight = size.minHeight = ROW_HEIGHT;
    UI::RectOf(root).sizeDelta.y = ROW_HEIGHT;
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
    const PersonRow person = MakePersonRow(root);
    auto& element = root.AddComponent<FriendRequestElement>();
    element._avatarImage = person.picture;
    element._name = person.name;
    element._yesButton = RowButton(root, "YesButton", Icon::Check, SUCCESS);
    element._noButton = RowButton(root, "NoButton", Icon::Close, DANGER);
}

void BuildUserRow(SceneObject& root) {
    const PersonRow person = MakePersonRow(root);
    auto& row = root.AddComponent<UserRow>();
    row._avatarImage = person.picture;
    row._name = person.name;
}

void BuildSearchRow(SceneObject& root) {
    BuildUserRow(root);
    auto& add = root.AddComponent<SearchUserElement>();
    add._row = root.GetComponent<UserRow>();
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

AddFriendPopup& BuildAddFriendPopup(SceneObject& parent) {
    SceneObject& root = parent.CreateChild("AddFriendPopup");
    ui::Fill(root);
    root.AddComponent<UI::Image>().color = DIM;  // the window below takes no taps
    auto& popup = root.AddComponent<AddFriendPopup>();
    UI::Image& card = ui::Panel(root, "AddFriendCard", SURFACE, CORNER * 1.5f);
    ui::Place(card.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {900, 0});
    auto& column = card.Object().AddComponent<UI::VerticalLayoutGroup>();
    column.padding = {PADDING * 1.5f, PADDING * 1.5f, PADDING * 1.5f, PADDING * 1.5f};
    column.spacing = SPACING;
    column.childAlignment = {0.5f, 0};
    column.childForceExpandWidth = true;
    card.Object().AddComponent<UI::ContentSizeFitter>().verticalFit = UI::ContentSizeFitter::Fit::PreferredSize;

    SceneObject& top = card.Object().CreateChild("Top");
    UI::RectOf(top);
    top.AddComponent<UI::LayoutElement>().preferredHeight = 200;
    UI::Image& frame = ui::Panel(top, "AvatarFrame", TRACK, 100, false);
    ui::Place(frame.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, Vec2(200));
    SceneObject& avatar = frame.Object().CreateChild("AvatarImage");
    ui::Fill(avatar, 10);
    popup._avatarImage = avatar.AddComponent<UI::Image>();
    popup._avatarImage->preserveAspect = true;
    popup._avatarImage->raycastTarget = false;
    const ui::ButtonPiece close = ui::IconButton(top, "AddFriendCloseButton", Icon::Close, DANGER);
    ui::Place(close.Object(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, Vec2(ICON_BUTTON * 0.75f));
    KitPieces::AddGlow(close.Button(), ICON_BUTTON * 0.375f);
    popup._closeButton = &close.Button();

    UI::Label& name = ui::Text(card.Object(), "AddFriendName", "", "H3");
    name.options.horizontal = HorizontalAlign::Center;
    name.options.richText = false;
    popup._userName = name;
    UI::Label& question = ui::Text(card.Object(), "AddFriendQuestion", "", "Body");
    question.options.horizontal = HorizontalAlign::Center;
    question.options.color = TEXT_MUTED;
    question.Object().AddComponent<KitText>("friends.addquestion");
    for (const auto& [field, name, term, color, icon] :
         {std::tuple{&popup._sendButton, "AddFriendSendButton", "friends.send", SUCCESS, Icon::Add},
          std::tuple{&popup._cancelButton, "AddFriendCancelButton", "friends.cancel", SECONDARY, Icon::Close}}) {
        const ui::ButtonPiece piece = ui::TextButton(card.Object(), name, "", color, icon);
        piece.Object().FindDescendant("Label")->AddComponent<KitText>(term);
        *field = &piece.Button();
    }
    root.SetActive(false);
    return popup;
}

void RegisterFriendRowTemplates() {
    const auto add = [](const std::string& path, Template::Builder builder) {
        if (!Resources().Load<Template>(path)) RegisterTemplate(path, std::move(builder));
    };
    add(FRIEND_REQUEST_ROW_TEMPLATE, BuildRequestRow);
    add(FRIEND_ROW_TEMPLATE, BuildUserRow);
    add(SEARCH_USER_ROW_TEMPLATE, BuildSearchRow);
}

}  // namespace KIVO::Core
