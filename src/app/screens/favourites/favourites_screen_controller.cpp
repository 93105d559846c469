/*
 * Runs the favourites screen from showing to hiding. OnEnable sizes the grid and starts a routine
 * that adds the bubbles one at a time; OnDisable stops the routines, destroys the bubbles and
 * empties the grid. Cells and bubbles are tied by product number, so after a swap or a removal the
 * new cell position, shifted by the left padding, is copied into the bubble's target before it
 * glides there. A removal passes through the dialog: `_asked` holds the bubble in question until
 * OnUserChoice brings it back or deletes it.
 */
#include "app/screens/favourites/favourites_screen_controller.h"

#include <algorithm>

#include "animation/animation_system.h"
#include "animation/ar_components.h"
#include "animation/tracking_manager.h"
#include "animation/viewer_gestures.h"
#include "app/data_manager.h"
#include "app/screens/favourites/bubble_display.h"
#include "app/screens/favourites/confirmation_window.h"
#include "app/screens/favourites/favourite_item.h"
#include "app/screens/favourites/list_sort.h"
#include "app/screens/favourites/play_animation_button.h"
#include "app_support/audio_player.h"
#include "app_support/connection_monitor.h"
#include "base/strings.h"
#include "catalog_data/rds/remote_data_service.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "vision/ar/arvo_runtime.h"

