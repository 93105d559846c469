#include "desktop/keyring_store.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "support/process/temp_folder.h"

namespace KIVO::Testing {
namespace {

/// Set in the copy of this program that runs under a private session bus with a keyring of its own.
constexpr const char* CHILD = "KIVO_KEYRING_TEST_CHILD";

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        if (std::filesystem::exists(std::filesystem::path(folders.substr(start, end - start)) / program)) return true;
        start = end + 1;
    }
    return false;
}

void StoreAndReadBack() {
    Desktop::KeyringStore store;
    ASSERT_TRUE(store.UsesKeyring());
    store.Delete("session");
    EXPECT_EQ(store.Get("session"), std::nullopt);
    store.Set("session", R"({"access_token":"a b"})");
    EXPECT_EQ(store.Get("session"), R"({"access_token":"a b"})");
    store.Set("session", "second");
    EXPECT_EQ(store.Get("session"), "second");
    EXPECT_EQ(Desktop::KeyringStore().Get("session"), "second");  // another run finds it
    store.Delete("session");
    EXPECT_EQ(store.Get("session"), std::nullopt);
    EXPECT_TRUE(store.UsesKeyring());  // never fell back to the run's memory
}

TEST(KeyringStore, KeepsSecretsInARealSecretService) {
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    // The keyring library talks to the bus on threads of its own, built without the sanitizer, which then reports
    // their hand-overs as races. The keyring is tried in the other builds.
    GTEST_SKIP() << "not under ThreadSanitizer";
#endif
#endif
    if (std::getenv(CHILD)) return StoreAndReadBack();
    if (!OnPath("dbus-run-session") || !OnPath("gnome-keyring-daemon")) {
        GTEST_SKIP() << "no session bus or keyring daemon is installed";
    }
    // A private bus and keyring, so that no user's keyring is touched; the child is this test again.
    TempFolder home;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string log = (home.Path() / "child.log").string();
    const std::string command = "cd '" + home.Path().string() + "' && HOME='" + home.Path().string() +
                                "' XDG_DATA_HOME='" + home.Path().string() + "/data' " + CHILD +
                                "=1 dbus-run-session -- sh -c \"printf kivo | gnome-keyring-daemon --unlock "
                                "--components=secrets >/dev/null 2>&1; exec '" +
                                self + "' --gtest_filter=KeyringStore.*\" >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream output(log);
    const std::string text((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << text;
    EXPECT_THAT(text, testing::HasSubstr("[  PASSED  ] 1 test"));
}

}  // namespace
}  // namespace KIVO::Testing
