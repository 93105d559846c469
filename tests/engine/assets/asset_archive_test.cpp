/*
 * Builds asset archives in memory and tests what comes out of them. An archive is a ZIP whose
 * index.json gives each asset a name, a kind and the entry that holds its bytes; the getters then
 * look assets up by kind and name. Templates are instantiated into scene objects, and the frames
 * are stepped by hand to see clips and unloading take effect. ReadOrThrow is used where the
 * archive is good, and Read where it is bad, since that one answers null and logs the reason.
 */
#include "engine/assets/asset_archive.h"

#include <gmock/gmock.h>

#include "base/crypto.h"
#include "base/zip.h"
#include "engine/animator/animator.h"
#include "engine/assets/asset_node_info.h"
#include "engine/assets/glb_files.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

/// A second of silence, as 16-bit mono WAV at 8000 samples a second.
std::string Wav() {
    std::string wav;
    // Writes the lowest byte first, as WAV wants it: 16000 is 0x3E80 and goes out as 80 3E 00 00.
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += char(value >> (8 * i) & 0xff);
    };
    wav += "RIFF";
    // The size counts everything after this field: 4 bytes of "WAVE", 24 of the format chunk and 8
    // of the data header make 36, and the samples follow.
    put(36 + 16000, 4);
    wav += "WAVEfmt ";
    // The format chunk: its size of 16, PCM, one channel, 8000 samples a second, 16000 bytes a
    // second, 2 bytes a sample and 16 bits a sample.
    for (const auto& [value, bytes] :
         {std::pair(16u, 4), {1u, 2}, {1u, 2}, {8000u, 4}, {16000u, 4}, {2u, 2}, {16u, 2}}) {
        put(value, bytes);
    }
    wav += "data";
    put(16000, 4);
    return wav + std::string(16000, '\0');
}

std::string Archive(const std::string& index, std::vector<ZipEntry> more = {}) {
    more.insert(more.begin(), {"index.json", index});
    return WriteZip(more);
}

// Assets are asked for by "name", not by "entry": the mesh "3001_2" lies at "m/3001_2.glb".
const std::string INDEX = R"({"format": 1, "name": "a1001", "assets": [
    {"name": "1001", "kind": "template", "entry": "1001.glb"},
    {"name": "3001_2", "kind": "mesh", "entry": "m/3001_2.glb"},
    {"name": "clack", "kind": "sound", "entry": "clack.wav"},
    {"name": "notes.xml", "kind": "text", "entry": "notes.xml"},
    {"name": "android", "kind": "manifest", "entry": "manifest.json"}]})";

// The template has to stay first, because the test of bad archives replaces it by position.
std::vector<ZipEntry> Entries() {
    return {{"1001.glb", TriangleGltf()},
            {"m/3001_2.glb", TriangleGltf()},
            {"clack.wav", Wav()},
            {"notes.xml", "<targets/>"},
            {"manifest.json", R"({"archives": {"a1001": {"hash": "0123456789abcdef0123456789abcdef", "crc": 7}}})"}};
}

struct AssetArchiveTest : EngineTest {};

