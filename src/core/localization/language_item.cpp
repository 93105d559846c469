/*
 * Turns a packaged JSON file into one language's term-to-text map, which is rebuilt from the
 * parsed list.
 */
#include "core/localization/language_item.h"

#include "base/files.h"
#include "base/json_record.h"
#include "base/log.h"
#include "engine/resources.h"

namespace KIVO::Core {

void LanguageItem::BuildDictionary() {
    texts.clear();
    for (const TextItem& item : _itemsList) {
        // An emplace on a key already present changes nothing and gives false in `second`, which
        // is how a repeat is noticed.
        if (!texts.emplace(item.key, item.value).second) {
            Log::Error("Duplicate key in language dictionary,  key = " + item.key + " value = " + item.value);
        }
    }
}

std::shared_ptr<LanguageItem> LanguageItem::Load(const std::string& fullLocale) {
    const auto file = Resources().FindFile(RESOURCE_FOLDER + ("Localization_" + fullLocale), ".json");
    if (file.empty()) return nullptr;
    return std::make_shared<LanguageItem>(FromJsonText<LanguageItem>(ReadFile(file)));
}

}  // namespace KIVO::Core
