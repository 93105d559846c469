#pragma once

#include <string>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/tween/easing.h"

namespace KIVO::UI {
class Image;
class Label;
}  // namespace KIVO::UI
namespace KIVO::Catalog::RDS {
class RemoteDataService;
}

namespace KIVO::App {

class FavouriteItem;

/// The answer, true for remove, with the item asked about.
using ConfirmationWindowEvent = Event<bool, FavouriteItem&>;

/// The dialog that asks whether to take a favourite out, with the product's picture and name. It passes on only the
/// first answer of each showing, and hides itself after answering.
class ConfirmationWindow final : public Component {
public:
    static constexpr float PHONE_SCALE = 1.5f;  ///< its scale when open on a phone; 1 on a tablet

    // Scene values.
    Ref<UI::Image> productImage;
    Ref<UI::Label> questionText;
    /// Source of the product's name; the item's own name is used without one.
    Ref<Catalog::RDS::RemoteDataService> remoteDataService;
    bool tablet = false;
    float showDuration = 0.8f, hideDuration = 0.8f;  ///< seconds
    Ease showEaseFunction = Ease::InBack, hideEaseFunction = Ease::InBack;

    ConfirmationWindowEvent OnConfirm;

    /// The item to ask about; `fallbackName` names it while no data service does.
    void SetItem(FavouriteItem& item, const std::string& fallbackName = "");
    /// The yes and no buttons.
    void OnChoiceHandler(bool affirmative);
    void AnimateInOut(bool active);
    bool ChoiceMade() const { return choiceMade; }

protected:
    void OnEnable() override { choiceMade = false; }

private:
    void SetQuestion(const std::string& name);

    Ref<FavouriteItem> _item;
    std::string _locale;  ///< of the texts when the item was set
    bool choiceMade = false;
};

}  // namespace KIVO::App
