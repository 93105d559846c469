#include "app/screens/favourites/favourites_screen_controller.h"

#include <algorithm>

#include "app/data_manager.h"
#include "app/screens/favourites/favourites_text.h"
#include "app/screens/favourites/list_sort.h"
#include "app_support/connection_monitor.h"
#include "base/strings.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace KIVO::App {

namespace {

// The bubbles' colours go round the theme's bright ones, so that neighbours differ.
constexpr Color BUBBLE_COLORS[] = {UI::Theme::SECONDARY, UI::Theme::PURPLE, UI::Theme::SUCCESS, UI::Theme::PRIMARY,
                                   UI::Theme::DANGER};

struct SortHelp {
    std::string id;
    int order = 0;
};

}  // namespace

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
        grid.SetOffsets(JaggedGrid::SIDE_TO_ALTITUDE, static_cast<float>(grid.cellSize) * 1.1f);
        grid.shiftEvenColumns = true;
    }
}

void FavouritesScreenController::OnEnable() {
    std::vector<std::string> products;
    for (const ProductHeader& product : DataManager::Current().Favourites()) products.push_back(product.productNumber);
    grid.SetNumberOfElements(std::max(MIN_BUBBLES_COUNT, static_cast<int>(products.size())));
    ConnectionMonitor::Shared().OnConnectionDropped.Subscribe(this, [this] {
        if (removeArea) removeArea->AnimateInOut(false);
    });
    _followCentre = true;
    _autoScrolled = false;
    SizeContent();
    _appearing = StartRoutine(PlaceBubbles(std::move(products)));
}

void FavouritesScreenController::OnDisable() {
    // The routines end with the deactivation; the handles only tell it.
    _appearing.Stop();
    _contentUpdate.Stop();
    _goingBack.Stop();
    ConnectionMonitor::Shared().OnConnectionDropped.Unsubscribe(Owner(this));
    for (const Ref<Bubble>& bubble : _bubbles)
        if (bubble) Destroy(bubble->Object());
    _bubbles.clear();
    _selected = {};
    _asked = {};
    grid.RemoveElements();
    if (removeArea) {
        removeArea->Highlight(false);
        removeArea->AnimateInOut(false);
        removeArea->Object().SetActive(false);
    }
    if (confirmationWindow) confirmationWindow->SetActive(false);
}

Routine FavouritesScreenController::PlaceBubbles(std::vector<std::string> products) {
    // In the order the child left them: by recorded order, favourites without a record at their list position.
    std::vector<SortHelp> sorted;
    for (size_t p = 0; p < products.size(); ++p) {
        if (products[p].empty()) continue;
        sorted.push_back({products[p], JaggedGrid::StoredOrder(products[p]).value_or(static_cast<int>(p))});
    }
    SortList(sorted, [](const SortHelp& a, const SortHelp& b) { return a.order < b.order ? -1 : a.order > b.order; });
    std::vector<std::string> inOrder;
    for (const SortHelp& entry : sorted) inOrder.push_back(entry.id);
    grid.ReserveRecordedCells(inOrder);

    for (size_t i = 0; i < inOrder.size(); ++i) {
        co_await Seconds(BUBBLE_INTERVAL);
        std::string name;
        for (const ProductHeader& product : DataManager::Current().Favourites())
            if (product.productNumber == inOrder[i]) name = product.name;
        const JaggedGridElement& element = grid.AddElement(inOrder[i], static_cast<int>(i));
        Bubble& bubble = CreateBubble(inOrder[i], name, static_cast<int>(i));
        bubble.target = {padding + element.positionData.x, element.positionData.y};
        UI::RectOf(bubble.Object()).SetAnchoredPosition(bubble.target);
        // Sized with each bubble rather than once at the end, so that the view can keep the centre cell in the middle
        // from the first bubble on; on a phone it lies beyond the screen's right edge otherwise.
        SizeContent();
        FollowCentre();
    }
    SizeContent();
    _followCentre = false;
}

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
    const float centreX = padding + grid.PositionOf(GridPosition::FromCell(grid.columns, 0, grid.centerColumn)).x;
    const float scrollable = contentWidth - viewWidth;
    scroller->SetNormalizedPosition(
        {scrollable > 0 ? std::clamp((centreX - viewWidth / 2) / scrollable, 0.0f, 1.0f) : 0.0f, 1});
    _autoScroll = scroller->NormalizedPosition();
    _autoScrolled = true;
}

