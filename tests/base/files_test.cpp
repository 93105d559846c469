/*
 * Checks that file writes are all or nothing, that names cannot lead out of their folder, and that
 * zip archives are reproducible and refused when damaged or over a limit.
 */
#include "base/files.h"

#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "base/zip.h"
#include "support/process/temp_folder.h"

namespace KIVO {
namespace {

TEST(Files, AWriteThatRunsOutOfRoomLeavesTheOldFileAndNothingElse) {
    const Testing::TempFolder folder;
    const auto file = folder / "new/file";
    WriteFileAtomically(file, "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops, to 100 bytes; the hard one stays, so the usual limit can be set
    // again.
    const rlimit small{100, usual.rlim_max};
    // The signal's default action would end the process; ignored, it lets the write fail with an
    // error.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(WriteFileAtomically(file, std::string(1000, 'x')), IOException);
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(ReadFile(file), "old");
    // A single entry means that no partial file stayed beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    EXPECT_FALSE(TryReadFile(file.parent_path()));
}

TEST(Files, NamesThatLeaveTheirFolderAreUnsafe) {
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "a\nb"}) EXPECT_FALSE(IsSafeFileName(name)) << name;
    for (const char* path : {"/a", "a/../b", "a//b"}) EXPECT_FALSE(IsSafeRelativePath(path)) << path;
    // Two dots that merely begin a name are not a step to the parent.
    EXPECT_TRUE(IsSafeRelativePath("a/..b.json"));
}

TEST(Zip, GivesItsEntriesBackAndTheSameBytesInEveryTimeZone) {
    const std::vector<ZipEntry> entries{{"z.txt", std::string(5000, 'z')}, {"sub/", ""}, {"sub/ä", ""}};
    const std::string archive = WriteZip(entries);
    EXPECT_EQ(ReadZip(archive), entries);
    EXPECT_TRUE(ReadZip(WriteZip({})).empty());
    // Eleven hours ahead of UTC, in POSIX notation; local time must not reach the entries' time
    // stamps.
    setenv("TZ", "AAA-11", 1);
    EXPECT_EQ(WriteZip(entries), archive);
    unsetenv("TZ");
}

TEST(Zip, RefusesWhatIsDamagedOrTooLarge) {
    const std::string archive = WriteZip({{"a", "0123456789"}, {"b", std::string(1000, 'b')}});
    std::string flipped = archive;
    flipped[33] ^= 1;
    for (const std::string& bad : {std::string(), archive.substr(0, 60), flipped})
        EXPECT_THROW(ReadZip(bad), ZipException);
    // The contents come to 10 + 1000 = 1010 bytes, one more than allowed.
    EXPECT_THROW(ReadZip(archive, {.maxBytes = 1009}), ZipException);
    EXPECT_THROW(ReadZip(archive, {.maxEntries = 1}), ZipException);
    EXPECT_THROW(WriteZip({{"a", ""}, {"a", ""}}), ZipException);
}

}  // namespace
}  // namespace KIVO
