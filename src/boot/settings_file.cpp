/*
 * Turns JSON text into values of the program's variables by handing each one to the reader
 * declared for its dotted key. Read takes the text from disk, ReadText parses it and ReadObject
 * walks the tree, so both entry points keep the same rules. Values reach their targets as the walk
 * meets them, so an error halfway leaves the earlier ones already changed.
 */
#include "boot/settings_file.h"

#include "base/files.h"

namespace KIVO::Boot {

void SettingsFile::Read(const std::filesystem::path& file) {
    const std::optional<std::string> text = TryReadFile(file);
    if (!text) throw SettingsError("The settings file " + file.string() + " cannot be read");
    ReadText(*text, file.string());
}

void SettingsFile::ReadText(std::string_view text, const std::string& source) {
    Json document;
    try {
        document = Json::Parse(text);
    } catch (const JsonException& error) {
        throw SettingsError("The settings file " + source + " is no JSON: " + error.what());
    }
    if (!document.IsObject()) throw SettingsError("The settings file " + source + " must hold a JSON object");
    ReadObject(document, "", source);
}

void SettingsFile::ReadObject(const Json& object, const std::string& prefix, const std::string& source) {
    for (const auto& [name, value] : object.Members()) {
        const std::string key = prefix + name;
        // Declared keys are tried before sections, so a key declared for a whole record or map
        // receives the object in one piece and its members are not looked up as keys.
        const auto declared = std::ranges::find(_keys, key, &Declared::key);
        if (declared != _keys.end()) {
            try {
                declared->read(value, key);
            } catch (const JsonException& error) {
                throw SettingsError("The setting \"" + key + "\" in " + source +
                                    " has the wrong type: " + error.what());
            }
            continue;
        }
        // With "services.assets.address" declared, "services" and "services.assets" count as
        // sections. The added dot keeps "service" from matching as well.
        const bool isSection =
            std::ranges::any_of(_keys, [&](const Declared& d) { return d.key.starts_with(key + "."); });
        if (!isSection) throw SettingsError("The settings file " + source + " has an unknown setting \"" + key + "\"");
        if (!value.IsObject()) {
            throw SettingsError("The setting \"" + key + "\" in " + source +
                                " has the wrong type: it must be an object");
        }
        ReadObject(value, key + ".", source);
    }
}

std::vector<std::pair<std::string, std::string>> SettingsFile::Keys() const {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const Declared& declared : _keys) keys.emplace_back(declared.key, declared.description);
    return keys;
}

}  // namespace KIVO::Boot
