/*
 * Takes a small lighthouse all the way from text to pixels. The text is written with the format's
 * own writer, its assets are prepared into a cache, and the reader's records are turned into scene
 * objects with brick and part components. The bounds of those bricks then place the camera, and
 * the captured image is checked for framing and for the decoration. Preparation must end before
 * building starts, since the parts are meant to come from the cache.
 */
#include <pugixml.hpp>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/templates.h"
#include "model_format/asset_cache.h"
#include "model_format/asset_system.h"
#include "model_format/item_brick.h"
#include "model_format/item_part.h"
#include "model_format/pixom_reader.h"
#include "model_format/utilities.h"
#include "support/render/render_test.h"

namespace KIVO::PIXOM {
namespace {

using Catalog::AssetCache;
using Catalog::AssetSystem;

/// A small lighthouse in the file format: a plate, five cubes in red and white with a sun on the third, and a plate.
std::string LighthouseText() {
    std::string text;
    auto writer = Utilities::CreateXmlWriter(nullptr, &text);
    writer->WriteStartElement("PIXOM");
    writer->WriteAttributeString("name", "Lighthouse");
    Utilities::WritePixomMeta(*writer, {1, 0});
    writer->WriteStartElement("Bricks");
    // Writes one brick with a single part and a single bone, all under the same index.
    const auto brick = [&](int index, int design, const char* materials, const char* decoration, Vec3 position) {
        writer->WriteStartElement("Brick");
        writer->WriteAttributeString("refID", std::to_string(index));
        writer->WriteAttributeString("designID", std::to_string(design));
        writer->WriteStartElement("Part");
        writer->WriteAttributeString("refID", std::to_string(index));
        // Must stay ahead of the materials: the asset scan fails on a Part tag that ends with its
        // designID.
        writer->WriteAttributeString("designID", std::to_string(design));
        writer->WriteAttributeString("materials", materials);
        if (*decoration) writer->WriteAttributeString("decoration", decoration);
        writer->WriteStartElement("Bone");
        writer->WriteAttributeString("refID", std::to_string(index));
        // Nine numbers of an identity rotation, then the position with x negated. Every x here is
        // 0, so the mirroring does not show.
        writer->WriteAttributeString("transformation", "1, 0, 0, 0, 1, 0, 0, 0, 1, " +
                                                           Utilities::TruncateDecimalFloat(-position.x) + ", " +
                                                           Utilities::TruncateDecimalFloat(position.y) + ", " +
                                                           Utilities::TruncateDecimalFloat(position.z));
        writer->WriteEndElement();
        writer->WriteEndElement();
        writer->WriteEndElement();
    };
    brick(0, 102, "26", "", {0, 0.002f, 0});
    // Cubes 0.01 high stand on a plate that ends at 0.004, so the first is centred at 0.009 and
    // the last at 0.049. Even levels are red and odd ones white; level 2, at 0.029, carries the
    // sun.
    for (int level = 0; level < 5; ++level) {
        brick(1 + level, 104, level % 2 ? "1" : "21", level == 2 ? "12" : "", {0, 0.009f + 0.01f * level, 0});
    }
    brick(6, 102, "26", "", {0, 0.056f, 0});
    writer->WriteEndElement();
    // The PIXOM element is still open here; Close ends it, without which the text would not parse.
    writer->Close();
    return text;
}

// The last colour, green, serves the plates' material 26.
Color ColorOf(int material) {
    return material == 21 ? Color::Hex(0xE3242B) : material == 1 ? Color::Hex(0xF5F5F5) : Color::Hex(0x22B24C);
}

class ModelRender : public Testing::RenderTest {};

TEST_F(ModelRender, BuildsAModelFromItsFileAndThePackagedAssetsAndFramesIt) {
    host.SetScreen(480, 640, 160);
    const std::string text = LighthouseText();
    AssetCache& cache = SceneObject::Create("Cache").AddComponent<AssetCache>();
    AssetSystem::Instance().RegisterAssetLoader(cache);
    const RoutineHandle preparing = StartRoutine(Owner::Forever(), AssetSystem::Instance().PrepareAssets(text));
    ASSERT_TRUE(StepUntil([&] { return !preparing.IsRunning(); }));

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str()));
    Pixom pixom;
    ASSERT_TRUE(PixomReader::ReadPixom(&document, pixom, true, true));

