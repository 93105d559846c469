/*
 * Loads flag pictures by country code and keeps each result for the running engine, so that rows
 * asking for the same code share one sprite.
 */
#include "app/screens/country_flag.h"

#include <cctype>
#include <filesystem>
#include <map>

#include "base/files.h"
#include "base/log.h"
#include "engine/engine_local.h"
#include "engine/render/texture.h"

namespace KIVO::App {
namespace {

const std::filesystem::path FLAG_FOLDER = "/usr/share/iso-flags-png-320x240";

bool IsCountryCode(const std::string& code) {
    // "gb" passes; "GB", "gbr" and an empty code do not. The casts matter because std::islower is
    // undefined for negative char values.
    return code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
           std::islower(static_cast<unsigned char>(code[1]));
}

}  // namespace

std::shared_ptr<Sprite> CountryFlag(const std::string& code) {
    struct Flags {
        std::map<std::string, std::shared_ptr<Sprite>> loaded;
    };
    auto& flags = EngineLocal<Flags>().loaded;
    if (const auto found = flags.find(code); found != flags.end()) return found->second;
    std::shared_ptr<Sprite> sprite;
    // Only a code of two letters is looked up, so that a damaged table cannot lead out of the folder.
    if (IsCountryCode(code)) {
        const auto bytes = TryReadFile(FLAG_FOLDER / (code + ".png"));
        // A file that cannot be read or decoded leaves the sprite null.
        if (auto texture = bytes ? Texture::Decode(*bytes) : nullptr) sprite = Sprite::Create(std::move(texture));
    }
    if (!sprite) Log::Warning("No flag picture for the country code \"" + code + "\"");
    // Failures are kept too, so a code without a picture is looked up and warned about once per
    // engine.
    flags[code] = sprite;
    return sprite;
}

}  // namespace KIVO::App
