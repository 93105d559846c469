/*
 * Checks `GltfModel::ReadBinary` on files built in memory: what it reads from whole ones, which
 * faulty ones it refuses with a `FormatException`, and how a picture lands on the screen. Many
 * cases start from `TriangleGltf` and replace members of its JSON or, through `WithFloat`, one
 * float of its buffer. Expected values are in the engine's space, where x has the opposite sign to
 * the file's; turns about y and the winding of triangles change direction with it.
 */
#include "engine/assets/gltf_model.h"

#include <cstring>
#include <limits>

#include <gmock/gmock.h>

#include "engine/assets/glb_files.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "support/render/render_test.h"

namespace KIVO::Testing {
namespace {

TEST(GltfModelTest, ReadsNodesMeshesAndClipsMirroredIntoOurSpace) {
    const GltfModel model = GltfModel::ReadBinary(TriangleGltf());
    ASSERT_EQ(model.nodes.size(), 2u);
    EXPECT_THAT(model.roots, testing::ElementsAre(0));
    EXPECT_THAT(model.nodes[0].children, testing::ElementsAre(1));
    const GltfNode& wheel = model.nodes[1];
    EXPECT_EQ(wheel.extras["meshId"].AsString(), "3001");
    EXPECT_EQ(wheel.position, Vec3(-1, 2, 3));
    // A quarter turn about y turns the other way once x is mirrored.
    const Quat expected = glm::angleAxis(glm::radians(-90.0f), Vec3(0, 1, 0));
    // A quaternion and its negative are the same turn, so the dot product may be 1 or -1.
    EXPECT_NEAR(glm::abs(glm::dot(wheel.rotation, expected)), 1, 1e-5);

    ASSERT_EQ(model.meshes.size(), 1u);
    const MeshData& mesh = model.meshes[0]->Data();
    EXPECT_THAT(mesh.positions, testing::ElementsAre(Vec3(0, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0)));
    // The winding turns too, so that the front of the triangle still faces +z in glTF, which is +z here.
    EXPECT_THAT(mesh.indices, testing::ElementsAre(0, 2, 1));
    // The edges are taken in index order 0, 2, 1: (0, 1, 0) x (-1, 0, 0) = (0, 0, 1). With the
    // file's order 0, 1, 2 the result would point to -z.
    const Vec3 front = glm::cross(mesh.positions[2] - mesh.positions[0], mesh.positions[1] - mesh.positions[0]);
    EXPECT_GT(front.z, 0);

    ASSERT_EQ(model.clips.size(), 1u);
    const AnimationClip& clip = *model.clips[0];
    EXPECT_EQ(clip.name, "build");
    // The key times are 0 and 2, so the clip lasts until its last key.
    EXPECT_FLOAT_EQ(clip.length, 2);
    ASSERT_EQ(clip.tracks.size(), 1u);
    // The wheel is node 1 in the file, but the track holds a path of two steps, which fits the
    // first root and then its first child.
    EXPECT_THAT(clip.tracks[0].node, testing::ElementsAre(0, 0));
    // The second key moves the wheel to (3, 0, 0) in the file. A translation needs three of the
    // four components, and the last stays 0.
    EXPECT_EQ(clip.tracks[0].values[1], Vec4(-3, 0, 0, 0));
    EXPECT_EQ(model.clipExtras[0]["sounds"].Items().size(), 1u);
}

TEST(GltfModelTest, RefusesFilesThatDoNotHoldTogether) {
    const std::string whole = TriangleGltf();
    // Two positions leave the index 2 without a vertex.
    const std::string positionsShort =
        R"("accessors": [{"bufferView": 0, "componentType": 5126, "count": 2, "type": "VEC3"},
                         {"bufferView": 1, "componentType": 5121, "count": 3, "type": "SCALAR"}])";
    // Thirty positions of 12 bytes need 360 bytes, while the view has 36.
    const std::string pastTheView =
        R"("accessors": [{"bufferView": 0, "componentType": 5126, "count": 30, "type": "VEC3"},
                         {"bufferView": 1, "componentType": 5121, "count": 3, "type": "SCALAR"}])";
    std::string chain = "[";
    // Node i has node i + 1 as its child, and the empty node added after the loop is number 300.
    // Each child thus exists and has one parent, which leaves the depth as the fault.
    for (int i = 0; i < 300; ++i) chain += "{\"children\": [" + std::to_string(i + 1) + "]},";
    chain += "{}]";
    // The brackets balance, so this is well-formed JSON that merely nests 100 arrays.
    const std::string deepExtras = "[{\"extras\": {\"a\": " + std::string(100, '[') + std::string(100, ']') + "}}]";
    const struct {
        const char* fault;
        std::string bytes;
    } cases[] = {
        {"nodes nested too deeply", TriangleGltf(chain)},
        {"JSON nested too deeply", TriangleGltf(deepExtras)},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"not a glTF", "hello, world"},
        {"empty", ""},
        {"index out of range", TriangleGltf({}, positionsShort)},
        {"accessor past its view", TriangleGltf({}, pastTheView)},
        {"cycle", TriangleGltf(R"([{"name": "a", "children": [1]}, {"name": "b", "children": [0]}])")},
        {"two parents", TriangleGltf(R"([{"children": [1, 2]}, {}, {"children": [1]}])")},
        {"child out of range", TriangleGltf(R"([{"children": [7]}, {}])")},
        {"outside buffer", TriangleGltf({}, R"("buffers": [{"byteLength": 72, "uri": "../../secret.bin"}])")},
        {"outside image", TriangleGltf({}, R"("images": [{"uri": "/etc/passwd"}])")},
        {"mesh out of range", TriangleGltf(R"([{"children": [1]}, {"mesh": 4}])")},
    };
    // Here the fault is just a label for a failing case. The test further down also compares the
    // messages.
    for (const auto& [fault, bytes] : cases) {
        EXPECT_THROW(GltfModel::ReadBinary(bytes), FormatException) << fault;
    }
}

}  // namespace
}  // namespace KIVO::Testing

