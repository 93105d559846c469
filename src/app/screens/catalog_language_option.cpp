/*
 * Holds a row's locale and shows its name, flag and tick; a tap only reports the row, and the tick
 * changes when LanguageChanged is called with the chosen locale.
 */
#include "app/screens/catalog_language_option.h"

#include "app_support/audio_player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace KIVO::App {

void CatalogLanguageOption::SetData(const std::string& lang, const std::string& label, std::shared_ptr<Sprite> spr) {
    if (name) name->SetText(label);
    _language = lang;
    if (flag && spr) flag->sprite = std::move(spr);
}

void CatalogLanguageOption::LanguageChanged(const std::string& lang) {
    if (checkmark) checkmark->SetActive(lang == _language);
}

void CatalogLanguageOption::OnPointerClick(UI::PointerEventData&) {
    if (!clickable) return;
    // The sound is optional: without a player or its resources the tap still counts.
    if (AudioPlayer* player = AudioPlayer::Instance(); player && AudioResources::Instance())
        player->PlaySound(AudioResources::Instance()->soundLike);
    optionClickedEvent.Raise(*this);
}

}  // namespace KIVO::App
