#include "content/pack/packer.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"
#include "base/zip.h"
#include "content/model/glb_writer.h"
#include "content/model/model_maker.h"
#include "content/model/shapes.h"
#include "content/small_source.h"
#include "engine/animator/animator.h"
#include "engine/assets/asset_archive.h"
#include "engine/assets/asset_node_info.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

std::map<std::string, std::string> Tree(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] = ReadFile(entry.path());
    }
    return files;
}

/// Product 1 of the small source as a file of its own: three red blocks, 6 cm tall, with a building clip.
GltfModel AnimatedTower() {
    Content::ModelMaker maker("1");
    for (int i = 0; i < 3; ++i)
        maker.Add("block", Content::BevelledBlock({0.02f, 0.02f, 0.02f}, 0.002f), Color::Hex(0xd0312d),
                  {0, 0.01f + 0.02f * i, 0});
    return maker.Make(true);
}

struct PackerTest : EngineTest {
    PackerTest() { WriteSmallSource(source.Path()); }

    void Pack(const std::filesystem::path& out) {
        Content::Pack(source.Path(), out, [this](std::string_view step) { steps.emplace_back(step); });
    }

    TempFolder source, out;
    std::vector<std::string> steps;
};

TEST_F(PackerTest, WritesTheTreeOnceForEachMeshAndTheSameBytesEachTime) {
    Pack(out.Path());
    const auto tree = Tree(out.Path());
    TempFolder again;
    Pack(again.Path());
    EXPECT_EQ(Tree(again.Path()), tree);
    EXPECT_THAT(steps, testing::Contains(testing::HasSubstr("Model 2 (2 of 2)")));

    const Json config = Json::Parse(tree.at("app_config_v7.json"));
    EXPECT_EQ(config["catalogsVersion"].AsInt(), 2);
    EXPECT_TRUE(config["availableAnimations"].Items().at(1)["isStatic"].AsBool());

    // The tower and the wall are made of the same block, in other colours: one mesh archive serves both.
    const Json tower = Json::Parse(tree.at(SMALL_ANIMATIONS + "a1.json"));
    const Json wall = Json::Parse(tree.at(SMALL_ANIMATIONS + "a2.json"));
    ASSERT_EQ(tower["meshesUsed"].Items().size(), 1u);
    ASSERT_EQ(wall["meshesUsed"].Items().size(), 2u);
    EXPECT_EQ(tower["meshesUsed"].Items()[0], wall["meshesUsed"].Items()[0]);
    const std::string block = tower["meshesUsed"].Items()[0]["abName"].AsString();
    EXPECT_EQ(std::ranges::count_if(tree, [](const auto& file) { return file.first.find("/m") != std::string::npos; }),
              2);
    EXPECT_EQ(tower["animAssetBundleInfo"]["abHash"].AsString(),
              Content::ArchiveHash(tree.at(SMALL_ANIMATIONS + "a1")));

    // The template names the meshes; the block's archive holds its only variant.
    const auto animation = AssetArchive::ReadOrThrow(tree.at(SMALL_ANIMATIONS + "a1"));
    int markers = 0;
    TemplateComponents().byType["Marker"] = [&](SceneObject&, const Json& record) {
        markers += record["value"].AsInt();
    };
    SceneObject& instance = animation->GetTemplate("1")->Instantiate();
    EXPECT_EQ(markers, 4);
    const auto infos = instance.GetComponentsInChildren<AssetNodeInfo>();
    ASSERT_EQ(infos.size(), 4u);  // the root and three blocks
    EXPECT_EQ("m" + infos[1]->meshId, block);
    EXPECT_EQ(infos[1]->color->ToColor32(), Color::Hex(0xd0312d).ToColor32());
    EXPECT_GT(animation->GetSound("build_1")->Length(), 1);
    EXPECT_TRUE(AssetArchive::ReadOrThrow(tree.at(SMALL_ANIMATIONS + block))->GetMesh(infos[1]->meshId + "_0"));
    // The static wall names nothing, and still gets the default animation that builds it.
    bool defaultAnimation = false;
    TemplateComponents().byType["DefaultAnimation"] = [&](SceneObject&, const Json&) { defaultAnimation = true; };
    AssetArchive::ReadOrThrow(tree.at(SMALL_ANIMATIONS + "a2"))->GetTemplate("2")->Instantiate();
    EXPECT_TRUE(defaultAnimation);

    // The catalogue: its JSON, its data set in the archive named in lower case, and the manifest's hash of it.
    const Json catalogue = Json::Parse(tree.at(SMALL_CATALOGS + SMALL_CATALOGUE + ".json"));
    EXPECT_EQ(catalogue["serializedData"].Items().size(), 2u);
    EXPECT_EQ(catalogue["serializedData"].Items()[0]["productTitle"].AsString(), " Tower ");
    const auto archive = AssetArchive::ReadOrThrow(tree.at(SMALL_CATALOGS + SMALL_CATALOGUE));
    EXPECT_EQ(archive->GetText(SMALL_CATALOGUE + ".xml"), "<targets/>");
    EXPECT_EQ(archive->GetText(SMALL_CATALOGUE + ".bytes")->size(), 11u);
    const auto manifest = AssetArchive::ReadOrThrow(tree.at(SMALL_CATALOGS + "android"));
    EXPECT_EQ(manifest->GetManifestEntry(SMALL_CATALOGUE)->hash,
              Content::ArchiveHash(tree.at(SMALL_CATALOGS + SMALL_CATALOGUE)));
}

