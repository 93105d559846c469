/*
 * Looks up the kit's texts in a JSON table that is read once per engine, and keeps labels in step
 * with the app language. A lookup tries the current language, then English, and last returns the
 * term itself, so a label has something to show even without the table.
 */
#include "ui_kit/kit_text.h"

#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/log.h"
#include "core/localization/localization_manager.h"
#include "engine/engine_local.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"

namespace KIVO::Core {
namespace {

struct KitTable {
    bool read = false;
    nlohmann::json texts;
};

const nlohmann::json& Table() {
    KitTable& table = EngineLocal<KitTable>();
    if (!table.read) {
        // Set before the attempt, so a missing file is logged once and not looked for at every
        // lookup.
        table.read = true;
        const auto file = Resources().FindFile("ui_kit/texts", ".json");
        const auto text = file.empty() ? std::nullopt : TryReadFile(file);
        if (!text) {
            Log::Error("The kit's texts \"ui_kit/texts.json\" are missing");
        } else {
            // With exceptions turned off, malformed JSON gives a discarded value, which is not an
            // object, so KitTextOf falls back to the term.
            table.texts = nlohmann::json::parse(*text, nullptr, false);
        }
    }
    return table.texts;
}

std::string Language() {
    const auto& manager = LocalizationManager::Instance();
    if (!manager) return "en";
    const std::string full = manager->CurrentLocale().FullLocale();
    // "en_US" gives "en"; without an underscore find returns npos and substr keeps the whole
    // string.
    return full.substr(0, full.find('_'));
}

}  // namespace

std::string KitTextOf(const std::string& term) {
    const nlohmann::json& table = Table();
    if (!table.is_object()) return term;
    for (const std::string& language : {Language(), std::string("en")}) {
        const auto texts = table.find(language);
        if (texts == table.end()) continue;
        const auto text = texts->find(term);
        // A value that is not a string counts as missing, and the next language is tried.
        if (text != texts->end() && text->is_string()) return text->get<std::string>();
    }
    return term;
}

bool CurrentLanguageIsRightToLeft() {
    const std::string language = Language();
    return language == "ar" || language == "he";
}

void KitText::Awake() {
    Show();
    if (LocalizationManager::Instance()) {
        // The handler ignores the locale it gets, since Show asks the manager for the current one.
        LocalizationManager::Instance()->OnLanguageChangedEvent.Subscribe(Owner(this),
                                                                          [this](const Locale&) { Show(); });
    }
}

void KitText::OnDestroy() {
    if (LocalizationManager::Instance()) LocalizationManager::Instance()->OnLanguageChangedEvent.Unsubscribe(this);
}

void KitText::Show() {
    if (auto* label = Object().GetComponent<UI::Label>()) {
        label->SetText(KitTextOf(_term));
        label->options.rightToLeft = CurrentLanguageIsRightToLeft();
    }
}

}  // namespace KIVO::Core