Bubble& FavouritesScreenController::CreateBubble(const std::string& productNumber, const std::string& name, int index) {
    using namespace UI::Theme;
    UI::Image& disc = ui::Panel(*bubbleHolder, "Bubble " + std::to_string(index),
                                BUBBLE_COLORS[static_cast<size_t>(index) % std::size(BUBBLE_COLORS)], bubbleSize / 2);
    SceneObject& object = disc.Object();
    ui::Place(object, {0, 1}, {0, 1}, Vec2(0.5f), {0, 0}, Vec2(bubbleSize));
    UI::Image& ring = ui::Panel(object, "Picture", SURFACE.WithAlpha(0.92f), bubbleSize * 0.3f, false);
    ring.raycastTarget = false;
    ui::Place(ring.Object(), {0.5f, 0.5f}, {0.5f, 0.5f}, Vec2(0.5f), {0, bubbleSize * 0.14f}, Vec2(bubbleSize * 0.6f));
    UI::Label& heart = ui::IconLabel(ring.Object(), "Icon", UI::Icon::Favorite, bubbleSize * 0.34f, disc.color);
    heart.raycastTarget = false;
    ui::Fill(heart.Object());
    UI::Label& label = ui::Text(object, "Name", name.empty() ? "N/A" : name, "Label");
    label.raycastTarget = false;
    label.options.color = ON_COLOR;
    label.options.horizontal = HorizontalAlign::Center;
    label.options.wrap = false;
    label.options.minFontSize = 24;
    ui::Place(label.Object(), {0, 0}, {1, 0}, {0.5f, 0}, {0, bubbleSize * 0.1f},
              {-bubbleSize * 0.2f, bubbleSize * 0.2f});

    Bubble& bubble = object.AddComponent<Bubble>();
    bubble.productNumber = productNumber;
    bubble.clicked.Subscribe(this, &FavouritesScreenController::OnBubbleClicked);
    bubble.beganDrag.Subscribe(this, &FavouritesScreenController::OnBubbleBeganDrag);
    bubble.endedDrag.Subscribe(this, &FavouritesScreenController::OnBubbleEndedDrag);
    bubble.droppedOn.Subscribe(this, &FavouritesScreenController::OnBubbleDropped);
    object.GetTransform().SetLocalScale(Vec3(0.01f));
    ScaleTo(bubble, normalScale, 0.25f);
    _bubbles.push_back(Ref(bubble));
    return bubble;
}

void FavouritesScreenController::ScaleTo(Bubble& bubble, float scale, float seconds) {
    Transform& transform = bubble.Object().GetTransform();
    KillTweensOf(Owner(transform));
    Tweens::Scale(transform, scale, seconds).SetEase(Ease::OutBack);
}

void FavouritesScreenController::OnBubbleClicked(Bubble& bubble) {
    if (confirmationWindow && confirmationWindow->ActiveSelf()) return;
    if (_selected.Get() == &bubble) {
        DeselectItems();
        return;
    }
    const bool wasSelected = static_cast<bool>(_selected);
    _selected = Ref(bubble);
    for (const Ref<Bubble>& other : _bubbles) {
        if (!other) continue;
        if (other.Get() == &bubble) {
            ScaleTo(*other, selectScale, 0.5f);
            other->Object().GetTransform().SetAsLastSibling();
        } else {
            // Already small ones give a little nod, so the change of choice shows.
            ScaleTo(*other, unselectScale + (wasSelected ? 0.03f : 0.0f), 0.25f);
        }
    }
    if (removeArea) removeArea->AnimateInOut(true);
    if (trashButton) trashButton->SetActive(true);
}

void FavouritesScreenController::DeselectItems() {
    _selected = {};
    for (const Ref<Bubble>& bubble : _bubbles)
        if (bubble) ScaleTo(*bubble, normalScale, 0.25f);
    if (removeArea) removeArea->AnimateInOut(false);
    if (trashButton) trashButton->SetActive(false);
}

void FavouritesScreenController::OnBubbleBeganDrag(Bubble& bubble) {
    if (!Bubble::IsMoving() && _selected.Get() != &bubble) DeselectItems();
    if (removeArea) removeArea->AnimateInOut(true);
}

