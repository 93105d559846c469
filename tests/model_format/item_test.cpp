/*
 * Checks how parts and bricks measure their bounds and how a part writes its materials and
 * decorations as text. The scenes are built from unit boxes, so that the expected corners can be
 * worked out by hand and compared exactly. Children are found by the names "Material_n" and
 * "Decoration_n", and ids are read from the names of materials and textures.
 */
#include "base/errors.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "model_format/item_brick.h"
#include "model_format/item_part.h"
#include "support/engine/engine_test.h"

namespace KIVO::PIXOM {
namespace {

class Items : public Testing::EngineTest {
protected:
    /// A part of unit boxes, one at each of `offsets` (as children "Material_0", …), or its own when empty.
    ItemPart& Part(Vec3 position, std::vector<Vec3> offsets = {}) {
        SceneObject& object = SceneObject::Create("Part");
        object.GetTransform().SetPosition(position);
        if (offsets.empty()) AddMesh(object, Mesh::Box(Vec3(1)), Material::Glossy());
        for (size_t i = 0; i < offsets.size(); ++i) {
            SceneObject& surface = object.CreateChild("Material_" + std::to_string(i));
            surface.GetTransform().SetLocalPosition(offsets[i]);
            AddMesh(surface, Mesh::Box(Vec3(1)), Material::Glossy());
        }
        return object.AddComponent<ItemPart>();
    }

