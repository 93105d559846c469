#pragma once

#include <string>

#include "app/data_manager.h"
#include "engine/scene/component.h"
#include "engine/tween/curve.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"

namespace KIVO::UI {
class Button;
class Label;
}  // namespace KIVO::UI

namespace KIVO::App {

/// The heart on the product screen: a tap likes the product shown, or unlikes it, in the favourites store and in
/// analytics. A like plays a small celebration: a heart flies up from the button along a curve while the button's
/// fill shrinks away, then a banner with the product's name grows out sideways, stays a moment and shrinks back.
/// An unlike cuts the celebration short: a rising heart vanishes, an open banner closes at once.
///
/// `None` → (like) `HeartGoingUp` → (heart arrives) `ProductInfoShow` → (opened, stay over) `ProductInfoHide` →
/// (closed) `None`. A new like starts again at `HeartGoingUp` from any state. Every tween of the celebration carries
/// `TweenKey()`, so that a new like stops the last one's.
class LikeButton final : public Component {
public:
    enum class LikeAnimState { None = 0, HeartGoingUp = 1, ProductInfoShow = 2, ProductInfoHide = 3 };

    /// What the banner's width has beyond its text's: the heart icon and the margins. Canvas units.
    static constexpr float PRODUCT_INFO_EXTRA_WIDTH = 280;
    /// A name wider than this, less the extra width, wraps at it. Canvas units.
    static constexpr float PHONE_WRAP_WIDTH = 800;
    static constexpr float TABLET_WRAP_WIDTH = 1400;

    Ref<UI::Label> heart;  ///< the icon on the button, which shows whether the product is liked
    Ref<UI::Button> buttonFavouritesList;
    Ref<SceneObject> likeFill;  ///< drawn over the button during the celebration; its scale is animated
    Ref<SceneObject> heartAnimated;
    Ref<SceneObject> heartStartPos, heartFinishPos;
    /// Sideways offset of the flying heart over normalised time, in heights of the flight; 0 rises straight up.
    Curve likeAnimationCurve;
    Ease easing = Ease::InCirc;                      ///< of the heart's rise
    float LIKE_ANIMATION_DURATION = 0.5f;            ///< seconds of the rise and of the fill's shrinking
    float LIKED_PRODUCTINFO_ANIM_DURATION = 1;       ///< seconds the banner takes to open, and to close
    float LIKED_PRODUCTINFO_STAY_ANIM_DURATION = 1;  ///< seconds the banner stays open
    Ref<SceneObject> likedProductInfo;               ///< the banner; its width is animated, its height kept
    Ref<UI::Label> likedProductInfoText;
    std::string defaultProductInfoLikeText = "Liked!";  ///< while the product's name is not known

    /// The product that a tap likes; an empty number makes the button inert. An empty name means that the product's
    /// header has not come yet.
    void SetProduct(ProductHeader product);
    const ProductHeader& Product() const { return _product; }
    void OnFavouriteButtonPressed();
    bool IsLiked() const;
    /// While the model is not on screen yet, the heart shows the product's state but takes no tap.
    void SetAcceptsTaps(bool accepts) { _acceptsTaps = accepts; }
    bool AcceptsTaps() const { return _acceptsTaps; }

    LikeAnimState GetLikeAnimState() const { return likeAnimState; }
    /// The width the banner opens to, in canvas units.
    float LikedProductInfoWidth() const { return likedProductInfoWidth; }
    /// Where the banner is, as the product screen finds it on each showing: no celebration, no heart.
    void ResetLikeAnimation();

    void StartLikeAnimation();
    void StopLikeAnimation();
    void OnLikeAnimationUpdate();
    void StartHeartFillAnimation();
    void StartLikedProductInfoShowAnimation();
    void StartLikedProductInfoHideAnimationDelayed();
    void StartLikedProductInfoHideAnimation();
    void OnLikeAnimationCompleted();
    /// Puts the name (or the default text) without direction controls into the banner, wrapped at `wrapWidth` or
    /// on one line, and lays it out at once so that its bounds are current.
    void UpdateProductInfoText(bool useWordWrapping, float wrapWidth);
    void UpdateFavouritesListButton();
    void EnableFavouritesListButton(bool enable);
    void ShowAnimatedHeart(bool show);
    void ShowHeartFill(bool show);
    void ShowLikedProductInfo(bool show);
    /// The fill grows back over the button and the button shows the product as not liked. No control starts it.
    void StartUnlikeAnimation();
    void StartHeartEmptyAnimation();
    void OnUnlikeAnimationCompleted();

    /// The id of this button's tweens.
    TweenId TweenKey() const;

protected:
    void OnDisable() override;

private:
    void ShowState();
    /// The width of the banner text's laid-out lines, in canvas units.
    float TextBoundsWidth() const;

    ProductHeader _product;
    bool _acceptsTaps = false;
    /// Real time at which the rise began, in seconds.
    double likeAnimationStartTime = 0;
    LikeAnimState likeAnimState = LikeAnimState::None;
    float likedProductInfoWidth = 0;
    Vec3 heartPos{0};  ///< last world position given to the heart
};

/// The like button in the product screen's bottom bar, its fill, and the banner and flying heart over `screen`.
LikeButton& BuildLikeButton(SceneObject& screen, SceneObject& bar);

}  // namespace KIVO::App
