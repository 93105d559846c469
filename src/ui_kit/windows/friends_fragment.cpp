/*
 * Fills one content area either with pending requests and friends or with search hits, using rows
 * from three pools. GetFriends and SearchUsers each take a new `_generation`, and a reply adds
 * rows only while its number is still the latest, so late replies cannot mix with newer content.
 * EmptyView hides and forgets the old rows before new ones go in, and FetchPictures adds the faces
 * afterwards. Awake has to run before the other methods, as it creates the pools and picks up the
 * services.
 */
#include "ui_kit/windows/friends_fragment.h"

#include "base/log.h"
#include "community/account/avatar_service.h"
#include "community/account/kivoid_service.h"
#include "community/friends/friends_list_service.h"
#include "core/root/kivo_root.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "ui_kit/controls/brickloader.h"
#include "ui_kit/controls/custom_input_field.h"
#include "ui_kit/windows/add_friend_popup.h"
#include "ui_kit/windows/friend_element.h"
#include "ui_kit/windows/friend_request_element.h"
#include "ui_kit/windows/remove_friend_popup.h"
#include "ui_kit/windows/search_user_element.h"

namespace KIVO::Core {

void FriendsFragment::Awake() {
    // The three pools share this parent, so requests, friends and search hits appear in the same
    // place.
    Transform* content = &_content->GetTransform();
    _friendRequestElementPool.emplace(Resources().Load<Template>(_friendRequestTemplate), content, FRIENDS_POOL_SIZE);
    _friendElementPool.emplace(Resources().Load<Template>(_friendTemplate), content, FRIENDS_POOL_SIZE);
    _searchUserElementPool.emplace(Resources().Load<Template>(_searchUserTemplate), content, FRIENDS_POOL_SIZE);
    _searchField->characterLimit = SEARCH_CHARACTER_LIMIT;
    _searchField->onValueChanged.Subscribe(this, &FriendsFragment::SearchUsers);
    if (_searchFieldSelect) _searchFieldSelect->onSelect.Subscribe(this, &FriendsFragment::SearchFieldSelected);
    _searchField->onEndEdit.Subscribe(this, &FriendsFragment::SearchFieldDeselected);
    _searchFieldClearButton->onClick.Subscribe(this, &FriendsFragment::ClearSearch);
    _cancelButton->onClick.Subscribe(this, &FriendsFragment::CancelSearch);
    KivoRoot& root = *KivoRoot::Instance();
    _friendsListService = root.friendsListService;
    _kivoIDService = root.kivoidService;
    _avatarService = root.avatarService;
    _brickLoaderManager = root.brickloaderManager;
    // SearchUsers brings both buttons back once a term is long enough to be sent.
    _searchFieldClearButton->Object().SetActive(false);
    _cancelButton->Object().SetActive(false);
}

void FriendsFragment::Init(UIManager& uIManager) {
    UiFragment::Init(uIManager);
    // Both popups may be unset here, but AddFriendRow adds no row without the removal popup, and
    // DisplaySearchResults none without the add popup.
    if (_addFriendPopup) _addFriendPopup->SetContext(uIManager);
    if (_removeFriendPopup) _removeFriendPopup->SetContext(uIManager);
}

void FriendsFragment::Open() {
    UiFragment::Open();
    SetSearchLook(false, std::nullopt);
    if (_defaultSearchString.size() > MIN_SEARCH_LENGTH) {
        SetSearchLook(true, std::nullopt);
        // The field raises no change when it holds the preset already (it keeps its text while hidden), and then
        // the search is started here.
        const std::string before = _searchField->Text();
        _searchField->SetText(_defaultSearchString);
        if (_searchField->Text() == before) SearchUsers(_defaultSearchString);
    } else {
        GetFriends();
    }
}

void FriendsFragment::Close() {
    UiFragment::Close();
    // A preset serves one opening: the next Open lists the friends unless SetDefaultSearch is
    // called again.
    _defaultSearchString.clear();
}

void FriendsFragment::GetFriends() {
    // Taken before the sign-in check, so that even the early exit below makes replies to an older
    // load or search void.
    const int generation = ++_generation;
    if (!_kivoIDService || !_friendsListService || !_kivoIDService->IsAuthenticated()) {
        EmptyView();
        _noFriendsPanel->SetActive(true);
        return;
    }
    // `_loadingScreen` holds a single indicator, so an older load's one is taken down before it is
    // replaced.
    HideLoader();
    if (_brickLoaderManager) {
        _loadingScreen = _brickLoaderManager->BrickLoaderPool().GetFirstAvailable();
        if (_loadingScreen) _loadingScreen->Show(GetTransform());
    }
    // Kept apart from `_generation`: if load 3 shows the indicator and a search then raises
    // `_generation` to 4, load 3 still finds its own number here and hides the indicator, but
    // leaves the panels alone.
    _loaderLoad = generation;
    EmptyView();
    const Owner self(this);
    const auto current = [this, generation] { return generation == _generation; };
    // The two requests are handled separately, so when one fails it is logged and the other can
    // still fill its rows.
    const Promise<> pending = _friendsListService->GetPendingFriends()
                                  .Then(self,
                                        [this, current](const FriendsList::FriendsListModel& page) {
                                            if (current()) FillRequests(page);
                                        })
                                  .Catch(self, [](const std::exception& error) {
                                      Log::Error(std::string("Failed downloading pending... ") + error.what());
                                  });
    const Promise<> friends = _friendsListService->GetFriends()
                                  .Then(self,
                                        [this, current](const std::optional<FriendsList::FriendsListModel>& page) {
                                            if (current() && page) FillFriends(*page);
                                        })
                                  .Catch(self, [](const std::exception& error) {
                                      Log::Error(std::string("Failed downloading friends... ") + error.what());
                                  });
    All({pending, friends}).Finally(self, [this, generation, current] {
        // The indicator goes with the load that showed it, also when a search overtook the load; a newer load has
        // shown its own.
        if (_loaderLoad == generation) HideLoader();
        if (!current()) return;
        // A row in either list keeps the panel hidden, which is why this waits until both requests
        // are done.
        _noFriendsPanel->SetActive(_friendElementList.empty() && _friendRequestElementList.empty());
    });
}

void FriendsFragment::HideLoader() {
    if (_loadingScreen) _loadingScreen->Object().SetActive(false);
    _loadingScreen = nullptr;
}

void FriendsFragment::EmptyView() {
    const auto hide = [](const auto& rows) {
        for (const auto& row : rows) {
            if (row) row->Object().SetActive(false);
        }
    };
    // Hiding has to come before the lists are cleared, because they lead to the rows; a row left
    // active would stay on screen beside the new content.
    hide(_friendRequestElementList);
    hide(_friendElementList);
    hide(_searchUserElementList);
    _friendRequestElementList.clear();
    _friendElementList.clear();
    _searchUserElementList.clear();
    // A caller that wants one of these panels shows it after EmptyView; in the other order it
    // would be hidden again.
    _noFriendsPanel->SetActive(false);
    _noResultsPanel->SetActive(false);
}

void FriendsFragment::FillRequests(const FriendsList::FriendsListModel& page) {
    if (page.Items.empty()) return;
    _noFriendsPanel->SetActive(false);
    std::vector<std::string> ids;
    for (const FriendsList::FriendModel& item : page.Items) {
        FriendRequestElement* row = _friendRequestElementPool->GetFirstAvailable();
        if (!row) return;
        row->InitWithModel(item, *this);
        _friendRequestElementList.emplace_back(row);
        ids.push_back(item.UserId);
    }
    FetchPictures(_friendRequestElementList, std::move(ids));
}

void FriendsFragment::FillFriends(const FriendsList::FriendsListModel& page) {
    if (page.Items.empty()) return;
    _noFriendsPanel->SetActive(false);
    std::vector<std::string> ids;
    for (const FriendsList::FriendModel& item : page.Items) {
        // When no further row can be had, the ids collected so far still match the rows added, so
        // their pictures are fetched all the same.
        if (!AddFriendRow(item)) break;
        ids.push_back(item.UserId);
    }
    FetchPictures(_friendElementList, std::move(ids));
}

// Returns null, with the list untouched, when the pool has no row to give or there is no removal
// popup to pass on.
FriendElement* FriendsFragment::AddFriendRow(const FriendsList::FriendModel& model) {
    FriendElement* row = _friendElementPool->GetFirstAvailable();
    if (!row || !_removeFriendPopup) return nullptr;
    row->InitWithModel(model, *_removeFriendPopup);
    // A reused row may still hold the subscription from an earlier use; if it stayed, one removal
    // would call RemoveUser twice.
    row->OnDelete.Unsubscribe(Owner(this));
    row->OnDelete.Subscribe(this, &FriendsFragment::RemoveUser);
    _friendElementList.emplace_back(row);
    return row;
}

void FriendsFragment::RemoveUser(const FriendsList::FriendModel& model) {
    std::erase_if(_friendElementList, [&](const Ref<FriendElement>& row) {
        // A matching row is hidden in the same pass that erases it, since erasing alone would
        // leave it on screen. Empty references are passed over here and go with the next
        // EmptyView.
        if (!row || row->FriendModel().UserId != model.UserId) return false;
        row->Object().SetActive(false);
        return true;
    });
}

void FriendsFragment::SearchUsers(const std::string& searchTerm) {
    // Three characters such as "ann" leave the rows and any running request as they are, while
    // "anna" is sent.
    if (searchTerm.size() < MIN_SEARCH_LENGTH || !_friendsListService) return;
    _searchFieldClearButton->Object().SetActive(true);
    _cancelButton->Object().SetActive(true);
    // Each further term raises the number, so only the reply to the latest one is displayed, in
    // whatever order replies come. It also stops a running GetFriends from adding rows.
    const int generation = ++_generation;
    // The present rows stay until a reply arrives, and a failed search leaves them in place
    // without a message.
    _friendsListService->GetUserResults(searchTerm)
        .Then(Owner(this),
              [this, generation](const std::vector<FriendsList::UserResultModel>& hits) {
                  if (generation == _generation) DisplaySearchResults(hits);
              })
        .Catch(Owner(this), [](const std::exception&) {});
}

void FriendsFragment::DisplaySearchResults(const std::vector<FriendsList::UserResultModel>& hits) {
    EmptyView();
    if (hits.empty()) {
        _noResultsPanel->SetActive(true);
        return;
    }
    std::vector<std::string> ids;
    for (const FriendsList::UserResultModel& hit : hits) {
        SearchUserElement* row = _searchUserElementPool->GetFirstAvailable();
        if (!row || !_addFriendPopup) break;
        row->InitWithModel(hit, *_addFriendPopup);
        _searchUserElementList.emplace_back(row);
        ids.push_back(hit.PublicUserId);
    }
    FetchPictures(_searchUserElementList, std::move(ids));
}

// The icon follows `searching` on each call, whereas an empty `textColor` leaves the colours of
// the field and its placeholder unchanged.
void FriendsFragment::SetSearchLook(bool searching, std::optional<Color> textColor) {
    if (_magnifyingGlassImage) {
        _magnifyingGlassImage->options.color = searching ? _magnifyingGlassActive : _magnifyingGlassInactive;
    }
    if (!textColor) return;
    if (_searchField->textComponent) _searchField->textComponent->options.color = *textColor;
    if (_placeholderText) _placeholderText->options.color = *textColor;
}

void FriendsFragment::SearchFieldSelected(const std::string&) {
    SetSearchLook(true, _searchSelectedColor);
}

void FriendsFragment::SearchFieldDeselected(const std::string&) {
    SetSearchLook(false, _searchDeselectedColor);
}

void FriendsFragment::ClearSearch() {
    SetSearchLook(true, _searchSelectedColor);
    // Empty text is below MIN_SEARCH_LENGTH, so this starts no search and the rows on show remain.
    _searchField->SetText("");
    _searchFieldClearButton->Object().SetActive(false);
}

void FriendsFragment::CancelSearch() {
    SetSearchLook(false, std::nullopt);
    _searchField->SetText("");
    _searchFieldClearButton->Object().SetActive(false);
    _cancelButton->Object().SetActive(false);
    // This takes a new generation, so a search still under way can no longer replace the friends
    // being loaded.
    GetFriends();
}

namespace {
// These overloads let FetchPictures compare people whatever the row type. Each has to return the
// field that was collected into `ids` for that type, PublicUserId for search hits and UserId for
// the others, or the pictures would be turned away.
const std::string& IdOf(const FriendElement& row) {
    return row.FriendModel().UserId;
}
const std::string& IdOf(const SearchUserElement& row) {
    return row.UserResultModel().PublicUserId;
}
const std::string& IdOf(const FriendRequestElement& row) {
    return row.FriendModel().UserId;
}
}  // namespace

template <class Row>
void FriendsFragment::FetchPictures(const std::vector<Ref<Row>>& rows, std::vector<std::string> ids) {
    if (!_avatarService || ids.empty()) return;
    // The rows as they are now: a reused row that shows someone else by the time the pictures come keeps its own.
    std::vector<Ref<Row>> asked(rows.end() - static_cast<std::ptrdiff_t>(ids.size()), rows.end());
    // The callback keeps copies, because the lists may be cleared before the reply. It is read by
    // position: picture i belongs to `ids[i]` and `asked[i]`.
    _avatarService->FetchAvatarBatch(ids, AvatarImageType::Head)
        .Then(Owner(this),
              [asked, ids](const std::vector<std::shared_ptr<Texture>>& pictures) {
                  for (size_t i = 0; i < pictures.size() && i < asked.size(); ++i) {
                      Row* row = asked[i].Get();
                      // Passes over a row that is gone, hidden or showing someone else, and an id
                      // that has no picture.
                      if (!row || !row->Object().ActiveSelf() || IdOf(*row) != ids[i] || !pictures[i]) continue;
                      row->SetAvatar(Sprite::Create(pictures[i]));
                  }
              })
        .Catch(Owner(this), [](const std::exception&) {});
}

void FriendsFragment::FriendshipAccepted(FriendRequestElement& element) {
    const FriendsList::FriendModel model = element.FriendModel();
    // Accepting also takes the request off its list, which is all that this call does.
    FriendshipRejected(element);
    FriendElement* row = AddFriendRow(model);
    if (!_avatarService || !row) return;
    Ref<FriendElement> target = row;
    // One picture is fetched for the one new row, with the same checks as in FetchPictures, as the
    // row may be removed or reused before the reply.
    _avatarService->FetchAvatar(model.UserId, AvatarImageType::Head)
        .Then(Owner(this),
              [target, id = model.UserId](const std::shared_ptr<Texture>& picture) {
                  if (target && target->Object().ActiveSelf() && IdOf(*target) == id && picture) {
                      target->SetAvatar(Sprite::Create(picture));
                  }
              })
        .Catch(Owner(this), [](const std::exception&) {});
}

void FriendsFragment::FriendshipRejected(FriendRequestElement& element) {
    // Compared by address rather than by person, so exactly the answered row goes.
    std::erase_if(_friendRequestElementList,
                  [&](const Ref<FriendRequestElement>& row) { return row.Get() == &element; });
}

}  // namespace KIVO::Core