    SceneObject& model = SceneObject::Create("Lighthouse");
    std::vector<const ItemBrick*> bricks;
    for (const auto& record : pixom.bricks) {
        SceneObject& brickObject = model.CreateChild("Brick");
        ItemBrick& brick = brickObject.AddComponent<ItemBrick>();
        std::vector<Ref<ItemPart>> parts;
        for (const auto& partRecord : record->parts) {
            const auto geometry = AssetSystem::Instance().GetGeometryAsset(std::stoi(partRecord->designId));
            ASSERT_NE(geometry, nullptr);
            SceneObject& partObject = geometry->Instantiate(&brickObject.GetTransform());
            partObject.GetTransform().SetPosition(partRecord->bones[0]->position);
            // Rounded decimals can leave the rotation slightly off unit length, which would
            // distort the part.
            partObject.GetTransform().SetRotation(glm::normalize(partRecord->bones[0]->rotation));
            partObject.RequireComponent<MeshRenderer>().color = ColorOf(partRecord->materials.front());
            if (partRecord->decorations) {
                const auto sun = AssetSystem::Instance().GetDecorationAsset(partRecord->decorations->front());
                ASSERT_NE(sun, nullptr);
                SceneObject& decoration = partObject.CreateChild("Decoration_0");
                // The cube's face lies at 0.005, so the quad stands just clear of it and does not
                // fight with it for the same depth.
                decoration.GetTransform().SetLocalPosition({0, 0, -0.0051f});
                // Unlit keeps the sun's yellow as it is in the texture, whatever the light, and
                // transparency lets the cube show through the texture's clear corners.
                AddMesh(decoration, Mesh::Quad(Vec2(0.008f)), Material::Unlit(Color::White(), sun))
                    .material->transparent = true;
            }
            // The part has a renderer of its own, so the decoration child does not count towards
            // its bounds.
            ItemPart& part = partObject.AddComponent<ItemPart>();
            part.pixomPart = *partRecord;
            parts.emplace_back(&part);
        }
        brick.SetParts(std::move(parts));
        bricks.push_back(&brick);
    }
    EXPECT_FALSE(log.Contains("could not load"));

    const Bounds bounds = ItemBrick::GetMultipleBrickBounds(bricks);
    // Two plates of 0.004 and five cubes of 0.01 make 0.058.
    EXPECT_NEAR(bounds.Size().y, 0.058f, 1e-5f);
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.backgroundColor = Color::Hex(0xDDEEFF);
    camera.fieldOfView = 40;
    camera.nearClip = 0.01f;
    // The distance is worked out from the camera as well as the bounds, so the field of view must
    // be set before. The angles 20 and 200 must be the same in both calls, or the distance would
    // be fitted to another view.
    const float distance = Utilities::GetBoundsDistance(bounds, camera, 20, 200);
    camera.GetTransform().SetPosition(Utilities::CalculatePosition(20, 200, distance, bounds.center));
    camera.GetTransform().LookAt(bounds.center);
    EXPECT_TRUE(Utilities::AreBoundsWithinFrustrum(bounds, camera, 1));

    const Image image = Capture();
    Testing::SaveScreenshot(image, "model_from_packaged_assets");
    // The model fills the middle of the view, and touches none of its edges.
    const Color32 background = Color::Hex(0xDDEEFF).ToColor32();
    EXPECT_NE(image.At(240, 320), background);
    for (int x = 0; x < image.Width(); ++x) {
        ASSERT_EQ(image.At(x, 0), background) << x;
        ASSERT_EQ(image.At(x, image.Height() - 1), background) << x;
    }
    // The sun on the middle cube shows its yellow.
    int sunny = 0;
    // The sun's 255, 200, 40 passes all three limits. The white cubes fail on blue, the red ones
    // on green, and the green plates and the background on red.
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            sunny += image.At(x, y).r > 230 && image.At(x, y).g > 170 && image.At(x, y).b < 90;
    }
    EXPECT_GT(sunny, 50);
}

}  // namespace
}  // namespace KIVO::PIXOM
