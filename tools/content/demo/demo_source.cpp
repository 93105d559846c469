/*
 * Produces the demo's source folder: models, pictures, sounds, page images, printable PDFs, page
 * data sets and `catalogue.json`, the index of products, themes and pages. `WriteDemoSource` works
 * in stages that feed each other through files: rendered product pictures are read back for the
 * pages, and the page images for the data sets. The JSON list grows along the way and is written
 * once its files exist. Pictures are rendered if a `ModelPhotographer` can be created and sketched
 * otherwise.
 */
#include "content/demo/demo_source.h"

#include <future>

#include <fontconfig/fontconfig.h>

#include "base/files.h"
#include "base/json.h"
#include "content/demo/contact_sheet.h"
#include "content/demo/demo_catalogue.h"
#include "content/demo/model_photographer.h"
#include "content/demo/model_sketch.h"
#include "content/demo/page_painter.h"
#include "content/demo/printable_catalogue.h"
#include "content/demo/synth.h"
#include "content/model/glb_writer.h"
#include "vision/picture.h"
#include "vision/tracking/target_builder.h"

namespace KIVO::Content {
namespace {

// Goes into `catalogue.json` and, with `PERIOD`, into the data sets' names, such as
// `2027_1hy_en-gb.xml`.
constexpr const char* YEAR = "2027";
constexpr const char* PERIOD = "1hy";

// Relative, since the same text is joined to the folder for writing and stored in the JSON.
std::string PagePath(const DemoCatalogue& catalogue, const DemoPage& page) {
    return fmt::format("pages/{}/{}.png", catalogue.locale, page.number);
}

/// A picture of the model on a plain colour: rendered where the renderer can run, else sketched.
std::string Picture(ModelPhotographer* photographer, const GltfModel& model, uint32_t background) {
    if (photographer) return photographer->Photograph(model, 512, Color::Hex(background)).EncodePng();
    CairoCanvas canvas(512, 512);
    // Splits 0xRRGGBB into parts from 0 to 1: 0x2f7fc1 gives 47, 127 and 193, each over 255.
    cairo_set_source_rgb(canvas.Context(), (background >> 16 & 255) / 255.0, (background >> 8 & 255) / 255.0,
                         (background & 255) / 255.0);
    cairo_paint(canvas.Context());
    // Leaves a margin of 24 on every side of the 512 pixels.
    SketchModel(canvas.Context(), model, {24, 24, 464, 464});
    return canvas.Png();
}

}  // namespace

void WriteDemoSource(const std::filesystem::path& folder, const std::filesystem::path& screens,
                     const Progress& progress) {
    const auto products = DemoProducts();
    const auto themes = DemoThemes();
    const auto catalogues = DemoCatalogues();
    std::string why;
    const auto photographer = ModelPhotographer::TryCreate(why);
    // Having no renderer is no fault: the run goes on, and a null `photographer` makes `Picture`
    // sketch.
    if (!photographer) progress("The models are sketched, not rendered: " + why);
    std::map<std::string, std::string> photos;

    Json list = Json::Object({{"year", YEAR}, {"period", PERIOD}, {"catalogsVersion", 1}, {"animationsVersion", 1}});
    WriteFileAtomically(folder / "sounds/chime.wav", EncodeWav(Chime()));
    list.Set("commonSounds", Json::Array({Json::Object({{"name", "chime"}, {"file", "sounds/chime.wav"}})}));

    Json productList = Json::Array();
    for (const DemoProduct& product : products) {
        progress(fmt::format("Model {} {}", product.id, product.titleEnglish));
        // `animated` decides how this model is made and, below, whether it gets a building sound.
        GltfModel model = product.model.Make(product.animated);
        WriteFileAtomically(folder / fmt::format("models/{}.glb", product.id), WriteGlb(model));
        WriteFileAtomically(folder / fmt::format("pictures/products/{}.png", product.id),
                            Picture(photographer.get(), model, 0xffffff));
        Json entry =
            Json::Object({{"id", product.id},
                          {"model", fmt::format("models/{}.glb", product.id)},
                          {"static", !product.animated},
                          {"picture", fmt::format("pictures/products/{}.png", product.id)},
                          {"theme", product.theme},
                          {"titles", Json::Object({{"en-gb", product.titleEnglish}, {"de-de", product.titleGerman}})},
                          {"sizeInCm", product.sizeInCm}});
        if (product.animated) {
            const std::string sound = fmt::format("sounds/build_{}.wav", product.id);
            // Timed by the same model maker that made the clip, so that the sound follows the
            // parts' landings. A static product gets no `sounds` entry at all.
            WriteFileAtomically(folder / sound,
                                EncodeWav(BuildingSound(product.model.LandingTimes(), product.model.ClipLength())));
            entry.Set("sounds", Json::Array({Json::Object({{"file", sound}, {"time", 0}})}));
        }
        Json notes = Json::Array();
        if (product.heavy) notes.Add("heavy");
        if (product.displayFix) notes.Add("displayFix");
        if (product.secondary) notes.Add("secondaryAnimation");
        entry.Set("notes", notes);
        productList.Add(entry);
    }
    list.Set("products", productList);

    Json themeList = Json::Array();
    for (const DemoTheme& theme : themes) {
        // A theme's picture shows its first product on the theme's colour.
        const auto first = std::ranges::find(products, theme.id, &DemoProduct::theme);
        const std::string picture = fmt::format("pictures/themes/{}.png", theme.id);
        // A theme needs at least one product, because `first` is used as found. For `harbour` it
        // is 1001, made as a static model.
        WriteFileAtomically(folder / picture, Picture(photographer.get(), first->model.Make(false), theme.color));
        themeList.Add(
            Json::Object({{"id", theme.id},
                          {"titles", Json::Object({{"en-gb", theme.titleEnglish}, {"de-de", theme.titleGerman}})},
                          {"picture", picture}}));
    }
    list.Set("themes", themeList);

    // Must follow the product loop, which writes these files. Without a renderer the map stays
    // empty, and the contact sheet then sketches each model itself.
    if (photographer) {
        for (const DemoProduct& product : products)
            photos[product.id] = ReadFile(folder / fmt::format("pictures/products/{}.png", product.id));
    }
    const PagePainter painter(products, themes, photos);
    Json catalogueList = Json::Array();
    for (const DemoCatalogue& catalogue : catalogues) {
        progress(fmt::format("Pages of {}", catalogue.locale));
        // Pages are independent of each other, so they are drawn side by side.
        std::vector<std::future<void>> drawn;
        for (const DemoPage& page : catalogue.pages) {
            // Each task has its own canvas and a copy of `page`; painter, catalogue and folder are
            // shared and only read. `std::launch::async` keeps the tasks from being put off until
            // `get`.
            drawn.push_back(std::async(std::launch::async, [&, page] {
                CairoCanvas canvas(PagePainter::WIDTH, PagePainter::HEIGHT);
                painter.Paint(canvas, catalogue, page);
                canvas.WritePng(folder / PagePath(catalogue, page));
            }));
        }
        // Waits for the page and throws again what its task threw. The steps below use the files,
        // so every page has to be done first.
        for (auto& page : drawn) page.get();

        std::vector<std::filesystem::path> pictures;
        for (const DemoPage& page : catalogue.pages) pictures.push_back(folder / PagePath(catalogue, page));
        WritePrintableCatalogue(pictures, folder / fmt::format("print/{}.pdf", catalogue.locale));

        // The page data set with which the app recognises these pages, as `kivo-content targets` makes it.
        std::vector<Vision::PageSource> sources;
        // Reads back the images just written, so the data set is built from the very pages in the
        // folder. The page number serves as the name, as in the `targets` command.
        for (const DemoPage& page : catalogue.pages) {
            sources.push_back(
                {std::to_string(page.number), Vision::ReadGreyPicture(folder / PagePath(catalogue, page))});
        }
        Vision::BuildReport report;
        const Vision::TargetSet set = Vision::BuildTargetSet(sources, report);
        for (const auto& plain : report.plainPages)
            progress("Page " + plain + " of " + catalogue.locale + " is too plain to track well");
        Vision::WriteTargetSet(
            set, folder / "targets" / (std::string(YEAR) + "_" + PERIOD + "_" + catalogue.locale + ".xml"));
        Json pages = Json::Array();
        for (const DemoPage& page : catalogue.pages) {
            Json onPage = Json::Array();
            // A page with no products keeps an empty array.
            for (const auto& id : page.products) onPage.Add(id);
            pages.Add(Json::Object({{"number", page.number},
                                    {"picture", PagePath(catalogue, page)},
                                    {"theme", page.theme},
                                    {"products", onPage}}));
        }
        catalogueList.Add(Json::Object({{"locale", catalogue.locale}, {"pages", pages}}));
    }
    list.Set("catalogues", catalogueList);
    // Comes after the files it names, so a run that fails earlier does not leave a new list
    // pointing at missing ones.
    WriteFileAtomically(folder / "catalogue.json", list.ToIndentedString());

    if (!screens.empty()) {
        progress("Screens");
        WriteContactSheet(products, photos, screens / "demo-models.png");
        CairoCanvas spread(2 * PagePainter::WIDTH, PagePainter::HEIGHT);
        painter.Paint(spread, catalogues[0], catalogues[0].pages[1]);
        painter.Paint(spread, catalogues[0], catalogues[0].pages[2], PagePainter::WIDTH);
        spread.WritePng(screens / "demo-spread.png");
    }
    // Cairo keeps its fonts until told otherwise, which would show as leaks.
    cairo_debug_reset_static_data();
    // After Cairo's reset, because Cairo's cached fonts hold Fontconfig data until then.
    FcFini();
}

}  // namespace KIVO::Content
