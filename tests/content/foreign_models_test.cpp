#include <algorithm>

#include <gmock/gmock.h>

#include "base/files.h"
#include "content/gltf_validator.h"
#include "content/pack/packer.h"
#include "engine/assets/gltf_model.h"
#include "support/process/temp_folder.h"

namespace KIVO::Testing {
namespace {

/// glTF 2.0 files that other tools made, among them deliberately broken ones.
const std::filesystem::path FOREIGN_MODELS = "/usr/share/assimp/models/glTF2";

/// A catalogue of one product whose model is `model`; it is static when its file has no clip to build it with.
void WriteOneProductSource(const std::filesystem::path& folder, const std::string& model) {
    bool animated = false;
    try {
        animated = !GltfModel::ReadBinary(model).clips.empty();
    } catch (const FormatException&) {
    }
    WriteFileAtomically(folder / "models/1.glb", model);
    WriteFileAtomically(folder / "catalogue.json", R"({"year": "2030", "period": "1hy", "catalogsVersion": 1,
        "animationsVersion": 1, "themes": [{"id": "t"}],
        "products": [{"id": "1", "model": "models/1.glb", "theme": "t", "static": )" +
                                                       std::string(animated ? "false" : "true") + R"(}],
        "catalogues": [{"locale": "xx-yy", "pages": [{"number": 1, "products": ["1"]}]}]})");
}

TEST(ForeignModelsTest, PacksWhatTheValidatorPassesAndNamesTheFaultOfTheRest) {
    TempFolder converted, written;
    ConvertToGlb(FOREIGN_MODELS, converted.Path());
    const auto reports = Validate(converted.Path());
    // The faults that the packer names; every other file packs. Required extensions are refused whatever the
    // validator says, since glTF itself forbids showing such a file without them.
    const std::map<std::string, std::string> refused = {
        {"BoxBadNormals-glTF-Binary_BoxBadNormals.glb", "has a normal of zero length"},
        {"BoxTextured-glTF-techniqueWebGL_BoxTextured.glb",
         "the extension KHR_technique_webgl, which is not supported"},
        {"BoxWithInfinites-glTF-Binary_BoxWithInfinites.glb", "has a position that is not a finite number"},
        {"IncorrectVertexArrays_Cube.glb", "has a partial triangle"},
        {"IndexOutOfRange_AllIndicesOutOfRange.glb", "has an index out of range"},
        {"IndexOutOfRange_IndexOutOfRange.glb", "has an index out of range"},
        {"MissingBin_BoxTextured.glb", "BIN chunk"},
        {"RecursiveNodes_RecursiveNodes.glb", "node 0 is its own ancestor"},
        {"SchemaFailures_sceneWrongType.glb", "BoxTextured0.bin"},
        {"TestNoRootNode_NoScene.glb", "its default scene 0 is out of range"},
        {"draco_2CylinderEngine.glb", "the extension KHR_draco_mesh_compression, which is not supported"},
        {"issue_3269_texcoord_crash.glb", "has a texture but no UVs"},
        {"wrongTypes_badArray.glb", "has no primitives"},
    };
    ASSERT_GE(reports.size(), 46u);
    int packed = 0;
    for (const auto& [file, report] : reports) {
        TempFolder source, out;
        WriteOneProductSource(source.Path(), ReadFile(converted / file));
        const auto fault = refused.find(file);
        try {
            Content::Pack(source.Path(), out.Path(), [](std::string_view) {});
            EXPECT_EQ(fault, refused.end()) << file << " packs, but should be refused";
            ++packed;
            const auto folder = written / file;
            std::filesystem::create_directories(folder);
            ExtractGlbs(out.Path(), folder);
        } catch (const FormatException& error) {
            ASSERT_NE(fault, refused.end()) << file << ": " << error.what();
            EXPECT_THAT(error.what(), testing::StartsWith("models/1.glb: ")) << file;
            EXPECT_THAT(error.what(), testing::HasSubstr(fault->second)) << file;
            EXPECT_TRUE(std::filesystem::is_empty(out.Path())) << file << " left a tree behind";
            if (report.errors == 0)
                EXPECT_THAT(fault->second, testing::HasSubstr("extension")) << file << " is valid, yet refused";
        }
    }
    EXPECT_EQ(packed, int(reports.size() - refused.size()));

    // What the packer wrote of them is clean under the reference validator.
    for (const auto& folder : std::filesystem::directory_iterator(written.Path())) {
        for (const auto& [file, report] : Validate(folder.path())) {
            EXPECT_EQ(report.errors + report.warnings, 0)
                << folder.path().filename() << " " << file << ": " << testing::PrintToString(report.messages);
        }
    }
}

TEST(ForeignModelsTest, PacksAnOlderFileOnceConvertedWithItsPictureMaterialsAndTurningWheels) {
    // A truck of glTF 1.0, refused as it stands, whose legacy materials the converter turns into base colours and a
    // picture; one clip turns each of its two axles.
    TempFolder converted, source, out, written;
    UpgradeToGlb("/usr/share/assimp/models/glTF/CesiumMilkTruck/CesiumMilkTruck.gltf", converted / "truck.glb");
    EXPECT_EQ(Validate(converted.Path()).at("truck.glb").errors, 0);
    const GltfModel truck = GltfModel::ReadBinary(ReadFile(converted / "truck.glb"));
    EXPECT_EQ(std::ranges::count_if(truck.meshPictures, [](const auto& picture) { return picture != nullptr; }), 2);
    ASSERT_EQ(truck.clips.size(), 2u);
    for (const auto& clip : truck.clips) {
        ASSERT_EQ(clip->tracks.size(), 1u);
        EXPECT_EQ(clip->tracks[0].property, TransformTrack::Property::Rotation);
        EXPECT_NE(clip->tracks[0].values.front(), clip->tracks[0].values.back()) << "the wheel turns";
    }

    // Its picture keeps a note of colour space that the validator warns of; the packer writes the pixels alone.
    WriteOneProductSource(source.Path(), ReadFile(converted / "truck.glb"));
    Content::Pack(source.Path(), out.Path(), [](std::string_view) {});
    ExtractGlbs(out.Path(), written.Path());
    const auto reports = Validate(written.Path());
    EXPECT_EQ(reports.size(), 5u) << "the template and four meshes";
    for (const auto& [file, report] : reports)
        EXPECT_EQ(report.errors + report.warnings, 0) << file << ": " << testing::PrintToString(report.messages);
}

}  // namespace
}  // namespace KIVO::Testing
