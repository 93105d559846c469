/*
 * Checks how a configuration document is turned into typed values: which members are required, how
 * loosely typed switches and versions are read, and which addresses and dialogue texts are
 * derived. Most cases start from the valid text that Document() returns and add or replace a
 * single detail, so a failure points at that detail. The version cases also pass the parsed result
 * to the guard, because the gaps left in a short version decide its comparison.
 */
#include "core/configuration/application_configuration.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "core/configuration/application_configuration_guard.h"

namespace KIVO::Core::Configuration {
namespace {

// The members are raw JSON text, pasted after the last required member. The comma is added only
// when there are some, since a trailing comma would make the document invalid.
std::string Document(const std::string& members) {
    return R"({"configuration": {"@name": "App", "@contentlanguage": "en-US", "@version": "1.2", "experience": "Exp",
               "minimumversion": "1.0.0")" +
           (members.empty() ? "" : ", " + members) + "}}";
}

TEST(ApplicationConfiguration, NamesTheMemberThatIsMissing) {
    // From the empty object on, the cases add the required members one at a time, so each message
    // names the first one still absent. That fixes the order in which the members are checked. An
    // empty @name counts as missing.
    const struct {
        std::string json;
        const char* message;
    } cases[] = {
        {"", "Received JSON string was null or empty"},
        {"[1]", "Received invalid JSON to application configuration: [1]"},
        {"{\"configuration\": ", "Received invalid JSON to application configuration: "},
        {"{}", "Failed to find required field 'configuration' in application configuration JSON: {}"},
        {R"({"configuration": {}})", "Failed to find required field 'configuration.@name'"},
        {R"({"configuration": {"@name": ""}})", "Failed to find required field 'configuration.@name'"},
        {R"({"configuration": {"@name": "a"}})",
         "Failed to find or parse required field 'configuration.@contentlanguage' in application configuration JSON {"},
        {R"({"configuration": {"@name": "a", "@contentlanguage": "en"}})",
         "Failed to find or parse required field 'configuration.@version'"},
        {R"({"configuration": {"@name": "a", "@contentlanguage": "en", "@version": "1"}})",
         "Failed to find or parse required field 'configuration.experience'"},
        {R"({"configuration": {"@name": "a", "@contentlanguage": "en", "@version": "1", "experience": "e"}})",
         "Failed to find or parse required field 'configuration.minimumversion'"},
        {Document(R"("killswitch": "yes")"),
         "Failed to parse value in Application Configuration: yes - cannot be converted to number."},
    };
    for (const auto& c : cases) {
        try {
            // Construction has to throw. If it returns, the next line records the failure and the
            // loop goes on to the other cases.
            ApplicationConfiguration configuration(c.json);
            ADD_FAILURE() << c.json;
        } catch (const ConfigurationParsingException& error) {
            // Only the start is compared, because some messages go on to quote the received JSON
            // or add parser details.
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
        }
    }
}

TEST(ApplicationConfiguration, ReadsSwitchesAsOneOnly) {
    // Values are pasted unquoted into the JSON, so 1 and "1" are a number and a string. On means
    // one or true: 2 is off although it isn't zero.
    const struct {
        const char* value;
        bool on;
    } cases[] = {{"1", true},      {"\"1\"", true}, {"true", true},  {"0", false},
                 {"\"0\"", false}, {"2", false},    {"false", false}};
    for (const auto& c : cases) {
        const ApplicationConfiguration configuration(
            Document(std::string(R"("killswitch": )") + c.value + R"(, "tracking": )" + c.value));
        EXPECT_EQ(configuration.KillSwitch(), c.on) << c.value;
        EXPECT_EQ(configuration.Tracking(), c.on) << c.value;
    }
    // Absent switches read as off, and a number where litetracking expects text gives an empty
    // string instead of an error.
    const ApplicationConfiguration plain(Document(R"("litetracking": 5)"));
    EXPECT_FALSE(plain.KillSwitch());
    EXPECT_FALSE(plain.Tracking());
    EXPECT_EQ(plain.LiteTracking(), "");
}

TEST(ApplicationConfiguration, ReadsMinimumVersionsWithTheirGaps) {
    LogCapture log;
    // The numeric @name is accepted and read as the text "7", while an empty minimumversion passes
    // the required-member check and means that there is no minimum.
    const ApplicationConfiguration none(R"({"configuration": {"@name": 7, "@contentlanguage": "en", "@version": "1",
        "experience": "e", "minimumversion": ""}})");
    EXPECT_EQ(none.Name(), "7");
    EXPECT_FALSE(none.MinimumVersion());
    EXPECT_EQ(none.Version(), (Version(1, 0, 0, 0)));

    const ApplicationConfiguration one(R"({"configuration": {"@name": "a", "@contentlanguage": "en", "@version": "1",
        "experience": "e", "minimumversion": "2"}})");
    EXPECT_EQ(one.MinimumVersion(), (Version(2, 0, 0, 0)));
    EXPECT_TRUE(log.Contains("Min version must have contain at least MAJOR and MINOR version"));

    // The offset found in one copy is valid in the other because both calls return the same text.
    // Five characters, 1.0.0, give way to 2.1.
    const ApplicationConfiguration two(Document("").replace(Document("").find("1.0.0"), 5, "2.1"));
    // With major and minor given, the absent parts stay -1 and rank below 0. So 2.1.0 meets a
    // minimum of 2.1, while 2.0.9 fails on the minor part.
    EXPECT_EQ(two.MinimumVersion(), (Version(2, 1, -1, -1)));
    using Guard = ApplicationConfigurationGuard;
    EXPECT_EQ(Guard::CheckForMinVersion(two, Version::Parse("2.1.0")), Guard::State::Ok);
    EXPECT_EQ(Guard::CheckForMinVersion(two, Version::Parse("2.0.9")), Guard::State::ShowTooOldVersion);
    // The same gap works against the app here: 1.2 has no third part, so it ranks below a minimum
    // of 1.2.0.
    const ApplicationConfiguration three(Document("").replace(Document("").find("1.0.0"), 5, "1.2.0"));
    EXPECT_EQ(Guard::CheckForMinVersion(three, Version::Parse("1.2")), Guard::State::ShowTooOldVersion);
}

