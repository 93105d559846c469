// Feeds arbitrary bytes to the model-file reader and to the scan of model texts for asset ids. Neither may crash,
// leak or overflow the stack, and the reader's fast path for short numbers must read what the general parser reads;
// the reader reports a fault only by returning false, the scan only by throwing
// `FormatException`.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "base/errors.h"
#include "base/log.h"
#include "model_format/asset_system.h"
#include "model_format/number_lists.h"
#include "model_format/pixom_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        KIVO::Log::SetPrintedLevel(KIVO::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    pugi::xml_document document;
    if (document.load_buffer(data, size)) {
        KIVO::PIXOM::Pixom pixom;
        KIVO::PIXOM::PixomReader::ReadPixom(&document, pixom, size % 2 == 0, size % 3 == 0);
    }

    // The reader's own fast path for short numbers must agree with the general parser, to the bit.
    for (const std::string& entry : KIVO::Split(text.substr(0, 4096), ',')) {
        const std::optional<float> general = KIVO::ParseFloat(entry),
                                   read = KIVO::PIXOM::Detail::ParseEntry<float>(entry);
        if (general.has_value() != read.has_value() ||
            (general && std::bit_cast<uint32_t>(*general) != std::bit_cast<uint32_t>(*read))) {
            __builtin_trap();
        }
        if (KIVO::ParseInt(entry) != KIVO::PIXOM::Detail::ParseEntry<int>(entry)) __builtin_trap();
    }

    KIVO::Catalog::IdSet geometry, decorations;
    try {
        KIVO::Catalog::AssetSystem::RetrieveNeededAssets(text, geometry, decorations);
    } catch (const KIVO::FormatException&) {
    }
    return 0;
}
