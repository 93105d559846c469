#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/texture.h"

namespace KIVO {

class Font;

/// Glyphs rasterised at the size they have on the screen, packed into textures of white with the coverage in alpha.
/// Textures are added as they fill; `Clear` starts afresh, and glyphs still in use are made again when next drawn.
class GlyphAtlas {
public:
    static constexpr int PAGE_SIZE = 1024;  ///< pixels a side
    static constexpr int PADDING = 1;  ///< empty pixels around each glyph, so that smooth sampling keeps them apart
    /// When this many are full the atlas starts afresh, so that text drawn at ever new sizes (as it grows in a
    /// tween) cannot take up memory without end. What was drawn with the old pages keeps them until it is drawn again.
    static constexpr size_t MAX_PAGES = 8;

    struct Entry {
        std::shared_ptr<Texture> texture;  ///< null for a glyph with no pixels, such as a space
        Rect uv;
        Vec2 origin{0};  ///< the lower left of the bitmap from the pen, in pixels
        Vec2 size{0};    ///< pixels
    };

    static GlyphAtlas& Current();

    const Entry& Get(const Font& font, uint32_t glyph, int pixelSize);
    void Clear();

    size_t PageCount() const { return _pages.size(); }
    size_t GlyphCount() const { return _entries.size(); }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;  ///< the open shelf, counted from the top
    };

    Entry Place(const Font& font, uint32_t glyph, int pixelSize);

    std::map<std::tuple<const Font*, uint32_t, int>, Entry> _entries;
    std::vector<Page> _pages;
};

}  // namespace KIVO
