/*
 * Tests the tracking services by starting the root from a cached configuration and then reading
 * back the file of hits that the analytics writes. Each line of that file is one JSON hit with a
 * kind, and most checks pick out one kind and look at its name and data. Files in the data folder
 * (the hits, the sampling draw and the game stats) carry state into a start, so whatever a test
 * wants the root to find has to be written before StartWith. The last test needs no root and moves
 * a session handler through time with a clock of its own.
 */
#include <gtest/gtest.h>

#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"
#include "core/root/kivo_root.h"
#include "core/settings/resources_manager.h"
#include "core/tracking/analytics_sdk.h"
#include "core/tracking/navigation_tracking.h"
#include "core/tracking/tracking_service.h"
#include "core_test.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Testing {
namespace {

using Core::KivoRoot;
using Core::Tracking::ContextData;

/// The root, offline, with the application configuration of `changes` in its cache.
class TrackingTest : public CoreTest {
protected:
    // Both the cached document and the offline switch are in place before StartRoot, so that the
    // start can find them. The method returns after WaitForConfiguration, which lets a test use
    // the services straight away.
    KivoRoot& StartWith(const std::string& changes) {
        WriteFileAtomically(CacheFile(), Document(changes));
        adjustSettings = [](Core::ResourcesManager& resources) {
            resources.GetCoreConfiguration()._offlineMode = true;
        };
        KivoRoot& root = StartRoot();
        WaitForConfiguration();
        return root;
    }
    /// The hits in the file, of one kind.
    std::vector<Json> Hits(const std::string& kind) const {
        std::vector<Json> hits;
        // A file that is not there counts as empty text, so a test can ask for hits before one was
        // sent and get an empty vector.
        const auto text = TryReadFile(dataFolder / Core::Tracking::AnalyticsSdk::FILE_NAME);
        for (const std::string& line : Split(text.value_or(""), '\n')) {
            const Json hit = Json::TryParse(line);
            // An absent kind compares unequal to the text, so a line without one is passed over
            // instead of failing the test.
            if (hit["kind"].OptionalString() == kind) hits.push_back(hit);
        }
        return hits;
    }
    // Plants a stored draw, which makes the outcome of the sampling certain. It has to come before
    // StartWith to count for that start.
    void SetDraw(const std::string& draw) {
        WriteFileAtomically(dataFolder / Core::Tracking::TrackingService::SAMPLING_FILE, draw);
    }
};

TEST_F(TrackingTest, SendsByModeAndSampling) {
    const struct {
        const char* name;
        const char* changes;
        const char* draw;  ///< "" for none
        // Which kinds of hit the case should leave in the file. Both false means nothing is sent;
        // lifecycle alone is the reduced mode, in which TrackNavigation leaves no state hit.
        bool lifecycle, state;
    } cases[] = {
        {"full", R"({"tracking": 1})", "", true, true},
        {"version in no-tracking", R"({"tracking": 1, "notracking": "0.9;1.0.0"})", "", false, false},
        {"version in lite", R"({"tracking": "1", "litetracking": "1.0.0;2.0"})", "", true, false},
        {"draw at the rate", R"({"tracking": 1, "trackingsampling": "500"})", "500", true, false},
        {"draw below the rate", R"({"tracking": 1, "trackingsampling": "500"})", "499", true, true},
        {"rate that is no number", R"({"tracking": 1, "trackingsampling": "half"})", "999", true, true},
        {"draw that is no number", R"({"tracking": 1, "trackingsampling": "1"})", "lots", true, true},
    };
    for (const auto& c : cases) {
        Restart();
        // The files go after Restart and before the next start, so each case counts its own hits
        // and finds no draw but the one it plants.
        RemoveFile(dataFolder / Core::Tracking::AnalyticsSdk::FILE_NAME);
        RemoveFile(dataFolder / Core::Tracking::TrackingService::SAMPLING_FILE);
        if (*c.draw) SetDraw(c.draw);
        KivoRoot& root = StartWith(c.changes);
        // The service exists even where the version is in the no-tracking list: that list silences
        // the hits, while a tracking value of 0 prevents the service itself. The assertion ends
        // the test on null because the next step dereferences the pointer.
        ASSERT_TRUE(root.trackingService) << c.name;
        root.trackingService->TrackNavigation("Scan Page", {});
        // With a rate of 500, a draw of 499 is below it and gives a state hit, while 500 is not
        // below it and gives the lifecycle hit alone. A rate that cannot be read switches sampling
        // off, so even a draw of 999 sends everything.
        EXPECT_EQ(Hits("lifecycle").size(), c.lifecycle ? 1u : 0u) << c.name;
        EXPECT_EQ(Hits("state").size(), c.state ? 1u : 0u) << c.name;
        EXPECT_EQ(Hits("context").size(), c.lifecycle ? 1u : 0u) << c.name;
    }
    // The log runs on through the restarts, so the warning from an earlier case can be checked
    // once after the loop.
    EXPECT_TRUE(log.Contains("The tracking sampling 'half' is no number and is ignored"));
    // The last case planted "lots" as its draw. A draw that is no number is deleted, not kept for
    // the next start.
    EXPECT_FALSE(std::filesystem::exists(dataFolder / Core::Tracking::TrackingService::SAMPLING_FILE));
}

TEST_F(TrackingTest, EveryHitCarriesTheSameContext) {
    // The draw 12 is below the rate 1000, so the state hits checked below are sent.
    SetDraw("12");
    KivoRoot& root = StartWith(R"({"tracking": 1, "trackingsampling": "1000"})");
    root.navigationTracking->TrackState("Scan Page 2!", OrderedMap<std::string, int>{{"load", 120}, {"draw", 16}});
    root.trackingService->TrackCustom("Buy", ContextData{{"Colour", "red"}, {"SIZE", "L"}},
                                      OrderedMap<int, int>{{601, 2}, {602, 5}});
    root.navigationTracking->BrowseToUrl("Shop/Page 1");
    // Event 700 is refused with an exception. The count of two action hits further down shows that
    // the refused call wrote nothing.
    EXPECT_THROW(root.trackingService->TrackCustom("Bad", {}, OrderedMap<int, int>{{700, 1}}), ArgumentException);

    const auto states = Hits("state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["name"].AsString(), "scan_page_2-");
    const Json context = states[0]["data"];
    // The pairs are joined in the order they were given, which is why the caller passes an
    // OrderedMap.
    EXPECT_EQ(context["performance"].AsString(), "load=120;draw=16");
    EXPECT_EQ(context["appname"].AsString(), "kivocatalog");
    EXPECT_EQ(context["appversion"].AsString(), "1.0.0");
    EXPECT_EQ(context["trackingsdk.version"].AsString(), "3.4.0");
    EXPECT_EQ(context["samplingrate"].AsString(), "1000");
    EXPECT_EQ(context["LoggedIn"].AsString(), "False");
    EXPECT_EQ(context["AuthorizationLevel"].AsString(), "0");
    // The id is not fixed by the test, so its length is compared and not its text.
    EXPECT_EQ(context["AnalyticsAnonSessionId"].AsString().size(), 36u);

    const auto actions = Hits("action");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]["name"].AsString(), "custom.buy");
    // Custom keys are put in lower case and prefixed with "custom.", but the values keep their
    // case: "SIZE" becomes "custom.size" and still holds "L".
    EXPECT_EQ(actions[0]["data"]["custom.colour"].AsString(), "red");
    EXPECT_EQ(actions[0]["data"]["custom.size"].AsString(), "L");
    EXPECT_EQ(actions[0]["data"]["&&events"].AsString(), "event601=2,event602=5");
    EXPECT_EQ(actions[1]["name"].AsString(), "browser:open");
    EXPECT_EQ(actions[1]["data"]["browser.uri"].AsString(), "shop-page_1");

