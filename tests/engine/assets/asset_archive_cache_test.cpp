/*
 * Tests a cache that keeps archives on disk under name/version/name. Storing and reading can each
 * be given a CRC that the bytes have to match. Names and versions become parts of a path, so those
 * that could lead out of the folder are refused by the methods alike. The tests check results
 * through the folder's real files as well as through the cache.
 */
#include "engine/assets/asset_archive_cache.h"

#include <gmock/gmock.h>

#include "base/crypto.h"
#include "base/files.h"
#include "base/log.h"
#include "support/process/temp_folder.h"

namespace KIVO::Testing {
namespace {

struct AssetArchiveCacheTest : testing::Test {
    // Lists files and not folders, so an emptied folder left behind does not show. The list is
    // sorted because a directory is walked in no set order.
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
            if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder.Path()));
        }
        std::ranges::sort(files);
        return files;
    }

    LogCapture log;
    TempFolder folder;
    // Declared after the folder, whose path it needs when it is made.
    AssetArchiveCache cache{folder.Path()};
};

TEST_F(AssetArchiveCacheTest, KeepsArchivesByNameAndVersionAndDropsTheOtherVersions) {
    EXPECT_TRUE(cache.Store("a123", "h1", "one", Crc32("one")));
    // The CRC is optional; without one the bytes are stored unchecked.
    EXPECT_TRUE(cache.Store("a123", "h2", "two"));
    EXPECT_TRUE(cache.Store("m5", "h1", "mesh"));
    EXPECT_EQ(cache.PathOf("a123", "h2"), folder / "a123/h2/a123");
    EXPECT_EQ(cache.Read("a123", "h1", Crc32("one")), "one");
    // Counts the bytes of the contents: 3 for "one", 3 for "two" and 4 for "mesh".
    EXPECT_EQ(cache.SpaceOccupied(), 10u);

    // Only the named archive is thinned out: m5 keeps its "h1", though a123 loses the version of
    // that name.
    cache.RemoveOtherVersions("a123", "h2");
    EXPECT_THAT(Files(), testing::ElementsAre("a123/h2/a123", "m5/h1/m5"));
    cache.Clear();
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
}

TEST_F(AssetArchiveCacheTest, AWrongCrcStoresNothingAndACorruptCopyIsRemoved) {
    EXPECT_FALSE(cache.Store("a1", "v", "bytes", Crc32("other")));
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(log.Lines().size(), 1u);

    ASSERT_TRUE(cache.Store("a1", "v", "bytes"));
    // Changes the copy behind the cache's back. The length stays the same, so only the CRC can
    // tell.
    WriteFileAtomically(cache.PathOf("a1", "v"), "bytez");
    EXPECT_EQ(cache.Read("a1", "v", Crc32("bytes")), std::nullopt);
    // The failed read has also deleted the copy, so a caller that checks Contains will fetch the
    // archive again.
    EXPECT_FALSE(cache.Contains("a1", "v"));
    log.Clear();
}

TEST_F(AssetArchiveCacheTest, NoNameOrVersionReachesOutside) {
    // Covers steps upwards, both kinds of slash, empty parts and an absolute path. The last
    // matters because joining a folder with "/etc" in std::filesystem drops the folder and gives
    // "/etc".
    for (const auto& [name, version] : std::vector<std::pair<std::string, std::string>>{{"..", "v"},
                                                                                        {"a", ".."},
                                                                                        {"../a", "v"},
                                                                                        {"a", "v/../../x"},
                                                                                        {"a\\b", "v"},
                                                                                        {"", "v"},
                                                                                        {"a", ""},
                                                                                        {"/etc", "v"}}) {
        EXPECT_FALSE(cache.Store(name, version, "x")) << name << " " << version;
        EXPECT_TRUE(cache.PathOf(name, version).empty());
        EXPECT_EQ(cache.Read(name, version), std::nullopt);
    }
    // Taken literally, this would go through the parent of the cache folder and delete what lies
    // beside "v", the cache included.
    cache.RemoveOtherVersions("..", "v");
    EXPECT_TRUE(std::filesystem::exists(folder.Path()));
    EXPECT_TRUE(Files().empty());
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
