/*
 * Opens font files for FreeType, which rasterises glyphs, and HarfBuzz, which shapes text, both
 * reading one copy of the bytes. The library opens a fixed set of files, leaves out those that
 * fail, and lists the rest in a fall-back chain for each face and slant. The chains hold plain
 * pointers to fonts that the library owns. `FontFor` walks a chain in order, so the order of a
 * list decides which font supplies a character.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include "base/files.h"
#include "base/log.h"
#include "engine/engine_local.h"

namespace KIVO {
namespace {

const std::filesystem::path FONT_FOLDER = "/usr/share/fonts/truetype";

/// FreeType's library object, shared by every face of the engine and ended after them.
struct FreeTypeLibrary {
    FreeTypeLibrary() { FT_Init_FreeType(&library); }
    ~FreeTypeLibrary() { FT_Done_FreeType(library); }
    FT_Library library = nullptr;
};

FT_Library FreeType() {
    return EngineLocal<FreeTypeLibrary>().library;
}

}  // namespace

// Each early return destroys the half-made font, whose destructor releases only what was already
// created.
std::unique_ptr<Font> Font::Load(const std::filesystem::path& path) {
    std::unique_ptr<Font> font(new Font);
    auto bytes = TryReadFile(path);
    if (!bytes) return nullptr;
    // Moved into the font before any pointer is taken: neither library copies the bytes, so they
    // must stay in place as long as the face and the shaper.
    font->_bytes = std::move(*bytes);
    const auto* data = reinterpret_cast<const FT_Byte*>(font->_bytes.data());
    if (FT_New_Memory_Face(FreeType(), data, FT_Long(font->_bytes.size()), 0, &font->_face) != 0) return nullptr;
    font->_name = path.stem().string();

    hb_blob_t* blob =
        hb_blob_create(font->_bytes.data(), unsigned(font->_bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    // The face holds its own reference to the blob, and the font below its own to the face.
    // Dropping ours at once leaves `_shaper` as the single handle to release.
    hb_blob_destroy(blob);
    font->_shaper = hb_font_create(face);
    hb_face_destroy(face);
    // Falls back to 1000 when the face states no units, so that the divisions below never divide
    // by zero.
    const int upem = font->_face->units_per_EM > 0 ? font->_face->units_per_EM : 1000;
    // Shaping then gives lengths in font units. With 2048 units to the em, an advance of 1024 is
    // half the font size, so 10 pixels at size 20.
    hb_font_set_scale(font->_shaper, upem, upem);
    font->_unitsPerEm = float(upem);
    // FreeType counts the descender as negative below the baseline, hence the sign. With 2000
    // units, 1900 and -500 give 0.95 and 0.25. Without a positive ascender the defaults of the
    // fields stay.
    if (font->_face->ascender > 0) {
        font->_ascent = float(font->_face->ascender) / float(upem);
        font->_descent = float(-font->_face->descender) / float(upem);
    }
    return font;
}

// This body runs before `_bytes` is destroyed, so both libraries let go of the data while it still
// exists.
Font::~Font() {
    if (_shaper) hb_font_destroy(_shaper);
    if (_face) FT_Done_Face(_face);
}

bool Font::HasCharacter(char32_t character) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's sign for a missing character, so it does not count as having it.
    return hb_font_get_nominal_glyph(_shaper, character, &glyph) && glyph != 0;
}

// Any failure gives a bitmap of size 0, the same as a glyph without pixels. Though const, it
// changes the size and the glyph slot of the shared face, so the pixels are copied out before the
// next call overwrites them.
Font::Bitmap Font::Rasterise(uint32_t glyph, int pixelSize) const {
    Bitmap bitmap;
    if (FT_Set_Pixel_Sizes(_face, 0, FT_UInt(std::clamp(pixelSize, 1, 1024))) != 0) return bitmap;
    if (FT_Load_Glyph(_face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return bitmap;
    if (FT_Render_Glyph(_face->glyph, FT_RENDER_MODE_NORMAL) != 0) return bitmap;
    const FT_Bitmap& source = _face->glyph->bitmap;
    bitmap.width = int(source.width);
    bitmap.height = int(source.rows);
    bitmap.left = _face->glyph->bitmap_left;
    bitmap.top = _face->glyph->bitmap_top;
    bitmap.coverage.resize(size_t(bitmap.width) * bitmap.height);
    for (int row = 0; row < bitmap.height; ++row) {
        // Source rows are `pitch` bytes apart, which can be more than the width, while `coverage`
        // is packed. With width 5 and pitch 8, row 2 is read from byte 16 and stored from byte 10.
        const uint8_t* line = source.buffer + ptrdiff_t(row) * source.pitch;
        std::copy(line, line + bitmap.width, bitmap.coverage.begin() + ptrdiff_t(row) * bitmap.width);
    }
    return bitmap;
}

FontLibrary& FontLibrary::Current() {
    return EngineLocal<FontLibrary>();
}

FontLibrary::FontLibrary() {
    FreeType();  // made first, so that it ends after the faces
    const Font* regular = Open("lato/Lato-Regular.ttf");
    const Font* bold = Open("lato/Lato-Bold.ttf");
    const Font* black = Open("lato/Lato-Black.ttf");
    const Font* italic = Open("lato/Lato-Italic.ttf");
    const Font* boldItalic = Open("lato/Lato-BoldItalic.ttf");
    const Font* blackItalic = Open("lato/Lato-BlackItalic.ttf");
    const Font* arabic = Open("noto/NotoSansArabic-Regular.ttf");
    const Font* arabicBold = Open("noto/NotoSansArabic-Bold.ttf");
    const Font* hebrew = Open("noto/NotoSansHebrew-Regular.ttf");
    const Font* hebrewBold = Open("noto/NotoSansHebrew-Bold.ttf");
    const Font* icons = Open("material-design-icons-iconfont/MaterialIcons-Regular.ttf");
    const Font* symbols = Open("dejavu/DejaVuSans.ttf");  // optional: arrows, shapes and other signs

    const auto chain = [&](FontFace face, bool slanted, std::initializer_list<const Font*> fonts) {
        for (const Font* font : fonts) {
            // A font that could not be opened is null and is left out, so a missing file only
            // shortens the chains.
            if (font) _chains[int(face)][slanted].push_back(font);
        }
    };
    chain(FontFace::Regular, false, {regular, arabic, hebrew, icons, symbols});
    chain(FontFace::Regular, true, {italic, regular, arabic, hebrew, icons, symbols});
    chain(FontFace::Bold, false, {bold, regular, arabicBold, hebrewBold, icons, symbols});
    chain(FontFace::Bold, true, {boldItalic, bold, arabicBold, hebrewBold, icons, symbols});
    chain(FontFace::Black, false, {black, bold, arabicBold, hebrewBold, icons, symbols});
    chain(FontFace::Black, true, {blackItalic, black, arabicBold, hebrewBold, icons, symbols});
    // Here the icon font comes first, so it wins for characters that the text fonts have as well.
    chain(FontFace::Icons, false, {icons, regular, arabic, hebrew, symbols});
    chain(FontFace::Icons, true, {icons, italic, arabic, hebrew, symbols});
    if (_fonts.empty()) Log::Error("No font could be opened under " + FONT_FOLDER.string());
}

FontLibrary::~FontLibrary() = default;

const Font* FontLibrary::Open(const std::string& file) {
    auto font = Font::Load(FONT_FOLDER / file);
    if (!font) return nullptr;
    _fonts.push_back(std::move(font));
    // The pointer stays good as `_fonts` grows, because the vector moves the owning pointers and
    // not the fonts.
    return _fonts.back().get();
}

const std::vector<const Font*>& FontLibrary::Chain(FontFace face, bool italic) const {
    return _chains[int(face)][italic];
}

const Font* FontLibrary::FontFor(FontFace face, bool italic, char32_t character) const {
    const auto& chain = Chain(face, italic);
    for (const Font* font : chain) {
        if (font->HasCharacter(character)) return font;
    }
    // When no font has the character the first one stands in, so null comes back only for an empty
    // chain.
    return chain.empty() ? nullptr : chain.front();
}

}  // namespace KIVO
