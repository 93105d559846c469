#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/favourites/bubble.h"
#include "app/screens/favourites/content_encapsulator.h"
#include "app/screens/favourites/jagged_grid.h"
#include "app/screens/favourites/remove_area.h"
#include "app/state_manager.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Label;
class ScrollRect;
}  // namespace KIVO::UI
namespace KIVO::Animation {
class AnimationSystem;
class ARCamera;
class Riser;
class TrackingManager;
class Zoomer;
}  // namespace KIVO::Animation
namespace KIVO::Catalog::RDS {
class RemoteDataService;
}

namespace KIVO::App {

class BubbleDisplay;
class ConfirmationWindow;
class FavouriteItem;

/// The favourites as bubbles on a sideways scrolling area, laid out by the jagged grid from the centre outwards in the
/// order the child left them. A tap selects a bubble (it grows, the others shrink); dragging one onto another swaps
/// their places; dropping one on the remove area (or the trash button while one is selected) asks before removing it;
/// a selected bubble whose product has an animation shows a play button that opens the full-screen view.
/// Every showing starts afresh from the stored cell records, and hiding leaves nothing running behind.
class FavouritesScreenController final : public Component {
public:
    static constexpr int minBubblesCount = 21;       ///< the grid always has at least this many cells
    static constexpr float BUBBLE_INTERVAL = 0.08f;  ///< seconds between bubbles appearing
    static constexpr float GO_BACK_DELAY = 0.7f;     ///< seconds after the last favourite is removed

    // Scene values.
    Ref<StateManager> stateManager;
    Ref<UI::ScrollRect> scroller;
    Ref<SceneObject> bubbleHolder;                 ///< the scrolling content
    Ref<ContentEncapsulator> contentEncapsulator;  ///< on `bubbleHolder`
    Ref<RemoveArea> removeArea;
    Ref<SceneObject> trashButton;
    Ref<ConfirmationWindow> confirmationWindow;
    Ref<SceneObject> darkener;  ///< dims the screen behind the dialog
    Ref<BubbleDisplay> bubbleDisplay;
    /// Tells which products have an animation; found in the scene at wake-up when not given. Without one no bubble
    /// shows a play button.
    Ref<Animation::AnimationSystem> animationSystem;
    /// The 3D view's camera pose keeper, the AR tracking state and the viewer's pinch and lift; the scene's, when not
    /// given, and each may be absent.
    Ref<Animation::ARCamera> arCamera;
    Ref<Animation::TrackingManager> trackingManager;
    Ref<Animation::Zoomer> zoomer;
    Ref<Animation::Riser> riser;
    /// Source of the bubbles' names and pictures; the scene's, when not given.
    Ref<Catalog::RDS::RemoteDataService> remoteDataService;
    /// Makes one bubble, with its `FavouriteItem`, under the given parent.
    std::function<Bubble&(SceneObject& parent)> bubble;
    /// The bubbles' colours, in turn, so that neighbours differ.
    std::vector<Color> bubbleColors{Color::White()};
    bool tablet = false;
    float normalScale = 0.9f, selectScale = 1.2f, unselectScale = 0.77f;
    /// The bubbles' scales on a phone, where the screen is smaller than a tablet's.
    float phoneBubbleNormalScale = 1.6f, phoneBubbleSelectScale = 2, phoneBubbleUnselectScale = 1.4f;
    float padding = 120;  ///< content units before the first cell, at least

    JaggedGrid grid;

    void OnTrashBinClicked();
    void OnBubbleDroppedOverRemoveArea(Bubble& bubble);
    /// The dialog's answer (which passes on only its first one) about the item it asked about.
    void OnUserChoice(bool remove, FavouriteItem& item);
    void OnCloseButtonPressed();
    /// A sweep of the content: a selected bubble goes back to normal.
    void OnContentDragged() {
        if (selectedItem) DeselectItems();
    }
    /// A bubble's play button: the full-screen view of its product.
    void PlayClickedHandler(Bubble& bubble);

    /// The bubbles now on the screen, placed or still appearing.
    const std::vector<Ref<Bubble>>& Bubbles() const { return _bubbles; }
    Bubble* Selected() const { return selectedItem.Get(); }
    bool Appearing() const { return _appearing.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    Routine PlaceBubbles(std::vector<std::string> products);
    Routine UpdateContentWhenStill();
    Routine GoBackLater();
    Bubble& CreateBubble(const std::string& productNumber, const std::string& name, int index);
    void OnBubbleClicked(Bubble& bubble);
    void OnBubbleBeganDrag(Bubble& bubble);
    void OnBubbleEndedDrag(Bubble& bubble);
    void OnBubbleDropped(Bubble& receiving, Bubble& dragged);
    void OnItemSelected(FavouriteItem& item);
    void OnItemDeselected(FavouriteItem& item);
    void DeselectItems();
    void SizeContent();
    /// While the bubbles appear, keeps the centre cell in the middle of the view until the child scrolls.
    void FollowCentre();
    bool DisplayVisible() const;
    /// Pauses (false) or resumes the drawing of the device camera's picture, which the screen covers.
    void EnableARCamera(bool enable);
    Routine PauseARCameraAtEndOfFrame();
    void EnableGestures(bool enable);

    std::vector<Ref<Bubble>> _bubbles;
    Ref<Bubble> selectedItem;
    Ref<Bubble> _asked;  ///< the bubble the dialog asks about
    bool _followCentre = false, _autoScrolled = false;
    float _leftPadding = 120;  ///< `padding`, or more where the view is wider than the bubbles reach
    Vec2 _autoScroll{0};
    std::optional<std::pair<Vec3, Quat>> _cameraPose;  ///< the 3D camera's pose when the screen was shown
    RoutineHandle _appearing, nextFrameUpdateContentEncapsulatorReference, delayedGoBackReference;
};

}  // namespace KIVO::App