void FavouritesScreenController::OnBubbleEndedDrag(Bubble&) {
    if (removeArea && !_asked) removeArea->AnimateInOut(false);
    if (!_asked) _contentUpdate = StartRoutine(UpdateContentWhenStill());
}

void FavouritesScreenController::OnBubbleDropped(Bubble& receiving, Bubble& dragged) {
    grid.Swap(receiving.productNumber, dragged.productNumber);
    const JaggedGridElement* r = grid.Find(receiving.productNumber);
    const JaggedGridElement* d = grid.Find(dragged.productNumber);
    if (r == nullptr || d == nullptr) return;
    receiving.target = {padding + r->positionData.x, r->positionData.y};
    dragged.target = {padding + d->positionData.x, d->positionData.y};
    receiving.GoToPosition();  // the dragged one glides to its new cell when its drag ends
    receiving.Object().GetTransform().SetAsLastSibling();
    dragged.Object().GetTransform().SetAsLastSibling();
}

void FavouritesScreenController::OnTrashBinClicked() {
    if (_selected) OnBubbleDroppedOverRemoveArea(*_selected);
}

void FavouritesScreenController::OnBubbleDroppedOverRemoveArea(Bubble& bubble) {
    if (_asked) return;
    bubble.pauseReturn = true;
    bubble.Object().SetActive(false);
    _asked = Ref(bubble);
    std::string name;
    for (const ProductHeader& product : DataManager::Current().Favourites())
        if (product.productNumber == bubble.productNumber) name = product.name;
    if (questionText)
        questionText->SetText(ReplaceAll(FavouritesText("FavoriteScreen/RemoveConfirmation"), "{0}",
                                         name.empty() ? bubble.productNumber : name));
    ShowDialog(true);
    if (removeArea) removeArea->Highlight(true);
}

void FavouritesScreenController::ShowDialog(bool show) {
    if (!confirmationWindow) return;
    SceneObject& card = *confirmationWindow->FindDescendant("Card");
    Transform& transform = card.GetTransform();
    KillTweensOf(Owner(transform));
    if (show) {
        _answered = false;
        confirmationWindow->SetActive(true);
        transform.SetLocalScale(Vec3(0));
        Tweens::Scale(transform, 1.0f, 0.8f).SetEase(Ease::OutBack);
    } else {
        confirmationWindow->SetActive(false);
    }
}

void FavouritesScreenController::OnUserChoice(bool remove) {
    if (_answered) return;
    _answered = true;
    ShowDialog(false);
    Bubble* bubble = _asked.Get();
    _asked = {};
    if (removeArea) {
        removeArea->Highlight(false);
        removeArea->AnimateInOut(false);
    }
    if (bubble == nullptr) return;
    if (remove) {
        const std::string number = bubble->productNumber;
        if (const auto moved = grid.RemoveElement(number)) {
            for (const Ref<Bubble>& other : _bubbles) {
                if (!other || other->productNumber != moved->productNumber) continue;
                other->target = {padding + moved->positionData.x, moved->positionData.y};
                other->GoToPosition();
                other->Object().GetTransform().SetAsLastSibling();
            }
        }
        std::erase_if(_bubbles, [bubble](const Ref<Bubble>& b) { return !b || b.Get() == bubble; });
        Destroy(bubble->Object());
        DataManager::Current().RemoveFavourite(number);
        _contentUpdate.Stop();
        _contentUpdate = StartRoutine(UpdateContentWhenStill());
        if (DataManager::Current().Favourites().empty()) _goingBack = StartRoutine(GoBackLater());
    } else {
        bubble->pauseReturn = false;
        bubble->Object().SetActive(true);
        bubble->GoToPosition();
    }
    DeselectItems();
}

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

void FavouritesScreenController::OnCloseButtonPressed() {
    _contentUpdate.Stop();
    _goingBack.Stop();
    stateManager->Back();
}

void FavouritesScreenController::OnApplicationPause(bool paused) {
    if (!paused) DeselectItems();
}

void FavouritesScreenController::SizeContent() {
    if (!contentEncapsulator) return;
    contentEncapsulator->UpdateValues();
    UI::RebuildLayout(UI::RectOf(*bubbleHolder));  // now, so that the scroll view knows the new size in this frame
}

}  // namespace KIVO::App
