#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/friends/friends_models.h"
#include "core/utilities/object_pool.h"
#include "engine/math.h"
#include "ui_kit/ui_stackable_element.h"

namespace KIVO::FriendsList {
class IFriendsListService;
}
namespace KIVO::KIVOID {
class IKIVOIDService;
class IAvatarService;
}  // namespace KIVO::KIVOID
namespace KIVO::UI {
class Button;
class InputField;
class Label;
}  // namespace KIVO::UI

namespace KIVO::Core {

class AddFriendPopup;
class Brickloader;
class BrickloaderManager;
class CustomInputField;
class FriendElement;
class FriendRequestElement;
class RemoveFriendPopupBase;
class SearchUserElement;

/// The friends tab of the login window: the signed-in user's requests and friends, or the results of a search typed
/// into its field, each row with the person's picture.
class FriendsFragment final : public UiFragment {
public:
    static constexpr int FRIENDS_POOL_SIZE = 10;
    static constexpr size_t MIN_SEARCH_LENGTH = 4;
    static constexpr int SEARCH_CHARACTER_LIMIT = 15;

    void Init(UIManager& uIManager) override;
    void Open() override;
    void Close() override;
    void SetDefaultSearch(const std::string& searchString) { _defaultSearchString = searchString; }
    void GetFriends();
    void FriendshipAccepted(FriendRequestElement& element);
    void FriendshipRejected(FriendRequestElement& element);
    /// The handler of the friend rows' `OnDelete`: drops every row of that friend. The no-friends panel is left as
    /// it is.
    void RemoveUser(const FriendsList::FriendModel& model);
    void SearchUsers(const std::string& searchTerm);
    void SearchFieldSelected(const std::string& text);
    void SearchFieldDeselected(const std::string& text);
    void ClearSearch();
    void CancelSearch();

    const std::vector<Ref<FriendRequestElement>>& Requests() const { return _friendRequestElementList; }
    const std::vector<Ref<FriendElement>>& Friends() const { return _friendElementList; }
    const std::vector<Ref<SearchUserElement>>& SearchResults() const { return _searchUserElementList; }

    /// Set by the template.
    Ref<SceneObject> _content, _noFriendsPanel, _noResultsPanel;
    Ref<UI::InputField> _searchField;
    Ref<CustomInputField> _searchFieldSelect;
    /// The search icon, a glyph of the icon font, in one colour while searching and another at rest.
    Ref<UI::Label> _magnifyingGlassImage;
    Color _magnifyingGlassActive = Color::White(), _magnifyingGlassInactive = Color::White();
    Ref<UI::Label> _placeholderText;
    Ref<UI::Button> _searchFieldClearButton, _cancelButton;
    /// Text colours of the field and its placeholder while editing, and at rest.
    Color _searchSelectedColor = Color::White(), _searchDeselectedColor = Color::White();
    Ref<AddFriendPopup> _addFriendPopup;
    Ref<RemoveFriendPopupBase> _removeFriendPopup;
    std::string _friendRequestTemplate, _friendTemplate, _searchUserTemplate;

protected:
    void Awake() override;

private:
    void EmptyView();
    void FillRequests(const FriendsList::FriendsListModel& page);
    void FillFriends(const FriendsList::FriendsListModel& page);
    void DisplaySearchResults(const std::vector<FriendsList::UserResultModel>& hits);
    FriendElement* AddFriendRow(const FriendsList::FriendModel& model);
    void SetSearchLook(bool searching, std::optional<Color> textColor);
    /// Asks for the pictures of `ids`; each lands on the row of `rows` that still shows that person.
    template <class Row>
    void FetchPictures(const std::vector<Ref<Row>>& rows, std::vector<std::string> ids);
    void HideLoader();

    std::optional<Utilities::ObjectPool<FriendRequestElement>> _friendRequestElementPool;
    std::optional<Utilities::ObjectPool<FriendElement>> _friendElementPool;
    std::optional<Utilities::ObjectPool<SearchUserElement>> _searchUserElementPool;
    std::vector<Ref<FriendRequestElement>> _friendRequestElementList;
    std::vector<Ref<FriendElement>> _friendElementList;
    std::vector<Ref<SearchUserElement>> _searchUserElementList;
    std::shared_ptr<FriendsList::IFriendsListService> _friendsListService;
    std::shared_ptr<KIVOID::IKIVOIDService> _kivoIDService;
    std::shared_ptr<KIVOID::IAvatarService> _avatarService;
    Ref<BrickloaderManager> _brickLoaderManager;
    Ref<Brickloader> _loadingScreen;
    std::string _defaultSearchString;
    /// Counts list loads and searches: a reply to one that a newer one overtook fills nothing.
    int _generation = 0;
    /// The list load whose indicator `_loadingScreen` is.
    int _loaderLoad = 0;
};

}  // namespace KIVO::Core