    // Each character outside the kept set becomes one "-", however many bytes it takes.
    const struct {
        // Letters go to lower case and a space becomes "_". The third name comes back unchanged
        // because colon, backslash and hyphen are kept, whereas the slash in "Shop/Page 1" became
        // "-".
        const char *input, *normalised;
    } names[] = {{"Scan Page 2!", "scan_page_2-"}, {"Café Crème", "caf-_cr-me"}, {"a:b\\c-d", "a:b\\c-d"}, {"", ""}};
    for (const auto& n : names) EXPECT_EQ(root.trackingService->EnforceNamingConvention(n.input), n.normalised);
}

// With tracking at 0 these pointers stay null, so code that uses them has to test them first.
TEST_F(TrackingTest, NothingIsMadeWhileTrackingIsOff) {
    KivoRoot& root = StartWith(R"({"tracking": 0})");
    EXPECT_FALSE(root.trackingService);
    EXPECT_FALSE(root.navigationTracking);
    EXPECT_FALSE(root.gameStatsTracking);
    EXPECT_FALSE(root.lifeCycleService);
    EXPECT_FALSE(FindObject("LifeCycleManager"));
}

// LevelComplete is what saves the stats: the two amounts for 501 add up to 2 + 1 = 3 and are
// stored as "501,3". Nothing is sent in that run; the next start turns the file into one
// "gamestats" hit.
TEST_F(TrackingTest, GameStatsOfARunReachTheNextStart) {
    KivoRoot& root = StartWith(R"({"tracking": 1})");
    root.gameStatsTracking->AddStat(501, 2);
    root.gameStatsTracking->AddStat(501, 1);
    root.gameStatsTracking->LevelComplete();
    root.gameStatsTracking->AddStat(502, 4);  // after the last level: lost
    EXPECT_THROW(root.gameStatsTracking->AddStat(600, 1), ArgumentException);
    EXPECT_EQ(ReadFile(dataFolder / Core::Tracking::GameStatsTracking::FILE_NAME), "501,3");
    EXPECT_TRUE(Hits("action").empty());
    Restart();

    StartWith(R"({"tracking": 1})");
    const auto actions = Hits("action");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]["name"].AsString(), "gamestats");
    EXPECT_EQ(actions[0]["data"]["&&events"].AsString(), "event501=3");
    // The file is gone once its stats are sent, so a further start does not count the same run
    // again.
    EXPECT_FALSE(std::filesystem::exists(dataFolder / Core::Tracking::GameStatsTracking::FILE_NAME));
}

TEST(SessionHandler, RenewsTheIdEightHoursAfterItsStart) {
    // The handler and the test share this clock, so moving `now` forward changes the time the
    // handler sees without waiting.
    struct FixedClock final : Core::Tracking::IDateTimeWrapper {
        Core::Tracking::Clock::time_point GetDateTime() const override { return now; }
        Core::Tracking::Clock::time_point now{};
    };
    const auto clock = std::make_shared<FixedClock>();
    Core::Tracking::SessionHandler session(clock);
    const std::string first = session.GetSessionID();
    clock->now += std::chrono::hours(8);
    // The limit itself still belongs to the session: at exactly eight hours the id stays, and one
    // second later it is a new one.
    EXPECT_EQ(session.GetSessionID(), first);
    clock->now += std::chrono::seconds(1);
    EXPECT_NE(session.GetSessionID(), first);
}

}  // namespace
}  // namespace KIVO::Testing
