#pragma once

#include "boot/windows_scene.h"
#include "core/core_test.h"
#include "core/root/kivo_root.h"
#include "engine/scene/scene_object.h"
#include "support/journey/journey_test.h"
#include "ui_kit/ui_manager.h"
#include "ui_kit/veltrix_ui_service.h"
#include "ui_kit/windows/parental_gate_window.h"

namespace KIVO::Testing {

/// The windows scene as the program starts it, its services on the test's own server, gone through with real
/// taps and keys.
class WindowsTest : public CoreTestOn<JourneyTest> {
protected:
    /// Builds the scene and waits for the configuration download, so that nothing more comes in later.
    void StartWindows() {
        const std::string origin = "127.0.0.1:" + std::to_string(server.Port());
        Boot::BuildWindowsScene([&](Core::ResourcesManager& resources) {
            Core::CoreConfiguration& core = resources.GetCoreConfiguration();
            core._applicationConfigurationUrl = server.Url("/configuration/go/");
            core._configurationServiceDomain = origin;
            core._connectivityProbeUrl = server.Url("/probe");
            core._appStateEndpoint = server.Url("/appstate/api/v1");
            core._gameEventsEndpoint = server.Url("/gameevents/api/v1/");
            if (adjustSettings) adjustSettings(resources);
        });
        Step();
        WaitForConfiguration();
        Step();
    }

    Core::VeltrixUIService& Service() {
        return static_cast<Core::VeltrixUIService&>(*Core::KivoRoot::Instance()->veltrixUIService);
    }
    Core::UIManager& Manager() { return Service().Manager(); }
    size_t StackSize() { return Manager().Stack().size(); }

    /// The question on screen with the answer replaced by a known one, so that a test can answer right or wrong.
    void PoseQuestion(int left, int right, Core::QuestionType type = Core::QuestionType::Multiplication) {
        Manager().GetParentalGateWindow()->SetModel(Core::ParentalGateModel(left, right, type));
        Step();
    }

    /// Taps the answer field and types, each key a real key event.
    void Answer(std::string_view digits) {
        Tap("AnswerField");
        for (const char digit : digits) Type(std::string(1, digit));
    }
};

}  // namespace KIVO::Testing