    static std::shared_ptr<Material> Textured(const std::string& textureName) {
        auto material = Material::Glossy();
        // An empty name gives a material without a texture, which a part writes as decoration 0.
        if (!textureName.empty()) {
            material->texture = Texture::Create(Image(1, 1));
            material->texture->name = textureName;
        }
        return material;
    }
};

// Reading stops at the first character that is no digit, so a name starting with a letter gives an
// empty id. The id stays text: "021" keeps its zero.
TEST(ItemPartNames, TrimMaterialNamesToTheirLeadingDigits) {
    const struct {
        const char *name, *id;
    } cases[] = {{"7Glossy", "7"}, {"Glossy7", ""}, {"45", "45"}, {"", ""}, {"021 red", "021"}};
    for (const auto& c : cases) EXPECT_EQ(ItemPart::TrimMatName(c.name), c.id) << c.name;
}

// A renderer on the part itself hides those of its children; only without one are the "Material_n"
// children reported.
TEST_F(Items, ReportOnlyTheirOwnRendererWhenTheyHaveOne) {
    ItemPart& part = Part({0, 0, 0});
    AddMesh(part.Object().CreateChild("Material_0"), Mesh::Box(Vec3(1)), Material::Glossy());
    ASSERT_EQ(part.GetPartRenderers().size(), 1u);
    EXPECT_EQ(&part.GetPartRenderers()[0]->Object(), &part.Object());
    part.Object().CreateChild("Plain");
    EXPECT_EQ(Part({0, 0, 0}, {{0, 0, 0}, {1, 0, 0}}).GetPartRenderers().size(), 2u);
}

// Boxes centred at x 10 and 12 reach from 9.5 to 12.5. A scale of 0 leaves that as it is, while a
// scale of 2 in x doubles the width from 3 to 6 about the same centre, 11.
TEST_F(Items, BoundTheirEnabledRenderers) {
    ItemPart& part = Part({10, 0, 0}, {{0, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(part.GetWholePartBounds(Vec3(0)), Bounds::FromCorners({9.5f, -0.5f, -0.5f}, {12.5f, 0.5f, 0.5f}));
    const Bounds doubled = part.GetWholePartBounds({2, 1, 1});
    EXPECT_EQ(doubled.center, Vec3(11, 0, 0));
    EXPECT_EQ(doubled.Size(), Vec3(6, 1, 1));

    part.GetPartRenderers()[1]->SetEnabled(false);
    EXPECT_EQ(part.GetBounds().size(), 1u);
    part.GetPartRenderers()[0]->SetEnabled(false);
    // With no renderer enabled the result is the zero box at the origin, not one at the part's
    // position.
    EXPECT_EQ(part.GetWholePartBounds(Vec3(0)), Bounds{});
}

TEST_F(Items, TakeTheZeroBoxOfAHiddenPartIntoTheBricksBounds) {
    ItemPart& shown = Part({10, 0, 0});
    ItemPart& hidden = Part({20, 0, 0});
    hidden.GetPartRenderers()[0]->SetEnabled(false);
    ItemBrick& brick = SceneObject::Create("Brick").AddComponent<ItemBrick>();
    brick.SetParts({&shown, &hidden});
    // The shown part spans x 9.5 to 10.5. The hidden one adds its zero box at the origin, not its
    // place at 20, so the brick reaches from 0 to 10.5.
    EXPECT_EQ(brick.GetSingleBrickBounds(), Bounds::FromCorners({0, -0.5f, -0.5f}, {10.5f, 0.5f, 0.5f}));

    ItemBrick& other = SceneObject::Create("Brick").AddComponent<ItemBrick>();
    EXPECT_EQ(other.GetSingleBrickBounds(), Bounds{});
    other.SetParts({&Part({-3, 0, 0})});
    EXPECT_EQ(ItemBrick::GetMultipleBrickBounds({&brick, &other}),
              Bounds::FromCorners({-3.5f, -0.5f, -0.5f}, {10.5f, 0.5f, 0.5f}));
    // A brick without parts has a zero box, but an empty list of bricks throws.
    EXPECT_THROW(ItemBrick::GetMultipleBrickBounds({}), ArgumentException);
}

TEST_F(Items, WriteRepeatedMaterialsAsZero) {
    SceneObject& object = SceneObject::Create("Part");
    for (const char* name : {"7a", "7b", "7", "9"}) {
        auto material = Material::Glossy();
        material->name = name;
        const int index = object.GetTransform().ChildCount();
        AddMesh(object.CreateChild("Material_" + std::to_string(index)), Mesh::Box(Vec3(1)), material);
    }
    // The names trim to 7, 7, 7 and 9, and a repeated id is written as 0.
    EXPECT_EQ(object.AddComponent<ItemPart>().GetMaterialsString(), "7,0,0,9");

    ItemPart& single = Part({0, 0, 0});
    single.GetPartRenderers()[0]->material->name = "45";
    EXPECT_EQ(single.GetMaterialsString(), "45");

    SceneObject& bare = SceneObject::Create("Part");
    bare.CreateChild("Material_0");
    // A "Material_0" child without a renderer leaves no material to write, which throws.
    EXPECT_THROW(bare.AddComponent<ItemPart>().GetMaterialsString(), ArgumentException);
}

TEST_F(Items, WriteDecorationsOfTheIndicesBelowTheChildCount) {
    SceneObject& object = SceneObject::Create("Part");
    AddMesh(object.CreateChild("Material_0"), Mesh::Box(Vec3(1)), Material::Glossy());
    AddMesh(object.CreateChild("Material_1"), Mesh::Box(Vec3(1)), Material::Glossy());
    AddMesh(object.CreateChild("Decoration_0"), Mesh::Quad(Vec2(1)), Textured("12"));
    AddMesh(object.CreateChild("Decoration_2"), Mesh::Quad(Vec2(1)), Textured("40"));
    ItemPart& part = object.AddComponent<ItemPart>();
    // The child count sets how far the indices are tried. Four children give 0 to 3, which finds
    // decorations 0 and 2; the gap at 1 writes nothing.
    EXPECT_EQ(part.GetDecorationsString(), "12,40");
    Destroy(object.GetTransform().Find("Material_0")->Object());
    Destroy(object.GetTransform().Find("Material_1")->Object());
    Step();
    // Two children remain, so only indices 0 and 1 are tried and "Decoration_2" is no longer
    // reached.
    EXPECT_EQ(part.GetDecorationsString(), "12");

    SceneObject& blank = SceneObject::Create("Part");
    AddMesh(blank.CreateChild("Decoration_0"), Mesh::Quad(Vec2(1)), Textured(""));
    AddMesh(blank.CreateChild("Decoration_1"), Mesh::Quad(Vec2(1)), Textured("12"));
    EXPECT_EQ(blank.AddComponent<ItemPart>().GetDecorationsString(), "0,12");
    EXPECT_EQ(Part({0, 0, 0}).GetDecorationsString(), "");
}

}  // namespace
}  // namespace KIVO::PIXOM
