/*
 * Checks that settings survive restarts, damaged files, failed writes and killed processes. Tests
 * change a store and then read the file through a second store, which sees what was really written
 * and not what the first one holds in memory. The fixture's store belongs to the engine, so ending
 * or restarting the engine is part of several tests. The last test uses real child processes and
 * needs no engine.
 */
#include "engine/settings/settings_store.h"

#include <csignal>
#include <random>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/files.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using namespace std::chrono_literals;

class SettingsStoreTest : public EngineTest {
protected:
    std::filesystem::path File() const { return dataFolder / SettingsStore::FILE_NAME; }
    /// What another start of the app would read now.
    SettingsStore Reread() const { return SettingsStore(File()); }
};

TEST_F(SettingsStoreTest, KeepsThreeKindsAcrossARestartAndGivesDefaultsOtherwise) {
    SettingsStore& store = SettingsStore::Current();
    store.SetString("name", "Ann");
    store.SetString("empty", "");
    store.SetInt("age", -7);
    store.SetFloat("volume", 0.1f);
    // A whole float is easily written like an integer, yet it must come back as a float and not
    // answer to GetInt.
    store.SetFloat("whole", 2);
    // JSON has no number for infinity, so this value needs a form of its own in the file.
    store.SetFloat("infinite", -std::numeric_limits<float>::infinity());
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    // Save is not called here, so the changes have to be written as the old engine ends.
    RestartEngine();

    const SettingsStore& again = SettingsStore::Current();
    EXPECT_EQ(again.GetString("name"), "Ann");
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_EQ(again.GetString("empty", "default"), "");
    EXPECT_EQ(again.GetInt("age"), -7);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetFloat("whole"), 2.0f);
    EXPECT_EQ(again.GetInt("whole", 5), 5) << "a float is no integer";
    EXPECT_EQ(again.GetFloat("infinite"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(again.GetString("never"), "");
    EXPECT_FALSE(again.HasKey("never"));
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("never", 3), 3);
}

TEST_F(SettingsStoreTest, SavesWithinASecondOfAChangeAndAtOnceOnPause) {
    SettingsStore& store = SettingsStore::Current();
    store.SetInt("score", 1);
    StepFor(1);
    EXPECT_EQ(Reread().GetInt("score"), 1);
    EXPECT_FALSE(store.HasPendingChanges());

    store.SetInt("score", 2);
    host.Post(PauseEvent{true});
    // A single step after the pause event is enough, without waiting out the second that a change
    // may otherwise take.
    Step();
    EXPECT_EQ(Reread().GetInt("score"), 2);

    store.DeleteAll();
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(Reread().HasKey("score"));
}

TEST_F(SettingsStoreTest, SetsADamagedFileAsideAndStartsEmpty) {
    SettingsStore::Current().SetString("name", "Ann");
    // The engine has to be gone before the file is overwritten, or its store could write over the
    // damage.
    engine.reset();
    // In turn: JSON cut off in the middle, a string where an integer belongs, an array instead of
    // an object, and bytes that are not valid UTF-8.
    for (const char* damage : {"{\"strings\": {\"name\": \"An", "{\"ints\": {\"age\": \"seven\"}}", "[]", "\xff\xfe"}) {
        WriteFileAtomically(File(), damage);
        RestartEngine();
        EXPECT_FALSE(SettingsStore::Current().HasKey("name")) << damage;
        // The damaged content is kept byte for byte, and a later round replaces the copy of the
        // one before.
        EXPECT_EQ(TryReadFile(File().string() + ".damaged"), damage);
        EXPECT_TRUE(log.Contains("set aside"));
        SettingsStore::Current().SetString("name", "Ben");
        engine.reset();
        EXPECT_EQ(Reread().GetString("name"), "Ben");
    }
    log.Clear();
    RestartEngine();
}

TEST_F(SettingsStoreTest, AFullDiskLeavesTheOldFileWholeAndTheChangesPending) {
    SettingsStore store(dataFolder / "small.json");
    store.SetString("name", "Ann");
    ASSERT_TRUE(store.Save());
    const std::string before = ReadFile(dataFolder / "small.json");

    // A file size limit makes every write past it fail as a full disk would.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going past the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write fails with an error that the store can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Lowers the soft limit alone; an unprivileged process could not raise the hard one again.
    tight.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &tight);
    store.SetString("name", std::string(1000, 'x'));
    const bool saved = store.Save();
    // Restored before any expectation, because the limit holds for the whole process, including a
    // test log written to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(ReadFile(dataFolder / "small.json"), before);
    EXPECT_TRUE(log.Contains("could not be saved"));
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path())) {
        EXPECT_FALSE(entry.path().filename().string().ends_with(".partial")) << entry.path();
    }
    // Nothing is set again: the long text was still pending and is written now that there is room.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(dataFolder / "small.json").GetString("name"), std::string(1000, 'x'));
    log.Clear();
}

/// Saves generation after generation, each a large text of its own letter, until it is killed.
[[noreturn]] void WriteForever(const std::filesystem::path& file) {
    SettingsStore store(file);
    // Continues from the number on disk, so generations keep rising from one writer to the next
    // and the test can detect a step back.
    for (int generation = store.GetInt("generation") + 1;; ++generation) {
        store.SetInt("generation", generation);
        // The letter follows from the number: generation 27 gives 27 % 26 = 1, a text of 'b'. A
        // file mixing two saves would show a letter that does not match its generation.
        store.SetString("text", std::string(200'000, static_cast<char>('a' + generation % 26)));
        store.Save();
    }
}

TEST(SettingsStoreKill, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewContent) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "settings.json";
    std::mt19937 random(std::random_device{}());
    int lastGeneration = 0;
    for (int round = 0; round < 25; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        // The child never returns from this call, so it cannot run the rest of the test a second
        // time.
        if (writer == 0) WriteForever(file);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 40'000)(random)));
        kill(writer, SIGKILL);
        int status = 0;
        // Waits until the writer is really gone, so that nothing changes the file while it is read
        // below. The status then proves that the signal ended it and that it did not exit by
        // itself.
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const LogCapture log;
        const SettingsStore store(file);
        EXPECT_FALSE(log.Contains("set aside")) << "round " << round;
        const int generation = store.GetInt("generation");
        // Equal is allowed, since a writer may be killed before it finishes its first save. Zero
        // means that no save has been completed so far.
        EXPECT_GE(generation, lastGeneration) << "round " << round;
        if (generation > 0) {
            EXPECT_EQ(store.GetString("text"), std::string(200'000, static_cast<char>('a' + generation % 26)));
        }
        lastGeneration = generation;
    }
    EXPECT_GT(lastGeneration, 0) << "no writer ever finished a save";
    // The settings file must be the single entry left in the folder after 25 interrupted writers.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "the killed writers' copies";
}

}  // namespace
}  // namespace KIVO::Testing
