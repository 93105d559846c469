/*
 * Caches rasterised glyphs by font, glyph and pixel size, and packs them into page textures on
 * shelves, from left to right and from the top down. `Get` looks in the map and lets `Place` pack
 * what is new, always on the last page. When the last allowed page is full, everything is dropped
 * at once. Entries share ownership of their texture, so a copy outlives that, but a reference from
 * `Get` does not.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/engine_local.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

namespace KIVO {

GlyphAtlas& GlyphAtlas::Current() {
    return EngineLocal<GlyphAtlas>();
}

const GlyphAtlas::Entry& GlyphAtlas::Get(const Font& font, uint32_t glyph, int pixelSize) {
    const auto key = std::make_tuple(&font, glyph, pixelSize);
    auto found = _entries.find(key);
    // `Place` may clear the map, but it finishes before the new entry is added, so that entry
    // survives.
    if (found == _entries.end()) found = _entries.emplace(key, Place(font, glyph, pixelSize)).first;
    return found->second;
}

void GlyphAtlas::Clear() {
    _entries.clear();
    _pages.clear();
}

GlyphAtlas::Entry GlyphAtlas::Place(const Font& font, uint32_t glyph, int pixelSize) {
    const Font::Bitmap bitmap = font.Rasterise(glyph, pixelSize);
    Entry entry;
    // This empty entry is cached too, so a space is rasterised only once for each size.
    if (bitmap.width == 0 || bitmap.height == 0) return entry;
    // A larger glyph is cut off at the right and the bottom, so that a cell always fits an empty
    // page.
    const int width = std::min(bitmap.width, PAGE_SIZE - 2 * PADDING);
    const int height = std::min(bitmap.height, PAGE_SIZE - 2 * PADDING);
    const int cellWidth = width + 2 * PADDING, cellHeight = height + 2 * PADDING;

    Page* page = _pages.empty() ? nullptr : &_pages.back();
    if (page && page->cursorX + cellWidth > PAGE_SIZE) {  // the next shelf
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->cursorX = 0;
    }
    if (page && page->shelfY + cellHeight > PAGE_SIZE && _pages.size() >= MAX_PAGES) {
        Clear();
        page = nullptr;
    }
    if (!page || page->shelfY + cellHeight > PAGE_SIZE) {
        auto texture = Texture::Create(Image(PAGE_SIZE, PAGE_SIZE, {255, 255, 255, 0}), {.mipmaps = false});
        texture->name = "Glyphs " + std::to_string(_pages.size());
        page = &_pages.emplace_back(Page{std::move(texture)});
    }

    const int left = page->cursorX + PADDING, top = page->shelfY + PADDING;  // from the top of the page
    Image& pixels = page->texture->EditPixels();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The image counts rows from the bottom and the bitmap from the top: with `top` 1, row
            // 0 goes to 1022.
            pixels.At(left + column, PAGE_SIZE - 1 - (top + row)).a =
                bitmap.coverage[size_t(row) * bitmap.width + column];
        }
    }
    page->cursorX += cellWidth;
    page->shelfHeight = std::max(page->shelfHeight, cellHeight);

    const float size = PAGE_SIZE;
    entry.texture = page->texture;
    // The rectangle starts at its lower edge. A glyph 12 high with `top` 1 starts at 1011 / 1024.
    entry.uv = {float(left) / size, float(PAGE_SIZE - top - height) / size, float(width) / size, float(height) / size};
    // A bitmap whose top is 9 above the pen and whose height is 12 reaches 3 below it, so y is -3.
    entry.origin = {float(bitmap.left), float(bitmap.top - bitmap.height)};
    entry.size = {float(width), float(height)};
    return entry;
}

void ClearGlyphAtlases() {
    GlyphAtlas::Current().Clear();
}

}  // namespace KIVO
