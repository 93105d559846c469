#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/json.h"
#include "catalog_data/demo_site.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "journeys/catalog_app_journey.h"

// Models that other tools made, packed into the demo catalogue in place of five of its own and built on the
// printed page: a textured box, an engine of many materials, a cube whose clip moves its morph targets, a skinned
// strip whose clip turns a joint, and a textured truck of the older glTF 1.0, brought to 2.0 by the standard converter,
// whose clip turns its wheels. Of the glTF 2.0 files only the cube and the strip have clips, and neither moves what
// the app shows: the cube builds as static products do, and the strip builds by its clip, which moves nothing. The
// truck builds by its clip.

namespace KIVO::Testing {
namespace {

/// glTF 2.0 files that other tools made, and a glTF 1.0 one.
const std::filesystem::path FOREIGN_MODELS = "/usr/share/assimp/models/glTF2";
const std::filesystem::path OLDER_TRUCK = "/usr/share/assimp/models/glTF/CesiumMilkTruck/CesiumMilkTruck.gltf";

/// Products of the demo's second and third spreads, and what shows in their place.
struct ForeignProduct {
    const char* id;
    const char* screenshot;
};
constexpr ForeignProduct TEXTURED{"1002", "foreign-textured"};
constexpr ForeignProduct MATERIALS{"1004", "foreign-materials"};
constexpr ForeignProduct MORPHS{"1005", "foreign-building"};
constexpr ForeignProduct CLIP{"1003", ""};
constexpr ForeignProduct TRUCK{"1006", "foreign-clip"};

void Run(const std::string& command, const std::filesystem::path& log) {
    if (std::system((command + " > " + log.string() + " 2>&1").c_str()) != 0)
        throw std::runtime_error(command + " failed: " + TryReadFile(log).value_or(""));
}

/// The demo's source with the four models replaced, packed once for the program.
const std::filesystem::path& ForeignSite() {
    static const TempFolder folder;  // the program's tests share it; it goes when the program ends
    static const std::filesystem::path site = [] {
        const TempFolder* const made = &folder;
        const std::filesystem::path source = *made / "source", log = *made / "log.txt";
        std::filesystem::copy(DemoSite().parent_path() / "source", source, std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(FOREIGN_MODELS / "BoxTextured-glTF-Binary/BoxTextured.glb",
                                   source / "models" / (TEXTURED.id + std::string(".glb")),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(FOREIGN_MODELS / "2CylinderEngine-glTF-Binary/2CylinderEngine.glb",
                                   source / "models" / (MATERIALS.id + std::string(".glb")),
                                   std::filesystem::copy_options::overwrite_existing);
        const auto convert = [&](const std::string& from, const std::string& glb, const ForeignProduct& product) {
            Run("node '" GLTF_SCRIPTS "/to_glb.js' '" + (FOREIGN_MODELS / from).string() + "' '" +
                    (*made / "converted").string() + "'",
                log);
            std::filesystem::copy_file(*made / "converted" / glb,
                                       source / "models" / (product.id + std::string(".glb")),
                                       std::filesystem::copy_options::overwrite_existing);
        };
        convert("simple_skin", "simple_skin.glb", CLIP);
        convert("glTF-Sample-Models/AnimatedMorphCube-glTF", "AnimatedMorphCube.glb", MORPHS);
        Run("node '" GLTF_VALIDATOR_MODULES "/gltf-pipeline/bin/gltf-pipeline.js' -i '" + OLDER_TRUCK.string() +
                "' -o '" + (source / "models" / (TRUCK.id + std::string(".glb"))).string() + "'",
            log);

        // The engine has no clip, and the cube none that the app plays: they build as static products do.
        Json catalogue = Json::Parse(ReadFile(source / "catalogue.json"));
        Json products = Json::Array();
        for (Json product : catalogue["products"].Items()) {
            const std::string id = product["id"].AsString();
            if (id == MATERIALS.id || id == MORPHS.id) product.Set("static", true).Remove("sounds");
            products.Add(product);
        }
        catalogue.Set("products", products);
        WriteFileAtomically(source / "catalogue.json", catalogue.ToIndentedString());
        Run(std::string("TSAN_OPTIONS=report_bugs=0 ") + KIVO_CONTENT_PROGRAM + " pack '" + source.string() + "' '" +
                (*made / "site").string() + "'",
            log);
        return folder / "site";
    }();
    return site;
}

class ForeignModels : public CatalogAppJourney {
protected:
    ForeignModels() : CatalogAppJourney(ForeignSite()) {}

    /// Taps on through the spread's products until `product` is built on the page.
    void ShowProduct(const ForeignProduct& product) {
        for (int taps = 0; taps < 4 && ModelShown() != product.id; ++taps) {
            StepUntilShown("NextButton");
            Tap("NextButton");
            StepUntilReal([&] { return ModelShown() == product.id; }, 60, 30);
        }
        ASSERT_EQ(ModelShown(), product.id);
    }

    /// The parts of the model on the page that are drawn with a picture.
    int TexturedParts() {
        int textured = 0;
        for (const MeshRenderer* part : Find("AnimationTarget").GetComponentsInChildren<MeshRenderer>())
            if (part->material && part->material->texture) ++textured;
        return textured;
    }
    /// The colours that the model's parts are drawn in.
    std::set<uint32_t> PartColours() {
        std::set<uint32_t> colours;
        for (const MeshRenderer* part : Find("AnimationTarget").GetComponentsInChildren<MeshRenderer>()) {
            const Color colour = part->color.value_or(part->material ? part->material->color : Color::White());
            const Color32 c = colour.ToColor32();
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
        return colours;
    }
};

TEST_F(ForeignModels, BuildOnThePageWithTheirPicturesAndColours) {
    StartApp();
    GoToScanning();
    StepUntilShown("ProductScreen", 300);
    desk->NextSpread();

    // Animated products come first. The strip's clip plays, or the app would have passed over it; but its one
    // side faces away from this camera, which looks at the page from above its top.
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == CLIP.id; }));

    ShowProduct(TEXTURED);
    StepFor(3);
    Screenshot(TEXTURED.screenshot);
    EXPECT_EQ(TexturedParts(), 1) << "the box is drawn with its picture";

    ShowProduct(MATERIALS);
    StepFor(3);
    Screenshot(MATERIALS.screenshot);
    EXPECT_GE(PartColours().size(), 3u) << "each part keeps its own material's colour";

    // The truck comes first on the next spread, as animated products do, and its clip turns the wheels as it builds.
    // The clip is one and a quarter seconds long: the picture is taken while it plays.
    desk->NextSpread();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == TRUCK.id; }));
    SceneObject* wheels = Find("AnimationTarget").FindDescendant("Wheels");
    ASSERT_NE(wheels, nullptr);
    const Quat before = wheels->GetTransform().LocalRotation();
    StepFor(0.4f);
    Screenshot(TRUCK.screenshot);
    EXPECT_LT(std::abs(glm::dot(before, wheels->GetTransform().LocalRotation())), 0.999f) << "the wheels turn";
    EXPECT_EQ(TexturedParts(), 3) << "the body and both axles are drawn with the truck's picture";
    EXPECT_GE(PartColours().size(), 2u) << "the glass and trim keep their own colours";

    // Built by the app's own building animation, in its file's grey.
    ShowProduct(MORPHS);
    StepFor(2);
    Screenshot(MORPHS.screenshot);
}

}  // namespace
}  // namespace KIVO::Testing