namespace KIVO::Testing {
namespace {

/// `TriangleGltf` with the float at `offset` of its buffer replaced.
std::string WithFloat(std::string glb, size_t offset, float value) {
    // The buffer is the last thing in the file and its 72 bytes need no padding, so it is found by
    // counting back from the end. Offset 0 is x of the first position, 16 is y of the second, 40
    // the first key time and 44 the second. The offset may be at most 68, or the copy would run
    // past the string.
    std::memcpy(glb.data() + glb.size() - TriangleBuffer().size() + offset, &value, 4);
    return glb;
}

TEST(GltfModelTest, RefusesHostileFilesNamingTheFault) {
    // The object is left open, so that a case can add a matrix and the closing brace.
    const std::string wheel = R"({"name": "wheel", "mesh": 0)";
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The first count is 2^60 + 1. At a stride of 16 the last element starts at 2^60 * 16 = 2^64,
    // which is 0 in 64 bits. Cases that replace the accessors with two also empty the animations,
    // because the clip reads accessors 2 and 3. The case with a normal of zero length uses the
    // positions as normals, the first of which is (0, 0, 0). In the case of the node that is its
    // own ancestor, nodes 2 and 3 hold each other and hang below no root, so a walk from the scene
    // would not meet them.
    const struct {
        std::string bytes;
        // A part of the expected message, which has to name the place as well: the index, and the
        // name in brackets if the file gives one.
        const char* fault;
    } cases[] = {
        // count * stride wraps 64 bits to 0, which once passed the bounds test
        {TriangleGltf({}, R"("bufferViews": [{"buffer": 0, "byteLength": 48, "byteStride": 16},
                                             {"buffer": 0, "byteOffset": 36, "byteLength": 3}],
                             "accessors": [{"bufferView": 0, "componentType": 5126, "count": 1152921504606846977,
                                            "type": "VEC3"},
                                           {"bufferView": 1, "componentType": 5121, "count": 3, "type": "SCALAR"}],
                             "animations": [])"),
         "accessor 0 runs past its buffer view"},
        {WithFloat(TriangleGltf(), 0, nan), "mesh 0 (tri) has a position that is not a finite number"},
        {WithFloat(TriangleGltf(), 16, inf), "mesh 0 (tri) has a position that is not a finite number"},
        {WithFloat(TriangleGltf(), 44, 0), "animation 0 (build) has key times that are negative, repeat or go back"},
        {WithFloat(TriangleGltf(), 40, -1), "animation 0 (build) has key times that are negative, repeat or go back"},
        {TriangleGltf(R"([{"children": [1]}, {"name": "wheel", "mesh": 0, "rotation": [0, 0, 0, 2]}])"),
         "node 1 (wheel) has a rotation that is not a unit quaternion"},
        {TriangleGltf({}, R"("meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 0}}]}])"),
         "mesh 0 has a normal of zero length"},
        {TriangleGltf(R"([{"children": [1]}, {}, {"children": [3]}, {"children": [2]}])"),
         "node 2 is its own ancestor"},
        {TriangleGltf(R"([{"children": [1]}, {}, {"children": [1]}])"), "node 1 has two parents"},
        {TriangleGltf({}, R"("extensionsUsed": ["EXT_made_up"], "extensionsRequired": ["EXT_made_up"])"),
         "it uses the extension EXT_made_up, which is not supported"},
        {TriangleGltf(R"([{"children": [1]}, {"mesh": -2}])"), "node 1 has a mesh out of range"},
        {TriangleGltf({}, R"("accessors": [{"bufferView": 0, "componentType": 5126, "count": 0, "type": "VEC3"},
                                           {"bufferView": 1, "componentType": 5121, "count": 3, "type": "SCALAR"}],
                             "animations": [])"),
         "accessor 0 holds no elements"},
        {TriangleGltf({}, R"("extensionsUsed": ["KHR_draco_mesh_compression"],
                             "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "extensions":
                                 {"KHR_draco_mesh_compression": {"bufferView": 0, "attributes": {"POSITION": 0}}}}]}])"),
         "it uses the extension KHR_draco_mesh_compression, which is not supported"},
        {TriangleGltf({}, R"("asset": {"version": "1.0"})"), "it is glTF 1.0"},
        {TriangleGltf("[{\"children\": [1]}, " + wheel + R"(, "matrix": [1,0,0,0, 0.5,1,0,0, 0,0,1,0, 0,0,0,1]}])"),
         "node 1 (wheel) has a matrix with shear"},
        {TriangleGltf("[{\"children\": [1]}, " + wheel + R"(, "matrix": [-1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]}])"),
         "node 1 (wheel) has a matrix that mirrors"},
        {TriangleGltf({}, R"("scene": 3)"), "its default scene 3 is out of range"},
        {TriangleGltf({}, R"("meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "mode": 9}]}])"),
         "mesh 0 has an unknown primitive mode"},
    };
    for (const auto& [bytes, fault] : cases) {
        try {
            GltfModel::ReadBinary(bytes);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test through the framework.
            ADD_FAILURE() << "taken: " << fault;
        } catch (const FormatException& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(fault));
        }
    }
}

