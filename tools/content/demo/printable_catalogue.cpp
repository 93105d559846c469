/*
 * Binds page pictures into one A4 PDF, a sheet per PNG in the order given. Cairo hands the PDF's
 * bytes to `Append`, which gathers them in a string, and the file is written once the whole
 * document has succeeded.
 */
#include "content/demo/printable_catalogue.h"

#include <cairo-pdf.h>

#include "base/errors.h"
#include "base/files.h"

namespace KIVO::Content {
namespace {

constexpr double A4_WIDTH = 595.28, A4_HEIGHT = 841.89;  // points

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void WritePrintableCatalogue(const std::vector<std::filesystem::path>& pages, const std::filesystem::path& file) {
    // Cairo writes into this string until the surface is finished, so it has to outlive
    // `document`.
    std::string pdf;
    cairo_surface_t* document = cairo_pdf_surface_create_for_stream(Append, &pdf, A4_WIDTH, A4_HEIGHT);
    cairo_t* cairo = cairo_create(document);
    for (const auto& page : pages) {
        cairo_surface_t* picture = cairo_image_surface_create_from_png(page.c_str());
        // A picture that cannot be read leaves its sheet blank, so the later pages keep their
        // places.
        if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
            // The smaller ratio keeps the proportions: 1000 by 1414 pixels give 0.59528 and fill
            // 595.28 by 841.73 points.
            const double scale = std::min(A4_WIDTH / cairo_image_surface_get_width(picture),
                                          A4_HEIGHT / cairo_image_surface_get_height(picture));
            cairo_save(cairo);
            cairo_scale(cairo, scale, scale);
            cairo_set_source_surface(cairo, picture, 0, 0);
            cairo_paint(cairo);
            cairo_restore(cairo);
        }
        cairo_surface_destroy(picture);
        cairo_show_page(cairo);
    }
    cairo_destroy(cairo);
    // Finishing writes out the rest of the PDF, so the status is read after it, but before the
    // surface is destroyed.
    cairo_surface_finish(document);
    const bool good = cairo_surface_status(document) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(document);
    if (!good) throw IOException("the printable catalogue could not be made");
    WriteFileAtomically(file, pdf);
}

}  // namespace KIVO::Content
