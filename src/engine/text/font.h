#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/text_options.h"

struct FT_FaceRec_;
struct hb_font_t;

namespace KIVO {

/// One font file, for shaping and for rasterising. Metrics are in font sizes: multiply by the size in use.
class Font {
public:
    /// Null when the file is missing or is no font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }
    bool HasCharacter(char32_t character) const;
    /// Above and below the baseline, both positive.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    /// Font units in one font size.
    float UnitsPerEm() const { return _unitsPerEm; }

    /// For shaping: its scale is the font's units per em.
    hb_font_t* Shaper() const { return _shaper; }

    /// A glyph's coverage at `pixelSize` pixels to the em, with the place of its top left pixel from the pen.
    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0;          ///< pixels right of and above the pen
        std::vector<uint8_t> coverage;  ///< rows from the top
    };
    Bitmap Rasterise(uint32_t glyph, int pixelSize) const;

private:
    Font() = default;

    std::string _name;
    std::string _bytes;  ///< both libraries read the face from here
    FT_FaceRec_* _face = nullptr;
    hb_font_t* _shaper = nullptr;
    float _ascent = 0.8f, _descent = 0.2f, _unitsPerEm = 1000;
};

/// The fonts of the running engine: for each face the font of its own, then those that supply the characters it
/// lacks (Arabic, Hebrew, icons, symbols). Fonts live as long as the engine.
class FontLibrary {
public:
    static FontLibrary& Current();

    FontLibrary();
    ~FontLibrary();

    /// The font for `face` in that slant, then its fall-backs. Never empty unless no font is installed at all.
    const std::vector<const Font*>& Chain(FontFace face, bool italic) const;
    /// The first font of the chain that has the character, or the first of all.
    const Font* FontFor(FontFace face, bool italic, char32_t character) const;

private:
    const Font* Open(const std::string& file);

    std::vector<std::unique_ptr<Font>> _fonts;
    std::vector<const Font*> _chains[4][2];
};

}  // namespace KIVO
