/*
 * Calls the Android bridges on a host that records the plugin calls with their arguments, and
 * checks what is sent and how answers are treated. Where the plugin would call back, a test takes
 * the proxy out of the recorded call and calls it itself, which lets it choose the answer, the
 * moment and the thread. The fixture puts a thread dispatcher into the scene, since answers from
 * another thread have to wait for a frame of the main one.
 */
#include <thread>

#include <gtest/gtest.h>

#include "core/native/android_bridges.h"
#include "core/native/web_browser.h"
#include "core/utilities/thread_dispatcher.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using namespace Core::Native;

class NativeBridgesTest : public EngineTest {
protected:
    NativeBridgesTest() {
        SceneObject& object = SceneObject::Create("Bridges");
        object.AddComponent<Core::Utilities::ThreadDispatcher>();
        object.AddComponent<NativeBridgeAndroid>();
    }
    /// The proxy that the plugin was given in its last call of that name.
    NativeHandle ProxyOf(const std::string& call) const {
        // Searched from the newest call back, so a test that shows several dialogs gets the proxy
        // of the latest. The proxy is expected as the last argument; std::get throws if something
        // else is there. Without a call of that name the result is null.
        for (auto it = host.bridge.calls.rbegin(); it != host.bridge.calls.rend(); ++it) {
            if (it->name == call) return std::get<NativeHandle>(it->arguments.back());
        }
        return nullptr;
    }
};

TEST_F(NativeBridgesTest, TheAlertRunsYesForMinusOneAndNoForAnythingElse) {
    DialogViewBridge dialog;
    // Only -1 means yes. The 0 is there to show that a value other than the two button numbers
    // also ends in a no.
    for (const int index : {-1, -2, 0}) {
        std::string ran;
        dialog.ShowDialog("Title", "Message", "Yes", "No", [&] { ran = "yes"; }, [&] { ran = "no"; });
        ProxyOf(std::string(AndroidNativeViewsBridge::CLASS_NAME) + ".showAlertView")->Call("onButtonTapped", {index});
        EXPECT_EQ(ran, index == -1 ? "yes" : "no") << index;
    }
    const auto& shown = host.bridge.calls.back();
    // The texts stand in the order title, message, yes, no from argument 1 on, which puts the text
    // for no at 4.
    EXPECT_EQ(std::get<std::string>(shown.arguments[1]), "Title");
    EXPECT_EQ(std::get<std::string>(shown.arguments[4]), "No");

    // A tap that comes after its owner has gone runs nothing.
    bool ran = false;
    auto gone = std::make_unique<DialogViewBridge>();
    gone->ShowDialog("Title", "Message", "Yes", "No", [&] { ran = true; }, nullptr);
    // This handle keeps the proxy alive after the dialog is gone, as a late tap needs. Its -1
    // would run the yes handler if the owner still counted.
    const NativeHandle late = ProxyOf(std::string(AndroidNativeViewsBridge::CLASS_NAME) + ".showAlertView");
    gone.reset();
    late->Call("onButtonTapped", {-1});
    EXPECT_FALSE(ran);
}

TEST_F(NativeBridgesTest, PermissionAnswersFromThePlatformThreadRunOnTheMainThread) {
    // The plugin's answer of false makes the check run the failed handler straight away, with no
    // frame stepped and the third handler left alone.
    host.bridge.answers[std::string(AndroidPermissionsBridge::CLASS_NAME) + ".IsPermissionGranted"] =
        [](const NativeArguments&) { return NativeValue(false); };
    PermissionsBridge permissions;
    std::vector<std::string> ran;
    permissions.CheckCameraPermissions([&] { ran.push_back("granted"); }, [&] { ran.push_back("failed"); },
                                       [&] { ran.push_back("never"); });
    EXPECT_EQ(ran, std::vector<std::string>{"failed"});

    ran.clear();
    // The third handler is null on purpose: the answer sent below would belong to it, and the
    // denied handler has to take its place.
    permissions.RequestCameraPermission([&] { ran.push_back("granted"); }, [&] { ran.push_back("denied"); }, nullptr);
    const NativeHandle proxy = ProxyOf(std::string(AndroidPermissionsBridge::CLASS_NAME) + ".RequestPermissionAsync");
    std::thread platform([proxy] {
        proxy->Call("OnPermissionDeniedAndDontAskAgain", {std::string(AndroidPermissionsBridge::CAMERA_PERMISSION)});
    });
    // Joined before the list is read, so the two threads never touch it at the same time and an
    // empty list really means that the handler has not run.
    platform.join();
    EXPECT_TRUE(ran.empty());  // not on the platform's thread
    // The dispatcher runs what was queued for the main thread during this frame.
    Step();
    EXPECT_EQ(ran, std::vector<std::string>{"denied"});  // no handler of its own: a plain denial
}

TEST_F(NativeBridgesTest, TheSettingsPageIsOpenedWithTheAppsPackage) {
    host.bridge.answers["android.app.Activity.getPackageName"] = [](const NativeArguments&) {
        return NativeValue(std::string("com.kivo.catalog"));
    };
    DialogViewBridge().OpenSettings();
    std::vector<std::string> names;
    for (const auto& call : host.bridge.calls) names.push_back(call.name);
    // Only the last six calls belong to OpenSettings; earlier ones may come from the set-up. Their
    // order matters, as the intent must be complete before the activity is started with it.
    const std::vector<std::string> tail(names.end() - 6, names.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"android.app.Activity.getPackageName", "android.net.Uri.fromParts",
                                        "android.content.Intent.new", "android.content.Intent.addCategory",
                                        "android.content.Intent.setFlags", "android.app.Activity.startActivity"}));
    // The last call but one is setFlags, as the list above has just shown.
    EXPECT_EQ(std::get<int>(host.bridge.calls[host.bridge.calls.size() - 2].arguments[0]), 0x10000000);
}

TEST_F(NativeBridgesTest, TheBrowserLogsTheAddressWithoutItsFragment) {
    // The builder has to answer with an object, because launchUrl is then called on it.
    host.bridge.answers["android.support.customtabs.CustomTabsIntent$Builder.build"] = [this](const NativeArguments&) {
        return NativeValue(host.bridge.ObjectOf("android.support.customtabs.CustomTabsIntent"));
    };
    // The part after "#" can hold a sign-in token, so the log gets the address up to that point,
    // query included.
    SmartWebBrowser::WebBrowser::Open("https://id.example/login?client=app#token=secret");
    EXPECT_TRUE(log.Contains("URL = https://id.example/login?client=app"));
    EXPECT_FALSE(log.Contains("secret"));
    EXPECT_EQ(host.bridge.calls.back().name, "android.support.customtabs.CustomTabsIntent.launchUrl");
}

}  // namespace
}  // namespace KIVO::Testing