// glTF stores matrices by columns. Here they are (0, 0, -2), (0, 2, 0) and (2, 0, 0), each of
// length 2, which gives the scale; divided by it they turn x to -z and z to x, a quarter turn
// about y. The last column holds the move (1, 2, 3).
TEST(GltfModelTest, TakesMatricesStripsAndAColourForEachPrimitive) {
    // A quarter turn about y, a scale of 2 and a move, as one matrix; two primitives: a strip in red and a list in
    // blue; a scene of two roots.
    const std::string nodes = R"([{"name": "body", "mesh": 0,
        "matrix": [0,0,-2,0, 0,2,0,0, 2,0,0,0, 1,2,3,1]}, {"name": "lamp"}])";
    // Mode 5 is a triangle strip and mode 1 is lines; the second primitive names no mode, which
    // means a list of triangles.
    const std::string extra = R"("scenes": [{"nodes": [0, 1]}], "animations": [],
        "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}},
                      {"pbrMetallicRoughness": {"baseColorFactor": [0, 0, 1, 0.5]}, "alphaMode": "BLEND"}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "mode": 5, "material": 0},
                                   {"attributes": {"POSITION": 0}, "indices": 1, "material": 1},
                                   {"attributes": {"POSITION": 0}, "mode": 1}]}])";
    const GltfModel model = GltfModel::ReadBinary(TriangleGltf(nodes, extra));
    EXPECT_THAT(model.roots, testing::ElementsAre(0, 1));
    const GltfNode& body = model.nodes[0];
    EXPECT_NEAR(glm::distance(body.position, Vec3(-1, 2, 3)), 0, 1e-6);
    EXPECT_NEAR(glm::distance(body.scale, Vec3(2)), 0, 1e-6);
    const Quat expected = glm::angleAxis(glm::radians(-90.0f), Vec3(0, 1, 0));  // mirrored, as in the first test
    EXPECT_NEAR(glm::abs(glm::dot(body.rotation, expected)), 1, 1e-5);

    // The lines are left out and said so; the blue part hangs below the body, after its own children.
    ASSERT_EQ(model.meshes.size(), 2u);
    EXPECT_THAT(model.leftOut, testing::ElementsAre(testing::HasSubstr("mesh 0 is made of lines")));
    // The file has two nodes, so the added one gets index 2 and the file's own indices stay valid.
    ASSERT_THAT(body.children, testing::ElementsAre(2));
    EXPECT_EQ(model.nodes[2].name, "body 2");
    EXPECT_EQ(model.nodes[2].mesh, 1);
    // Compared as 8-bit colours, so that rounding in the floats does not matter.
    EXPECT_EQ(model.meshColors[size_t(body.mesh)]->ToColor32(), Color::Hex(0xff0000).ToColor32());
    EXPECT_FLOAT_EQ(model.meshColors[1]->a, 0.5f);
    EXPECT_EQ(model.meshes[0]->Data().indices.size(), 3u);  // a strip of three vertices is one triangle
}

}  // namespace
}  // namespace KIVO::Testing