TEST_F(PackerTest, KeepsWhatTheFilesRootDoesBelowTheAppsRootAndBringsOtherUnitsToTheProductsSize) {
    // The tower as an exporter in centimetres with z up writes it: 6 m tall, turned onto its side, moved away. The
    // app places, turns and sizes the template's root itself, which once lost the turn; and it showed 6 m tall.
    GltfModel tower = AnimatedTower();
    GltfNode& root = tower.nodes[size_t(tower.roots[0])];
    root.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
    root.scale = Vec3(100);
    root.position = Vec3(5, 0, 0);
    WriteFileAtomically(source / "models/1.glb", Content::WriteGlb(tower));
    Pack(out.Path());
    EXPECT_THAT(steps, testing::Contains("models/1.glb: 6 m across where the product is 6 cm; scaled to that size"));

    SceneObject& instance =
        AssetArchive::ReadOrThrow(ReadFile(out / SMALL_ANIMATIONS / "a1"))->GetTemplate("1")->Instantiate();
    // Lying along z, 6 cm long, centred over the origin and standing on the page.
    std::vector<Vec3> blocks;
    for (const AssetNodeInfo* info : instance.GetComponentsInChildren<AssetNodeInfo>())
        if (!info->meshId.empty()) blocks.push_back(info->Object().GetTransform().Position());
    ASSERT_EQ(blocks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(glm::distance(blocks[size_t(i)], Vec3(0, 0.01f, 0.02f * (i - 1))), 0, 1e-5) << i;
    }
}

TEST_F(PackerTest, PlaysAnimationsOfSeveralPartsAsOneClipAndSaysWhichOneWouldFightOverAPart) {
    // As exporters write a model whose parts move apart: one animation for each. The app plays one building clip,
    // which once was the first animation alone, the rest dropped without a word.
    GltfModel tower = AnimatedTower();
    ASSERT_EQ(tower.clips.size(), 1u);
    const AnimationClip whole = *tower.clips[0];
    ASSERT_GE(whole.tracks.size(), 2u);
    std::vector<std::shared_ptr<AnimationClip>> parts;
    for (const TransformTrack& track : whole.tracks) {
        auto part = std::make_shared<AnimationClip>(whole);
        part->name = "part " + std::to_string(parts.size());
        part->tracks = {track};
        parts.push_back(part);
    }
    parts.push_back(std::make_shared<AnimationClip>(*parts.back()));  // moves what the one before moves
    tower.clips = parts;
    tower.clipExtras.assign(parts.size(), Json::Object());
    WriteFileAtomically(source / "models/1.glb", Content::WriteGlb(tower));
    Pack(out.Path());

    SceneObject& instance =
        AssetArchive::ReadOrThrow(ReadFile(out / SMALL_ANIMATIONS / "a1"))->GetTemplate("1")->Instantiate();
    const auto* animator = instance.GetComponentInChildren<Animator>();
    ASSERT_TRUE(animator);
    size_t clips = 0, tracks = 0;
    for (const AnimatorState& state : animator->Controller()->states) {
        if (!state.clip) continue;
        ++clips;
        tracks = std::max(tracks, state.clip->tracks.size());
    }
    EXPECT_EQ(clips, 1u);
    EXPECT_EQ(tracks, whole.tracks.size());
    EXPECT_THAT(steps,
                testing::Contains(testing::HasSubstr(fmt::format(
                    "animation {} ({}) moves what an earlier animation moves", parts.size() - 1, parts.back()->name))));
}

TEST_F(PackerTest, NamesTheFileAndTheFaultAndLeavesTheTreeAlone) {
    Pack(out.Path());
    const auto before = Tree(out.Path());
    const std::string list = ReadFile(source / "catalogue.json");
    const std::string model = ReadFile(source / "models/2.glb");
    const struct {
        const char* file;
        std::string bytes;
        const char* named;
    } cases[] = {
        {"models/2.glb", model.substr(0, model.size() / 2), "models/2.glb"},
        {"models/2.glb", "not a model", "models/2.glb"},
        {"catalogue.json", "{", "catalogue.json"},
        {"catalogue.json", ReplaceAll(list, "\"models/1.glb\"", "\"models/none.glb\""), "models/none.glb"},
        {"catalogue.json", ReplaceAll(list, "\"models/1.glb\"", "\"../outside.glb\""), "leads outside"},
        {"catalogue.json", ReplaceAll(list, "[\"1\", \"2\"]", "[\"1\", \"9\"]"), "unknown product 9"},
        {"catalogue.json", ReplaceAll(list, "\"catalogsVersion\": 2", "\"catalogsVersion\": \"two\""),
         "catalogue.json"},
        {"catalogue.json", ReplaceAll(list, "\"year\": \"2030\"", "\"year\": 2030"), "\"year\""},
        {"catalogue.json",
         ReplaceAll(list, "\"model\": \"models/1.glb\"", "\"model\": \"models/1.glb\", \"static\": true"),
         "models/1.glb: a static product"},
    };
    for (const auto& [file, bytes, named] : cases) {
        WriteFileAtomically(source / file, bytes);
        try {
            Pack(out.Path());
            ADD_FAILURE() << named;
        } catch (const FormatException& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(named));
        }
        EXPECT_EQ(Tree(out.Path()), before) << named;
        WriteSmallSource(source.Path());
    }
}

}  // namespace
}  // namespace KIVO::Testing
