#include "engine/assets/gltf_model.h"

#include <gmock/gmock.h>

#include "engine/assets/glb_files.h"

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
    EXPECT_NEAR(glm::abs(glm::dot(wheel.rotation, expected)), 1, 1e-5);

    ASSERT_EQ(model.meshes.size(), 1u);
    const MeshData& mesh = model.meshes[0]->Data();
    EXPECT_THAT(mesh.positions, testing::ElementsAre(Vec3(0, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0)));
    // The winding turns too, so that the front of the triangle still faces +z in glTF, which is +z here.
    EXPECT_THAT(mesh.indices, testing::ElementsAre(0, 2, 1));
    const Vec3 front = glm::cross(mesh.positions[2] - mesh.positions[0], mesh.positions[1] - mesh.positions[0]);
    EXPECT_GT(front.z, 0);

    ASSERT_EQ(model.clips.size(), 1u);
    const AnimationClip& clip = *model.clips[0];
    EXPECT_EQ(clip.name, "build");
    EXPECT_FLOAT_EQ(clip.length, 2);
    ASSERT_EQ(clip.tracks.size(), 1u);
    EXPECT_THAT(clip.tracks[0].node, testing::ElementsAre(0, 0));
    EXPECT_EQ(clip.tracks[0].values[1], Vec4(-3, 0, 0, 0));
    EXPECT_EQ(model.clipExtras[0]["sounds"].Items().size(), 1u);
}

TEST(GltfModelTest, RefusesFilesThatDoNotHoldTogether) {
    const std::string whole = TriangleGltf();
    const std::string positionsShort =
        R"("accessors": [{"bufferView": 0, "componentType": 5126, "count": 2, "type": "VEC3"},
                         {"bufferView": 1, "componentType": 5121, "count": 3, "type": "SCALAR"}])";
    const std::string pastTheView =
        R"("accessors": [{"bufferView": 0, "componentType": 5126, "count": 30, "type": "VEC3"},
                         {"bufferView": 1, "componentType": 5121, "count": 3, "type": "SCALAR"}])";
    std::string chain = "[";
    for (int i = 0; i < 300; ++i) chain += "{\"children\": [" + std::to_string(i + 1) + "]},";
    chain += "{}]";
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
    for (const auto& [fault, bytes] : cases) {
        EXPECT_THROW(GltfModel::ReadBinary(bytes), FormatException) << fault;
    }
}

}  // namespace
}  // namespace KIVO::Testing