namespace KIVO::Testing {
namespace {

using GltfPictureRender = RenderTest;

// The caller names T, since it sets how many bytes each value takes: 4 as float, 1 as uint8_t.
template <class T>
void Append(std::string& bin, std::initializer_list<T> values) {
    for (T value : values) bin.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

TEST_F(GltfPictureRender, APictureLiesOnItsSquareAsTheFileLaysItFromTheTopLeft) {
    // A picture of four colours on a square facing the file's front, its UVs counted from the picture's top left as
    // glTF counts them: (0, 0) at the square's upper left corner.
    Image picture(2, 2);
    // Row 0 of an `Image` is the bottom one, so y = 1 is the upper row of this picture.
    picture.At(0, 1) = Color::Hex(0xff0000).ToColor32();  // top left
    picture.At(1, 1) = Color::Hex(0x00ff00).ToColor32();  // top right
    picture.At(0, 0) = Color::Hex(0x0000ff).ToColor32();  // bottom left
    picture.At(1, 0) = Color::Hex(0xffffff).ToColor32();  // bottom right
    const std::string png = picture.EncodePng();
    std::string bin;
    Append<float>(bin, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});  // positions, at 0
    // v grows downwards in glTF, so the corner at (0, 0, 0), the lower left, has the UV (0, 1).
    Append<float>(bin, {0, 1, 1, 1, 1, 0, 0, 0});              // UVs, at 48
    // The last two zeros fill the buffer up to 88, where the picture starts. The view's length of
    // 6 leaves them out.
    Append<uint8_t>(bin, {0, 1, 2, 0, 2, 3, 0, 0});            // indices, at 80
    bin += png;                                                // at 88
    // The lengths of the buffer and the picture are put in as they come, since the size of the PNG
    // is not fixed. `Glb` may pad the chunk by up to 3 bytes more than the byteLength given here,
    // which the format allows.
    const std::string json = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2, "material": 0}]}],
        "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
        "textures": [{"source": 0}], "images": [{"bufferView": 3, "mimeType": "image/png"}],
        "buffers": [{"byteLength": )" +
                             std::to_string(bin.size()) + R"(}],
        "bufferViews": [{"buffer": 0, "byteLength": 48}, {"buffer": 0, "byteOffset": 48, "byteLength": 32},
                        {"buffer": 0, "byteOffset": 80, "byteLength": 6},
                        {"buffer": 0, "byteOffset": 88, "byteLength": )" +
                             std::to_string(png.size()) + R"(}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
                       "min": [0, 0, 0], "max": [1, 1, 0]},
                      {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC2"},
                      {"bufferView": 2, "componentType": 5121, "count": 6, "type": "SCALAR"}]})";
    const GltfModel model = GltfModel::ReadBinary(Glb(json, bin));
    ASSERT_EQ(model.meshes.size(), 1u);
    // Stops the test here if there is no picture, as it is dereferenced below.
    ASSERT_TRUE(model.meshPictures[0]);

    // Drawn unlit, its front turned to the camera, which looks along z from the origin.
    SceneObject& square = SceneObject::Create("Square");
    square.GetTransform().SetPosition({0.5f, -0.5f, 3});
    // The front faces +z after reading, away from a camera that looks along +z, so half a turn
    // brings it round.
    square.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
    // Unlit and white, so that neither light nor tint changes the picture's colours before they
    // are compared.
    AddMesh(square, model.meshes[0], Material::Unlit(Color::White(), model.meshPictures[0]->texture));
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    const Image image = Capture();
    Screenshot("gltf-picture-on-square");
    // As seen, the upper left quarter of the square is red, and so on: nothing upside down, nothing mirrored.
    const struct {
        Vec2 at;  ///< in the file's units on the square, from its lower left corner
        uint32_t colour;
    } quarters[] = {
        {{0.25f, 0.75f}, 0xff0000}, {{0.75f, 0.75f}, 0x00ff00}, {{0.25f, 0.25f}, 0x0000ff}, {{0.75f, 0.25f}, 0xffffff}};
    // Each point is the middle of a quarter and so the centre of one of the four pixels, where
    // bilinear filtering mixes in no neighbour.
    for (const auto& [at, colour] : quarters) {
        // The points are in the file's space and have to be mirrored before the square's transform
        // applies: (0.25, 0.75) becomes (-0.25, 0.75), the half turn makes it (0.25, 0.75) again,
        // and the move puts it at (0.75, 0.25, 3).
        const Vec3 world = square.GetTransform().TransformPoint(GltfSpace::Mirror(Vec3(at, 0)));
        const Vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_THAT(image.At(int(screen.x), int(screen.y)), IsNear(Color::Hex(colour), 40))
            << "at " << at.x << ", " << at.y << " on the square, " << screen.x << ", " << screen.y << " on screen";
    }
}

}  // namespace
}  // namespace KIVO::Testing
