#pragma once

#include <optional>

#include "app/data_manager.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Label;
}

namespace KIVO::App {

/// The heart on the product screen: a tap likes the product shown, or unlikes it. A like shows the liked-product
/// banner for a moment and lets a heart rise from the button; an unlike while it rises stops it.
class LikeButton final : public Component {
public:
    static constexpr float BANNER_SECONDS = 2.5f;
    static constexpr float RISE_SECONDS = 0.9f;
    static constexpr float RISE_HEIGHT = 420;  ///< canvas units

    Ref<UI::Label> heart;     ///< the icon on the button
    Ref<SceneObject> banner;  ///< "Added to your favourites"
    Ref<SceneObject> flyingHeart;

    /// The product that a tap likes; an empty number makes the button inert.
    void SetProduct(ProductHeader product);
    void OnFavouriteButtonPressed();
    bool IsLiked() const;
    /// While the model is not on screen yet, the heart shows the product's state but takes no tap.
    void SetAcceptsTaps(bool accepts) { _acceptsTaps = accepts; }
    bool AcceptsTaps() const { return _acceptsTaps; }

protected:
    void OnDisable() override;

private:
    void ShowState();
    Routine ShowBanner();
    Routine Rise();
    void ResetHeart();

    ProductHeader _product;
    RoutineHandle _banner, _rise;
    std::optional<Vec2> _heartRest;  ///< canvas units
    bool _acceptsTaps = false;
};

}  // namespace KIVO::App
