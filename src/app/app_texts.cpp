/*
 * Loads a language's table of texts from the packaged data and looks terms up in it, then in
 * English. Current sets English on first use, so a language is chosen before any Get made through
 * it.
 */
#include "app/app_texts.h"

#include "base/files.h"
#include "base/log.h"
#include "base/paths.h"
#include "engine/engine_local.h"

namespace KIVO::App {
namespace {

Json ReadTable(std::string_view language) {
    const auto file = PackagedDataFolder() / "app" / "texts" / (std::string(language) + ".json");
    const std::optional<std::string> text = TryReadFile(file);
    if (!text) return {};
    Json table = Json::TryParse(*text);
    if (!table.IsObject()) Log::Error("The app's texts in " + file.string() + " are no JSON object");
    return table;
}

}  // namespace

AppTexts& AppTexts::Current() {
    AppTexts& texts = EngineLocal<AppTexts>();
    if (texts._language.empty()) texts.SetLanguage("en");
    return texts;
}

void AppTexts::SetLanguage(std::string_view language) {
    if (_english.Exists() == false) _english = ReadTable("en");
    Json table = ReadTable(language);
    // The fallback is recorded as English too, so that Language and the reading direction match
    // the table in use.
    _language = table.IsObject() ? std::string(language) : "en";
    _table = table.IsObject() ? table : _english;
}

std::string AppTexts::Get(std::string_view term) const {
    for (const Json* table : {&_table, &_english}) {
        const Json text = (*table)[term];
        if (text.IsString()) return text.AsString();
    }
    return std::string(term);
}

}  // namespace KIVO::App
