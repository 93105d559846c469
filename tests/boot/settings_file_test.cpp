/*
 * Checks how settings text reaches variables that were declared for it, and which message a bad
 * text ends in. The fixture ties dotted names to its own fields, ReadText fills them, and the
 * tests then read the fields or the SettingsError.
 */
#include "boot/settings_file.h"

#include <map>

#include <gmock/gmock.h>

namespace KIVO::Boot {
namespace {

struct Fixture {
    SettingsFile file;
    std::string address = "https://localhost:8443";
    int retries = 3;
    bool verbose = false;
    std::map<std::string, std::string> keys;

    Fixture() {
        // Each dot is one level of nesting: this name matches {"services": {"assets": {"address":
        // ...}}}.
        file.Declare("services.assets.address", address);
        file.Declare("services.retries", retries);
        file.Declare("verbose", verbose);
        // A map takes names that were not declared one by one, such as "search" below.
        file.Declare("keys", keys);
    }
};

TEST(SettingsFile, FillsTheDeclaredKeysAndLeavesTheOthersAtTheirDefaults) {
    Fixture fixture;
    fixture.file.ReadText(R"({"services": {"assets": {"address": "https://a.test"}}, "keys": {"search": "k1"}})",
                          "settings.json");
    EXPECT_EQ(fixture.address, "https://a.test");
    EXPECT_EQ(fixture.retries, 3);
    EXPECT_EQ(fixture.keys.at("search"), "k1");
}

TEST(SettingsFile, EndsTheStartWithAMessageThatNamesTheKey) {
    const struct {
        const char *text, *message;
    } cases[] = {
        {R"({"services": {"asets": {}}})", "unknown setting \"services.asets\""},
        {R"({"colour": "red"})", "unknown setting \"colour\""},
        {R"({"services": {"retries": "3"}})", "\"services.retries\" in settings.json has the wrong type"},
        {R"({"verbose": 1})", "\"verbose\" in settings.json has the wrong type"},
        {R"({"services": 4})", "\"services\" in settings.json has the wrong type"},
        {R"({"services": {"retries": 2.5}})", "\"services.retries\""},
        {R"([1, 2])", "must hold a JSON object"},
        {R"({"verbose": tru)", "is no JSON"},
    };
    // A fresh fixture for each case keeps values from one text out of the next; a text that is
    // accepted is reported and the loop goes on.
    for (const auto& c : cases) {
        Fixture fixture;
        try {
            fixture.file.ReadText(c.text, "settings.json");
            ADD_FAILURE() << c.text << " was taken";
        } catch (const SettingsError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.message)) << c.text;
        }
    }
}

}  // namespace
}  // namespace KIVO::Boot
