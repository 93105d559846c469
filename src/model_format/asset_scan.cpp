#include "base/errors.h"
#include "base/strings.h"
#include "model_format/asset_system.h"
#include "model_format/number_lists.h"

// The scan of a model text for the ids it needs. It relies on the layout that model files are written in: one
// element to a line, attributes separated by single spaces, values without spaces.
namespace KIVO::Catalog {
namespace {

void Erase(std::string& text, std::string_view fragment) {
    text = ReplaceAll(text, fragment, "");
}

int IdOf(const std::string& text, std::string_view piece) {
    const std::optional<int> id = ParseInt(text);
    if (!id) throw FormatException("Not an id in a model text: " + std::string(piece));
    return *id;
}

}  // namespace

void AssetSystem::RetrieveNeededAssets(std::string_view pixomContent, IdSet& neededGeometry, IdSet& neededDecorations) {
    for (const std::string& line : Split(pixomContent, '\n')) {
        if (line.empty() || !Contains(line, "Part")) continue;
        for (const std::string& piece : Split(line, ' ')) {
            if (Contains(piece, "designID")) {
                std::string text = piece;
                Erase(text, "designID=");
                Erase(text, "\"");
                neededGeometry.Add(IdOf(text, piece));
            }
            if (Contains(piece, "decoration")) {
                std::string text = piece;
                Erase(text, "decoration=");
                Erase(text, "\"");
                Erase(text, ">");
                text.erase(text.find_last_not_of(" \t\r\n\v\f") + 1);
                for (const std::string& entry : Split(text, ',')) {
                    const int id = IdOf(entry, piece);
                    if (id != 0) neededDecorations.Add(id);
                }
            }
        }
    }
}

}  // namespace KIVO::Catalog