namespace KIVO::App {

namespace {

struct SortHelp {
    std::string id;
    int order = 0;
};

}  // namespace

// Reads `tablet` to shape the grid, so that flag has to be set before this runs. References that
// were assigned beforehand are kept; the empty ones are looked up in the scene.
void FavouritesScreenController::Awake() {
    if (tablet) {
        grid.rows = 3;
        grid.SetDefaultOffsets();
        grid.shiftEvenColumns = false;
    } else {
        grid.rows = 1;
        grid.cellSize = 420;
        grid.centerColumn = 3;
        grid.centerRow = 0;
        // Gives 420 * 1.1 = 462. The screen layout uses the same numbers for the height of the
        // phone's bubble area, so a change of cell size or factor has to be made in both places.
        grid.SetOffsets(JaggedGrid::SIDE_TO_ALTITUDE, static_cast<float>(grid.cellSize) * 1.1f);
        grid.shiftEvenColumns = true;
    }
    if (!animationSystem)
        if (const auto found = FindComponents<Animation::AnimationSystem>(true); !found.empty())
            animationSystem = Ref(*found.front());
    // Takes the first component found, and only for an empty field. When the scene has none the
    // field stays empty, which is why every use of these four is guarded.
    const auto findIn = []<class T>(Ref<T>& field) {
        if (field) return;
        if (const auto found = FindComponents<T>(true); !found.empty()) field = Ref(*found.front());
    };
    findIn(arCamera);
    findIn(trackingManager);
    findIn(zoomer);
    findIn(riser);
    if (!remoteDataService)
        if (Catalog::RDS::RemoteDataService* service = Catalog::RDS::RemoteDataService::Instance())
            remoteDataService = Ref(*service);
    // The remove question names the product as the catalogue does now, whatever name the favourite was stored with.
    if (confirmationWindow && !confirmationWindow->remoteDataService)
        confirmationWindow->remoteDataService = remoteDataService;
}

void FavouritesScreenController::OnEnable() {
    std::vector<std::string> products;
    for (const ProductHeader& product : DataManager::Current().Favourites()) products.push_back(product.productNumber);
    // With 5 favourites the grid gets 21 cells, with 30 it gets 30. This has to come before
    // PlaceBubbles, which puts its elements into these cells.
    grid.SetNumberOfElements(std::max(minBubblesCount, static_cast<int>(products.size())));
    ConnectionMonitor::Shared().OnConnectionDropped.Subscribe(this, [this] {
        if (removeArea) removeArea->AnimateInOut(false);
    });
    if (arCamera) {
        // The free view's pose, for the full-screen view; the pose it had comes back when the screen is left, so that
        // a product screen in camera mode finds its camera where it left it.
        const Transform& camera = arCamera->Object().GetTransform();
        _cameraPose = {camera.Position(), camera.Rotation()};
        arCamera->UpdatePosition(false);
    }
    // Being a routine, it ends if the screen is hidden within the same frame, so the pause cannot
    // land after OnDisable has resumed the renderer.
    StartRoutine(PauseARCameraAtEndOfFrame());
    EnableGestures(true);
    // Both flags are reset before the routine starts. A stale `_autoScrolled` would make the first
    // FollowCentre compare the view with the previous showing's position and take the difference
    // for a scroll by the child.
    _followCentre = true;
    _autoScrolled = false;
    SizeContent();
    _appearing = StartRoutine(PlaceBubbles(std::move(products)));
}

void FavouritesScreenController::OnDisable() {
    EnableARCamera(true);
    if (arCamera && _cameraPose) {
        Transform& camera = arCamera->Object().GetTransform();
        camera.SetPosition(_cameraPose->first);
        camera.SetRotation(_cameraPose->second);
        _cameraPose.reset();
    }
    EnableGestures(false);
    // The routines end with the deactivation; the handles only tell it.
    _appearing.Stop();
    nextFrameUpdateContentEncapsulatorReference.Stop();
    delayedGoBackReference.Stop();
    ConnectionMonitor::Shared().OnConnectionDropped.Unsubscribe(Owner(this));
    for (const Ref<Bubble>& bubble : _bubbles)
        if (bubble) Destroy(bubble->Object());
    _bubbles.clear();
    // No selection or open question may carry over to the next showing, since a set `_asked`
    // blocks further removal questions.
    selectedItem = {};
    _asked = {};
    grid.RemoveElements();
    if (removeArea) {
        removeArea->Highlight(false);
        removeArea->AnimateInOut(false);
        removeArea->Object().SetActive(false);
    }
    if (confirmationWindow) confirmationWindow->Object().SetActive(false);
    if (darkener) darkener->SetActive(false);
}

// The list is taken by value because the routine suspends between bubbles, and a reference to
// OnEnable's local vector would dangle by then.
Routine FavouritesScreenController::PlaceBubbles(std::vector<std::string> products) {
    // In the order the child left them: by recorded order, favourites without a record at their list position.
    std::vector<SortHelp> sorted;
    for (size_t p = 0; p < products.size(); ++p) {
        if (products[p].empty()) continue;
        // The fallback counts skipped entries too: for "A", "", "B" without records, A gets 0 and
        // B gets 2. A fallback may equal another product's stored order.
        sorted.push_back({products[p], JaggedGrid::StoredOrder(products[p]).value_or(static_cast<int>(p))});
    }
    // The comparison yields -1, 0 or 1, and equal orders give 0, which leaves ties to SortList.
    SortList(sorted, [](const SortHelp& a, const SortHelp& b) { return a.order < b.order ? -1 : a.order > b.order; });
    std::vector<std::string> inOrder;
    for (const SortHelp& entry : sorted) inOrder.push_back(entry.id);
    grid.ReserveRecordedCells(inOrder);
    // The centre cell stands in the middle of the view from the first bubble on: where the view is wider than the
    // cells left of it, the bubbles move right; and the content reaches half a view beyond it, so that the view can
    // scroll it to the middle however few bubbles there are.
    const float centreCell =
        grid.PositionOf(GridPosition::GetGridPosition(grid.columns, 0, grid.centerColumn)).targetPosition.x;
    const float viewWidth = scroller ? UI::RectOf(scroller->Object()).Size().x : 0;
    // For a view 1000 wide with the centre cell at 300, this is max(120, 500 - 300) = 200, so the
    // cell stands at 500, and the minimum width is 200 + 300 + 500 = 1000. With the cell at 900
    // the padding stays 120 and the width is 1520: scrolling by the spare 520 brings the cell, at
    // 1020, to the middle.
    _leftPadding = std::max(padding, viewWidth / 2 - centreCell);
    if (contentEncapsulator) contentEncapsulator->minimumWidth = _leftPadding + centreCell + viewWidth / 2;

    for (size_t i = 0; i < inOrder.size(); ++i) {
        co_await Seconds(BUBBLE_INTERVAL);
        std::string name;
        // Looked up after the wait, hence in the current list. A product that has left it
        // meanwhile still gets its bubble, with an empty name.
        for (const ProductHeader& product : DataManager::Current().Favourites())
            if (product.productNumber == inOrder[i]) name = product.name;
        const JaggedGridElement& element = grid.AddElement(inOrder[i], static_cast<int>(i));
        Bubble& bubble = CreateBubble(inOrder[i], name, static_cast<int>(i));
        // Grid positions know nothing of the left padding. OnBubbleDropped and OnUserChoice add it
        // in the same way, and the three must agree or bubbles would shift sideways when they
        // move.
        bubble.target = {_leftPadding + element.positionData.targetPosition.x, element.positionData.targetPosition.y};
        UI::RectOf(bubble.Object()).SetAnchoredPosition(bubble.target);
        // Sized with each bubble rather than once at the end, so that the view can keep the centre cell in the middle
        // from the first bubble on; on a phone it lies beyond the screen's right edge otherwise.
        SizeContent();
        // Has to follow SizeContent, as it works from the content's current width.
        FollowCentre();
    }
    SizeContent();
    _followCentre = false;
}

// Stops for the rest of the showing as soon as the view is dragged or is no longer where the
// previous call left it.
void FavouritesScreenController::FollowCentre() {
    if (!scroller || !_followCentre) return;
    // A child who scrolls while the bubbles appear keeps the view where it was put.
    if (_autoScrolled &&
        (scroller->IsDragging() || glm::distance(scroller->NormalizedPosition(), _autoScroll) > 0.001f)) {
        _followCentre = false;
        return;
    }
    const float viewWidth = UI::RectOf(scroller->Object()).Size().x;
    const float contentWidth = UI::RectOf(*bubbleHolder).Size().x;
    const float centreX =
        _leftPadding +
        grid.PositionOf(GridPosition::GetGridPosition(grid.columns, 0, grid.centerColumn)).targetPosition.x;
    const float scrollable = contentWidth - viewWidth;
    // With content 2000 wide, a view of 1000 and the centre at 1200, the position is (1200 - 500)
    // / 1000 = 0.7. Content no wider than the view gives 0, which also avoids a division by zero.
    scroller->SetNormalizedPosition(
        {scrollable > 0 ? std::clamp((centreX - viewWidth / 2) / scrollable, 0.0f, 1.0f) : 0.0f, 1});
    // Read back rather than computed, so that an adjustment made by the scroll view itself is not
    // mistaken for the child's scrolling in the next call.
    _autoScroll = scroller->NormalizedPosition();
    _autoScrolled = true;
}

// Needs `bubbleHolder` and the `bubble` factory to be set. The index sets the object's name and
// its colour, which repeats: with five colours, index 7 takes the one at 2. The colour list must
// not be empty, since its size is the divisor.
Bubble& FavouritesScreenController::CreateBubble(const std::string& productNumber, const std::string& name, int index) {
    Bubble& made = bubble(*bubbleHolder);
    SceneObject& object = made.Object();
    object.SetName("Bubble " + std::to_string(index));
    if (auto* disc = object.GetComponent<UI::Image>())
        disc->color = bubbleColors[static_cast<size_t>(index) % bubbleColors.size()];
    // Anchored to the content's top left corner with the pivot in the middle, so a target is the
    // bubble's centre measured from that corner. The size the factory gave it is kept.
    ui::Place(object, {0, 1}, {0, 1}, Vec2(0.5f), {0, 0}, UI::RectOf(object).sizeDelta);
    made.productNumber = productNumber;
    made.clicked.Subscribe(this, &FavouritesScreenController::OnBubbleClicked);
    made.bubbleBeginDragEvent.Subscribe(this, &FavouritesScreenController::OnBubbleBeganDrag);
    made.bubbleEndDragEvent.Subscribe(this, &FavouritesScreenController::OnBubbleEndedDrag);
    made.bubbleDropDragEvent.Subscribe(this, &FavouritesScreenController::OnBubbleDropped);
    made.bubblePlayAnimationEvent.Subscribe(this, &FavouritesScreenController::PlayClickedHandler);
    if (auto* item = object.GetComponent<FavouriteItem>()) {
        item->SetScales(normalScale, selectScale, unselectScale);
        item->OnItemSelected.Subscribe(this, &FavouritesScreenController::OnItemSelected);
        item->OnItemDeselected.Subscribe(this, &FavouritesScreenController::OnItemDeselected);
        item->SetProductDetails(productNumber, remoteDataService, name);
    }
    object.GetTransform().SetLocalScale(Vec3(0.01f));  // it grows to its normal size in its first frame
    _bubbles.push_back(Ref(made));
    return made;
}

// Taps are ignored while the dialog has the screen dimmed. Otherwise the item does the selecting,
// and its event leads to OnItemSelected.
void FavouritesScreenController::OnBubbleClicked(Bubble& tapped) {
    if (darkener && darkener->ActiveSelf()) return;
    if (auto* item = tapped.Object().GetComponent<FavouriteItem>()) item->OnSelect();
}

void FavouritesScreenController::OnItemSelected(FavouriteItem& item) {
    Bubble* selected = item.Object().GetComponent<Bubble>();
    if (selected == nullptr) return;
    selectedItem = Ref(*selected);
    // The last sibling is drawn on top, so the grown bubble is not covered by its neighbours.
    selected->Object().GetTransform().SetAsLastSibling();
    if (selected->playAnimationButton && animationSystem &&
        animationSystem->IsAnimationAvailable(selected->productNumber))
        selected->playAnimationButton->Show();
    if (removeArea) removeArea->AnimateInOut(true);
    if (trashButton) trashButton->SetActive(true);
}

void FavouritesScreenController::OnItemDeselected(FavouriteItem& item) {
    selectedItem = {};
    if (Bubble* deselected = item.Object().GetComponent<Bubble>(); deselected && deselected->playAnimationButton)
        deselected->playAnimationButton->Hide();
    if (removeArea) removeArea->AnimateInOut(false);
    if (trashButton) trashButton->SetActive(false);
}

// Works just as well with nothing selected, so callers need not check first. It hides the play
// button of every bubble, not only of the selected one.
void FavouritesScreenController::DeselectItems() {
    selectedItem = {};
    for (const Ref<Bubble>& each : _bubbles)
        if (each && each->playAnimationButton) each->playAnimationButton->Hide();
    FavouriteItem::DeselectItems();
    if (removeArea) removeArea->AnimateInOut(false);
    if (trashButton) trashButton->SetActive(false);
}

void FavouritesScreenController::OnBubbleBeganDrag(Bubble& dragged) {
    if (!Bubble::IsMoving()) DeselectItems();
    if (dragged.playAnimationButton) dragged.playAnimationButton->Hide();
    // Comes after DeselectItems, which slides the remove area out; in the other order the area
    // would leave just as the drag needs it.
    if (removeArea) removeArea->AnimateInOut(true);
}

// While a question is pending the remove area stays and the content keeps its size; OnUserChoice
// then slides the area out.
void FavouritesScreenController::OnBubbleEndedDrag(Bubble&) {
    if (removeArea && !_asked) removeArea->AnimateInOut(false);
    if (!_asked) nextFrameUpdateContentEncapsulatorReference = StartRoutine(UpdateContentWhenStill());
}

// The grid swaps first and the targets are read back from it. If either product has no cell, both
// bubbles keep their old targets.
void FavouritesScreenController::OnBubbleDropped(Bubble& receiving, Bubble& dragged) {
    grid.Swap(receiving.productNumber, dragged.productNumber);
    const JaggedGridElement* r = grid.Find(receiving.productNumber);
    const JaggedGridElement* d = grid.Find(dragged.productNumber);
    if (r == nullptr || d == nullptr) return;
    receiving.target = {_leftPadding + r->positionData.targetPosition.x, r->positionData.targetPosition.y};
    dragged.target = {_leftPadding + d->positionData.targetPosition.x, d->positionData.targetPosition.y};
    receiving.GoToPosition();  // the dragged one glides to its new cell when its drag ends
    receiving.Object().GetTransform().SetAsLastSibling();
    dragged.Object().GetTransform().SetAsLastSibling();
}

void FavouritesScreenController::OnTrashBinClicked() {
    if (selectedItem) OnBubbleDroppedOverRemoveArea(*selectedItem);
}

// Reached from a drop on the remove area and from the trash button. One question is open at a
// time, and none starts under the full-screen view. The item and the dialog are checked before the
// bubble is hidden, since only the dialog's answer brings it back.
void FavouritesScreenController::OnBubbleDroppedOverRemoveArea(Bubble& bubble) {
    if (_asked || DisplayVisible()) return;
    auto* item = bubble.Object().GetComponent<FavouriteItem>();
    if (item == nullptr || !confirmationWindow) return;
    bubble.pauseReturn = true;  // its drag ends where it was let go
    bubble.Object().SetActive(false);
    _asked = Ref(bubble);
    std::string name;
    for (const ProductHeader& product : DataManager::Current().Favourites())
        if (product.productNumber == bubble.productNumber) name = product.name;
    confirmationWindow->SetItem(*item, name);
    confirmationWindow->AnimateInOut(true);
    if (darkener) darkener->SetActive(true);
    if (removeArea) removeArea->Highlight(true);
}

void FavouritesScreenController::OnUserChoice(bool remove, FavouriteItem& item) {
    Bubble* bubble = item.Object().GetComponent<Bubble>();
    if (_asked.Get() == bubble) _asked = {};
    if (removeArea) {
        removeArea->Highlight(false);
        removeArea->AnimateInOut(false);
    }
    if (darkener) darkener->SetActive(false);
    if (bubble == nullptr) return;
    if (remove) {
        if (AudioPlayer* player = AudioPlayer::Instance(); player && AudioResources::Instance())
            player->PlaySound(AudioResources::Instance()->soundRemoveItem);
        // Copied, because the number is still needed after the bubble has been destroyed.
        const std::string number = bubble->productNumber;
        // Removing an element may move another one to a new cell. The grid returns that one, and
        // only its bubble gets a new target and glides there.
        if (const auto moved = grid.RemoveElement(number)) {
            for (const Ref<Bubble>& other : _bubbles) {
                if (!other || other->productNumber != moved->productNumber) continue;
                other->target = {_leftPadding + moved->positionData.targetPosition.x,
                                 moved->positionData.targetPosition.y};
                other->GoToPosition();
                other->Object().GetTransform().SetAsLastSibling();
            }
        }
        // Taken out of the list before it is destroyed, so that UpdateContentWhenStill does not
        // wait on it. Empty references go at the same time.
        std::erase_if(_bubbles, [bubble](const Ref<Bubble>& b) { return !b || b.Get() == bubble; });
        Destroy(bubble->Object());
        DataManager::Current().RemoveFavourite(number);
        nextFrameUpdateContentEncapsulatorReference.Stop();
        nextFrameUpdateContentEncapsulatorReference = StartRoutine(UpdateContentWhenStill());
        if (DataManager::Current().Favourites().empty()) delayedGoBackReference = StartRoutine(GoBackLater());
    } else {
        // Undoes what the question did to the bubble, then sends it back to its target, which has
        // not changed.
        bubble->pauseReturn = false;
        bubble->Object().SetActive(true);
        bubble->GoToPosition();
    }
    DeselectItems();
}

// Resizes the content only once no bubble is gliding. With no bubbles left the condition holds at
// once.
Routine FavouritesScreenController::UpdateContentWhenStill() {
    co_await NextFrame();
    co_await Until([this] {
        return std::none_of(_bubbles.begin(), _bubbles.end(), [](const Ref<Bubble>& b) { return b && b->inMotion; });
    });
    SizeContent();
}

Routine FavouritesScreenController::GoBackLater() {
    co_await Seconds(GO_BACK_DELAY);
    stateManager->Back();
}

void FavouritesScreenController::PlayClickedHandler(Bubble& played) {
    if (DisplayVisible() || !bubbleDisplay) return;
    bubbleDisplay->Show(played.productNumber, played.Object().GetTransform().Position());
}

Routine FavouritesScreenController::PauseARCameraAtEndOfFrame() {
    co_await EndOfFrame();
    EnableARCamera(false);
}

// Does nothing until the AR runtime is initialised. The runtime's switch means paused, hence the
// negation.
void FavouritesScreenController::EnableARCamera(bool enable) {
    if (!trackingManager || !trackingManager->IsArvoInitialized()) return;
    Vision::ArvoRuntime::Instance().SetRendererPaused(!enable);
}

void FavouritesScreenController::EnableGestures(bool enable) {
    if (zoomer) zoomer->SetEnabled(enable);
    if (riser) riser->SetEnabled(enable);
}

bool FavouritesScreenController::DisplayVisible() const {
    return bubbleDisplay && bubbleDisplay->IsVisible();
}

void FavouritesScreenController::OnCloseButtonPressed() {
    if (bubbleDisplay && bubbleDisplay->CircleActive()) return;
    nextFrameUpdateContentEncapsulatorReference.Stop();
    // Closing within the 0.7 seconds after the last removal would otherwise go back twice, once
    // here and once from GoBackLater.
    delayedGoBackReference.Stop();
    stateManager->Back();
}

// Acts on the return to the app, not on leaving it, and leaves the selection alone while the
// full-screen view is open.
void FavouritesScreenController::OnApplicationPause(bool paused) {
    if (!paused && !DisplayVisible()) DeselectItems();
}

void FavouritesScreenController::SizeContent() {
    if (!contentEncapsulator) return;
    // The values are updated first, so that the rebuild already lays out with them.
    contentEncapsulator->UpdateValues();
    UI::RebuildLayout(UI::RectOf(*bubbleHolder));  // now, so that the scroll view knows the new size in this frame
}

}  // namespace KIVO::App
