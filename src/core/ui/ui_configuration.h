/*
 * Holds the kit's settings as two plain records, one of switches and one of template paths, each
 * of which hands its fields by name to a visitor.
 */
#pragma once

#include <string>

namespace KIVO::Core {

/// Which windows the kit builds. `useTrackingService` is also the analytics' console-logging switch.
struct UiConfiguration {
    // A switch that nothing writes stays on.
    bool useLoginElement = true, useFriendsListElement = true, useSettingsElement = true, useRewardsElement = true,
         useProductRegistrationUi = true, useTrackingService = true;

    // The visitor gets each field by reference, so one list can serve both reading and writing. A
    // field added above but not here stays unknown to the visitor.
    void ListMembers(auto& member) {
        member("useLoginElement", useLoginElement);
        member("useFriendsListElement", useFriendsListElement);
        member("useSettingsElement", useSettingsElement);
        member("useRewardsElement", useRewardsElement);
        member("useProductRegistrationUi", useProductRegistrationUi);
        member("useTrackingService", useTrackingService);
    }
};

/// Resource paths of the kit's object templates.
struct UiPrefabs {
    // Unlike the switches, the paths have no preset value; each is empty until something fills it
    // in.
    std::string uiManager, loginWindow, settingsWindow, parentalGateWindow, productRegistrationWindow,
        productRegistrationWindowChina, startButton, alertPopup, parentalGatePage, dialogPanel, brickLoader;

    void ListMembers(auto& member) {
        member("uiManager", uiManager);
        member("loginWindow", loginWindow);
        member("settingsWindow", settingsWindow);
        member("parentalGateWindow", parentalGateWindow);
        member("productRegistrationWindow", productRegistrationWindow);
        member("productRegistrationWindowChina", productRegistrationWindowChina);
        member("startButton", startButton);
        member("alertPopup", alertPopup);
        member("parentalGatePage", parentalGatePage);
        member("dialogPanel", dialogPanel);
        member("brickLoader", brickLoader);
    }
};

}  // namespace KIVO::Core
