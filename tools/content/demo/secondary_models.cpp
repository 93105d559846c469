/*
 * Draws the small lantern that goes with demo product 1001 and writes it to disk as a template
 * archive. Lantern stacks its parts in a ModelMaker, SecondaryModels pairs the result with the
 * product number, and WriteSecondaryModels packs and saves the pairs one by one. Sizes are written
 * in centimetres and scaled by CM just before they reach the maker.
 */
#include "content/demo/secondary_models.h"

#include <fmt/format.h>

#include "base/files.h"
#include "content/demo/demo_models.h"
#include "content/model/model_maker.h"
#include "content/model/shapes.h"
#include "content/pack/packer.h"

namespace KIVO::Content {
namespace {

constexpr float CM = 0.01f;

constexpr Color RED = Color::Hex(0xd0312d), LAMP = Color::Hex(0xffd84a), WHITE = Color::Hex(0xf4f4f4),
                BLACK = Color::Hex(0x2a2a2a), DARK_GREY = Color::Hex(0x5b6167);

/// The lighthouse's lantern, in centimetres: a gallery, the glass with its four bars, a lens through the glass that
/// pokes out on two sides so that the turn shows, and the red cap.
GltfModel Lantern() {
    // The root node takes this name, which equals what TemplateName() gives for product 1001.
    ModelMaker maker("1001_Phone");
    const auto round = [&](float radius, float height, Color color, float y) {
        maker.Add(fmt::format("cylinder_{}x{}", radius, height), Cylinder(radius * CM, height * CM, 28), color,
                  Vec3(0, y + height / 2, 0) * CM);
    };
    // `base` is the middle of the block's bottom. The shape name leaves out the bevel, which works
    // because it is the same 0.08 cm for all blocks here.
    const auto block = [&](Vec3 size, Color color, Vec3 base, Vec3 degrees = Vec3(0)) {
        maker.Add(fmt::format("block_{}x{}x{}", size.x, size.y, size.z), BevelledBlock(size * CM, 0.08f * CM), color,
                  (base + Vec3(0, size.y / 2, 0)) * CM, degrees);
    };
    round(2.4f, 0.6f, DARK_GREY, 0);
    round(2.8f, 0.3f, BLACK, 0.6f);  // the gallery's rim
    round(1.5f, 2.4f, LAMP, 0.9f);
    for (int bar = 0; bar < 4; ++bar) {
        const float angle = glm::radians(45.0f + 90.0f * float(bar));
        // The first bar, at 45 degrees, stands at x = z = 1.5 * 0.707 = 1.06. All four have one
        // size and colour, so they share a mesh.
        block({0.3f, 2.4f, 0.3f}, BLACK, {1.5f * std::cos(angle), 0.9f, 1.5f * std::sin(angle)});
    }
    // The lens reaches z = -2 and 2 while the glass has a radius of 1.5, so 0.5 cm shows on either
    // side.
    block({0.9f, 0.9f, 4.0f}, WHITE, {0, 1.65f, 0});
    // This has to follow the lens's own Add directly, since it renames whichever part came last.
    maker.NameLast("lens");
    round(2.0f, 0.3f, BLACK, 3.3f);
    maker.Add("cone_2.1x1.6", Cone(2.1f * CM, 1.6f * CM, 28), RED, Vec3(0, 3.6f + 0.8f, 0) * CM);
    round(0.35f, 0.6f, BLACK, 5.2f);
    return maker.Make(false);
}

}  // namespace

std::vector<SecondaryModel> SecondaryModels() {
    std::vector<SecondaryModel> models;
    for (const DemoProduct& product : DemoProducts()) {
        if (!product.secondary) continue;
        // A product newly marked `secondary` stops here instead of getting the lantern under its
        // own number.
        if (product.id != "1001") throw std::logic_error("No secondary model is drawn for product " + product.id);
        models.push_back({product.id, Lantern()});
    }
    return models;
}

void WriteSecondaryModels(const std::filesystem::path& folder, const Progress& progress) {
    for (const SecondaryModel& secondary : SecondaryModels()) {
        const std::string name = secondary.TemplateName();
        std::filesystem::create_directories(folder / name);
        WriteFileAtomically(folder / name / name, TemplateArchive(name, secondary.model));
        progress(fmt::format("wrote {}", (folder / name / name).string()));
    }
}

}  // namespace KIVO::Content
