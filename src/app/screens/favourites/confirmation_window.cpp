#include "app/screens/favourites/confirmation_window.h"

#include "app/localization/text_helpers.h"
#include "app/localized_text.h"
#include "app/screens/favourites/favourite_item.h"
#include "base/strings.h"
#include "catalog_data/rds/product_header.h"
#include "catalog_data/rds/remote_data_service.h"
#include "core/localization/localization_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace KIVO::App {
namespace {

/// The question with "{0}" in place of the name; the name alone in a scene without the in-house library.
std::string RemoveQuestion() {
    const Ref<Core::LocalizationManager>& localization = Core::LocalizationManager::Instance();
    return localization ? localization->GetText("FavoriteScreen/RemoveConfirmation") : "{0}";
}

}  // namespace

void ConfirmationWindow::SetItem(FavouriteItem& item, const std::string& fallbackName) {
    _locale = AppLocale();
    _item = Ref(item);
    if (productImage) {
        productImage->sprite = item.iconImage && item.HasPicture() ? item.iconImage->sprite : nullptr;
        productImage->Object().SetActive(productImage->sprite != nullptr);
    }
    SetQuestion(fallbackName.empty() ? item.GetProductId() : fallbackName);
    if (!remoteDataService) return;
    Ref<ConfirmationWindow> self(*this);
    const std::string number = item.GetProductId();
    remoteDataService->GetProductHeader(number, [self, number](const Catalog::RDS::ProductHeader* header) {
        // Also after the dialog closed: the label is filled for its next showing either way.
        if (self && header && header->name && !header->name->empty()) self->SetQuestion(*header->name);
    });
}

void ConfirmationWindow::SetQuestion(const std::string& name) {
    if (!questionText) return;
    // The name is the catalogue's text: drawn as it stands, whatever tags it holds, but without the direction marks
    // it carries, which would turn it about inside the question.
    const std::string shown = EscapeRichText(TextHelpers::StripDirectionalCharacters(name));
    questionText->SetText(ReplaceAll(RemoveQuestion(), "{0}", shown));
    // In Arabic and Hebrew the question reads from the right, with the product's Latin name in reading order.
    TextHelpers::BidirectionalText(_locale, *questionText);
}

void ConfirmationWindow::OnChoiceHandler(bool affirmative) {
    if (choiceMade) return;  // a second tap during the hide tween says nothing
    choiceMade = true;
    if (_item) OnConfirm.Raise(affirmative, *_item);
    AnimateInOut(false);
}

void ConfirmationWindow::AnimateInOut(bool active) {
    Transform& transform = Object().GetTransform();
    KillTweensOf(Owner(transform));
    if (active) {
        Object().SetActive(true);
        transform.SetLocalScale(Vec3(0));
        Tweens::Scale(transform, tablet ? 1.0f : PHONE_SCALE, showDuration).SetEase(showEaseFunction);
        return;
    }
    if (!Object().ActiveInHierarchy()) {
        Object().SetActive(false);
        return;
    }
    Tweens::Scale(transform, 0.0f, hideDuration).SetEase(Ease::InBack).OnComplete({this, [this] {
                                                                                       Object().SetActive(false);
                                                                                   }});
}

}  // namespace KIVO::App