TEST_F(AssetArchiveTest, MakesTemplatesWithTheirNodesComponentsAndClips) {
    int spinners = 0;
    // Adds up the speeds instead of counting calls, so the check below also shows that the
    // record's contents arrive.
    TemplateComponents().byType["Spinner"] = [&](SceneObject&, const Json& record) {
        spinners += record["speed"].AsInt();
    };
    const auto archive = AssetArchive::ReadOrThrow(Archive(INDEX, Entries()));
    EXPECT_EQ(archive->Name(), "a1001");
    EXPECT_THAT(archive->AssetNames("template"), testing::ElementsAre("1001"));

    SceneObject& root = archive->GetTemplate("1001")->Instantiate();
    EXPECT_EQ(spinners, 2);
    ASSERT_NE(root.GetComponent<Animator>(), nullptr);
    EXPECT_EQ(root.GetComponent<Animator>()->Controller()->states.at(0).name, "build");
    const SceneObject& wheel = root.GetTransform().Child(0).Child(0).Object();
    EXPECT_EQ(wheel.Name(), "wheel");
    const auto* info = wheel.GetComponent<AssetNodeInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->meshId, "3001");
    EXPECT_EQ(info->variant, 2);
    EXPECT_EQ(info->color, (Color{1, 0, 0, 0.5f}));
    ASSERT_NE(wheel.GetComponent<MeshRenderer>(), nullptr);

    EXPECT_EQ(archive->GetMesh("3001_2")->name, "3001_2");
    EXPECT_EQ(archive->GetText("notes.xml"), "<targets/>");
    EXPECT_FLOAT_EQ(archive->GetSound("clack")->Length(), 1);
    EXPECT_EQ(archive->GetManifestEntry("a1001")->crc, 7u);
    // An archive the manifest does not list still gets an entry, with a hash of zeros, so the
    // result can be used without a null check. An unknown template, in contrast, is null.
    EXPECT_EQ(archive->GetManifestEntry("m1")->hash, std::string(32, '0'));
    EXPECT_EQ(archive->GetTemplate("nothing"), nullptr);

    // The clip cues its sound half a second in.
    StepFor(0.4f);
    // The cue itself makes the audio source: at 0.4 seconds there is none, and at 0.4 + 0.2 = 0.6
    // the cue at 0.5 has passed.
    EXPECT_EQ(root.GetComponent<AudioSource>(), nullptr);
    StepFor(0.2f);
    ASSERT_NE(root.GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(root.GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(AssetArchiveTest, UnloadsWithOrWithoutTheObjectsMadeFromIt) {
    const auto archive = AssetArchive::ReadOrThrow(Archive(INDEX, Entries()));
    const auto shared = archive->GetMesh("3001_2");
    // A Ref turns false once its object is destroyed, which is how the checks below tell whether
    // the instance lived on.
    Ref<SceneObject> first = archive->GetTemplate("1001")->Instantiate();
    // With false the archive forgets its own assets but leaves the objects made from them; with
    // true, further down, those objects go too.
    archive->Unload(false);
    EXPECT_EQ(archive->GetMesh("3001_2"), nullptr);
    EXPECT_EQ(shared->Vertices().size(), 3u);  // a user keeps what it holds
    Step();
    EXPECT_TRUE(first);

    const auto other = AssetArchive::ReadOrThrow(Archive(INDEX, Entries()));
    Ref<SceneObject> second = other->GetTemplate("1001")->Instantiate();
    other->Unload(true);
    // A frame is run before looking, so that a destruction put off until the frame's end has
    // happened.
    Step();
    EXPECT_FALSE(second);
    // Both archives came from the same bytes and have the same name, yet unloading the second does
    // not touch the first one's objects.
    EXPECT_TRUE(first);
}

TEST_F(AssetArchiveTest, BadArchivesGiveNothingAndOneLogLine) {
    const std::string whole = Archive(INDEX, Entries());
    std::string flipped = whole;
    // Flipping the lowest bit turns "<" into "=", so the length and the ZIP's structure stay as
    // they were.
    flipped[flipped.find("<targets/>")] ^= 1;  // stored, not compressed: the entry's CRC no longer matches
    auto cycle = Entries();
    // Node 0 has node 1 as a child and node 1 has node 0, so a reader that simply followed the
    // children would never finish.
    cycle[0].bytes = TriangleGltf(R"([{"children": [1]}, {"children": [0]}])");
    auto missingSound = Entries();
    missingSound.erase(missingSound.begin() + 2);
    // The faults go from the container to the index to single assets. The truncated file loses 30
    // bytes, more than the 22 of a ZIP's end record, so the reader cannot find the directory. The
    // oversized one is a single byte over the limit. In the case of the clip, the template is
    // sound in itself but the archive lacks the sound it cues.
    const struct {
        const char* fault;
        std::string bytes;
    } cases[] = {
        {"truncated", whole.substr(0, whole.size() - 30)},
        {"corrupt", flipped},
        {"oversized", std::string(AssetArchive::MAX_ARCHIVE_BYTES + 1, 'x')},
        {"not a ZIP", "hello"},
        {"unknown version", Archive(R"({"format": 2, "name": "x", "assets": []})")},
        {"no version", Archive(R"({"name": "x", "assets": []})")},
        {"no index", WriteZip({{"a.txt", "a"}})},
        {"entry missing", Archive(R"({"format": 1, "assets": [{"name": "t", "kind": "text", "entry": "none"}]})")},
        {"unknown kind",
         Archive(R"({"format": 1, "assets": [{"name": "t", "kind": "video", "entry": "t"}]})", {{"t", "x"}})},
        {"sound that is none",
         Archive(R"({"format": 1, "assets": [{"name": "s", "kind": "sound", "entry": "s"}]})", {{"s", "abc"}})},
        {"cycle in a template", Archive(INDEX, cycle)},
        {"clip names a missing sound",
         Archive(R"({"format": 1, "assets": [{"name": "t", "kind": "template", "entry": "t"}]})",
                 {{"t", TriangleGltf()}})},
        {"bad manifest hash", Archive(R"({"format": 1, "assets": [{"name": "m", "kind": "manifest", "entry": "m"}]})",
                                      {{"m", R"({"archives": {"a": {"hash": "../x"}}})"}})},
    };
    for (const auto& [fault, bytes] : cases) {
        // Cleared for each case, so that the counts below belong to one archive.
        log.Clear();
        EXPECT_EQ(AssetArchive::Read(bytes, "test.zip"), nullptr) << fault;
        EXPECT_EQ(log.Count("test.zip"), 1) << fault;
        // Together with the count above, this shows that the one line logged is the one that names
        // the file.
        EXPECT_EQ(log.Lines().size(), 1u) << fault;
    }
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