TEST(ApplicationConfiguration, DerivesTheLoginAddressesAndDialogueTexts) {
    const ApplicationConfiguration bare(Document(""));
    EXPECT_FALSE(bare.OpenIdConfigDownloadUrl());
    EXPECT_FALSE(bare.Clientid());
    EXPECT_FALSE(bare.KillSwitchTitle());
    // Without an endpoint the address part is empty, but the query is still built, with an empty
    // client id at its end.
    EXPECT_EQ(bare.UrlConfigurationDownloadUrlEditor(), "?Culture=en-US&ClientId=");

    const ApplicationConfiguration full(Document(R"("customvalues": {"kivoidclientid": "client"},
        "commonconfigurations": {"kivoid3": {"endpoints": {"url-configuration": "https://id/urls"}},
                                 "appdialogue": {"customvalues": {"warning": "Hey", "killswitchtext": "Off"}}})"));
    // Joined from the url-configuration endpoint, the document's @contentlanguage and the
    // kivoidclientid value.
    EXPECT_EQ(full.UrlConfigurationDownloadUrlEditor(), "https://id/urls?Culture=en-US&ClientId=client");
    EXPECT_EQ(full.KillSwitchTitle(), "Hey");
    // The single "warning" text serves as the title of both dialogues, whereas each message has
    // its own source, so the minimum version message stays unset.
    EXPECT_EQ(full.MinimumVersionTitle(), "Hey");
    EXPECT_EQ(full.KillSwitchMessage(), "Off");
    EXPECT_FALSE(full.MinimumVersionMessage());
    // ToString must keep enough for a document parsed from it to compare equal to the first.
    EXPECT_EQ(full, ApplicationConfiguration(full.ToString()));
    EXPECT_FALSE(full == bare);
}

}  // namespace
}  // namespace KIVO::Core::Configuration
