/*
 * Tests the bridge that answers Android's Java calls on a desktop, where classes and methods are
 * asked for by name. Alerts, web addresses and permission questions are passed on to services,
 * which the tests replace with lambdas that write into a Recorded and take their answers from it.
 * Results meant for a callback are held back until RunCallbacks, so the tests look at the calls
 * both before and after it. The last test covers the store for secrets on a machine without a
 * session bus.
 */
#include "desktop/desktop_bridge.h"

#include <cstdlib>

#include <gmock/gmock.h>

#include "desktop/keyring_store.h"
#include "support/engine/engine_test.h"

namespace KIVO::Desktop {
namespace {

using testing::ElementsAre;

struct Recorded {
    std::vector<std::string> alerts, urls;
    // The answers the services give. They are read at each call, so a test can change them after
    // the bridge is made.
    bool answerYes = true, camera = false;
};

// The lambdas keep a reference to `recorded`, so it has to outlive the bridge; the tests declare
// it first for that reason.
BridgeServices ServicesFor(Recorded& recorded) {
    // The camera permission follows `recorded.camera`; a permission of another name is granted.
    return {
        .alert =
            [&](const std::string& title, const std::string& message, const std::string&, const std::string&) {
                recorded.alerts.push_back(title + ": " + message);
                return recorded.answerYes;
            },
        .openUrl = [&](const std::string& url) { recorded.urls.push_back(url); },
        .hasPermission = [&](const std::string& name) { return name != CAMERA_PERMISSION_NAME || recorded.camera; }};
}

/// Records what the app's side is called with.
NativeHandle Callback(std::vector<std::string>& calls) {
    // Writes each call as one string, the method followed by its arguments, such as
    // "onButtonTapped -1". Arguments that are neither an int nor a string are left out. `calls` is
    // held by reference and must live as long as the callback can run.
    return MakeNativeObject([&calls](const std::string& method, const NativeArguments& arguments) -> NativeValue {
        std::string call = method;
        for (const NativeValue& argument : arguments) {
            if (const auto* number = std::get_if<int>(&argument)) call += " " + std::to_string(*number);
            if (const auto* text = std::get_if<std::string>(&argument)) call += " " + *text;
        }
        calls.push_back(call);
        return {};
    });
}

TEST(DesktopBridge, AnswersTheDefaultLocaleAndNamesLocalesInTheLanguageAsked) {
    Recorded recorded;
    DesktopBridge bridge("de_DE", ServicesFor(recorded));
    const NativeHandle locale = std::get<NativeHandle>(bridge.CallStatic("java.util.Locale", "getDefault", {}));
    EXPECT_EQ(std::get<std::string>(locale->Call("getLanguage")), "de");
    EXPECT_EQ(std::get<std::string>(locale->Call("getCountry")), "DE");
    EXPECT_EQ(std::get<std::string>(locale->Call("getDisplayName", {locale})), "Deutsch (Deutschland)");
    // The receiver is the locale to be named and the argument gives the language to name it in, so
    // the same French locale is "français (Canada)" to itself and "Französisch (Kanada)" to the
    // German one.
    const NativeHandle french = bridge.New("java.util.Locale", {std::string("fr"), std::string("CA")});
    EXPECT_EQ(std::get<std::string>(french->Call("getDisplayName", {french})), "français (Canada)");
    EXPECT_EQ(std::get<std::string>(french->Call("getDisplayName", {locale})), "Französisch (Kanada)");
}

TEST(DesktopBridge, ReadsTheLocaleFromTheEnvironmentInOrder) {
    const struct {
        // LC_ALL goes before LC_MESSAGES, and that before LANG; an empty value counts as not set.
        // The encoding after the dot is cut off, so "de_AT.UTF-8" gives "de_AT", and "C" names no
        // language and falls back to "en_US".
        const char *all, *messages, *lang, *expected;
    } cases[] = {{"", "", "de_AT.UTF-8", "de_AT"},
                 {"", "he_IL.UTF-8", "de_AT.UTF-8", "he_IL"},
                 {"ar_EG", "he_IL", "de_AT", "ar_EG"},
                 {"", "", "C.UTF-8", "en_US"},
                 {"", "", "", "en_US"}};
    for (const auto& c : cases) {
        // The last argument 1 lets setenv replace a value that is already there, from the machine
        // or from the case before.
        setenv("LC_ALL", c.all, 1);
        setenv("LC_MESSAGES", c.messages, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(DesktopBridge::LocaleFromEnvironment(), c.expected) << c.lang;
    }
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
}

TEST(DesktopBridge, AlertsAnswerTheirCallbackInALaterFrameWithThePlatformsButtonNumbers) {
    Recorded recorded;
    DesktopBridge bridge("en_US", ServicesFor(recorded));
    std::vector<std::string> calls;
    const NativeHandle views = bridge.New(DesktopBridge::ALERT_PLUGIN, {});
    // The order is fixed: activity, title, message, the label for yes, the label for no, and the
    // callback.
    const NativeArguments arguments{bridge.CurrentActivity(), std::string("Camera"), std::string("Allow it?"),
                                    std::string("Yes"),       std::string("No"),     Callback(calls)};
    views->Call("showAlertView", arguments);
    recorded.answerYes = false;
    views->Call("showAlertView", arguments);
    EXPECT_THAT(recorded.alerts, ElementsAre("Camera: Allow it?", "Camera: Allow it?"));
    // Both alerts have been answered by now, yet the callback has heard nothing; the answers wait
    // in a queue and come out in the order of the questions.
    EXPECT_TRUE(calls.empty());
    bridge.RunCallbacks();
    // These are Android's own button numbers: -1 for the positive button and -2 for the negative
    // one.
    EXPECT_THAT(calls, ElementsAre("onButtonTapped -1", "onButtonTapped -2"));
}

TEST(DesktopBridge, GrantsTheCameraPermissionOnlyWhenACameraCanBeOpened) {
    Recorded recorded;
    DesktopBridge bridge("en_US", ServicesFor(recorded));
    const NativeHandle permissions = bridge.New(DesktopBridge::PERMISSION_PLUGIN, {});
    const NativeValue activity = bridge.CurrentActivity();
    std::vector<std::string> calls;
    // A request takes a list of names, while the question whether a permission is granted takes a
    // single one.
    const NativeValue names = std::vector<std::string>{CAMERA_PERMISSION_NAME};
    EXPECT_FALSE(std::get<bool>(permissions->Call("IsPermissionGranted", {activity, CAMERA_PERMISSION_NAME})));
    permissions->Call("RequestPermissionAsync", {activity, names, Callback(calls)});
    // The camera appears before the callbacks run, and the first request is still reported as
    // denied: the answer is settled when the request is made, and only its delivery waits.
    recorded.camera = true;
    EXPECT_TRUE(std::get<bool>(permissions->Call("IsPermissionGranted", {activity, CAMERA_PERMISSION_NAME})));
    permissions->Call("RequestPermissionAsync", {activity, names, Callback(calls)});
    bridge.RunCallbacks();
    EXPECT_THAT(calls, ElementsAre(std::string("OnPermissionDenied ") + CAMERA_PERMISSION_NAME,
                                   std::string("OnPermissionGranted ") + CAMERA_PERMISSION_NAME));
}

TEST(DesktopBridge, AViewIntentOpensTheAddressInTheBrowser) {
    Recorded recorded;
    DesktopBridge bridge("en_US", ServicesFor(recorded));
    // Follows the steps an Android app takes: parse the address, wrap it in a VIEW intent, and
    // start an activity with that intent.
    const NativeValue uri = bridge.CallStatic("android.net.Uri", "parse", {std::string("https://example.org/a")});
    const NativeHandle intent = bridge.New("android.content.Intent", {std::string("android.intent.action.VIEW"), uri});
    bridge.CurrentActivity()->Call("startActivity", {intent});
    EXPECT_THAT(recorded.urls, ElementsAre("https://example.org/a"));
    // A class the bridge does not know is an exception, not an empty handle that would fail later.
    EXPECT_THROW(bridge.New("android.widget.Toast", {}), NativeException);
}

TEST(KeyringStore, WithoutAKeyringKeepsSecretsForTheRunAndWarnsOnce) {
    LogCapture log;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before unsetenv, because the pointer from getenv may not be used once the variable
    // has changed.
    const std::string saved = bus ? bus : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Made while the bus address is missing. The address is put back before the store is used, so
    // the test counts on the choice being made in the constructor.
    KeyringStore store;
    if (!saved.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    EXPECT_FALSE(store.UsesKeyring());
    store.Set("token", "s3cret");
    EXPECT_EQ(store.Get("token"), "s3cret");
    store.Delete("token");
    EXPECT_EQ(store.Get("token"), std::nullopt);
    // Setting, reading and deleting all went to memory, and together they gave a single warning.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace KIVO::Desktop
