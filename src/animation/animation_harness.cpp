/*
 * Connects two dropdowns to an AnimationSystem: one offers ids to load, the other holds the ids
 * that have arrived. A load is only requested here; the system's OnAnimationLoaded event then
 * lists the id, selects it, shows the model and plays it. The other operations act on the
 * selection in the second dropdown, so the list and the dropdown have to be refreshed together.
 * Awake looks up the system that OnEnable and OnDisable use for their subscriptions.
 */
#include "animation/animation_harness.h"

#include <algorithm>
#include <filesystem>

#include "animation/animation_system.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/dropdown.h"

namespace KIVO::Animation {

namespace {
void SetOptions(UI::Dropdown* dropdown, const std::vector<std::string>& ids) {
    if (!dropdown) return;
    dropdown->options.clear();
    for (const auto& id : ids) dropdown->options.push_back({id, nullptr});
    dropdown->RefreshShownValue();
}
}  // namespace

void AnimationSystemTest::Awake() {
    Engine::Current().frameRate.targetFrameRate = 60;
    Engine::Current().frameRate.verticalSync = false;
    // Has to come before UpdateAvailableAnimations, which asks the system for ids when the folder
    // is absent.
    animSystem = Object().GetComponent<AnimationSystem>();
    UpdateAvailableAnimations();
    FillLoadedDropdown();
}

void AnimationSystemTest::OnEnable() {
    if (!animSystem) return;
    animSystem->OnAnimationLoaded.Subscribe(this, &AnimationSystemTest::OnAnimationLoaded);
    animSystem->OnAnimationFinished.Subscribe(this, &AnimationSystemTest::OnAnimationFinished);
}

void AnimationSystemTest::OnDisable() {
    if (!animSystem) return;
    animSystem->OnAnimationLoaded.Unsubscribe(this);
    animSystem->OnAnimationFinished.Unsubscribe(this);
}

std::string AnimationSystemTest::Selected(const UI::Dropdown* dropdown) {
    // A missing dropdown or an index outside the options gives an empty id: with three options,
    // the values -1 and 3 both do.
    if (!dropdown || dropdown->Value() < 0 || dropdown->Value() >= int(dropdown->options.size())) return "";
    return dropdown->options[dropdown->Value()].text;
}

std::string AnimationSystemTest::SelectedLoaded() {
    // Assigns as well as returns, so AnimId() reports the id of the latest operation.
    return animId = Selected(dropDownLoadedAnimations.Get());
}

void AnimationSystemTest::UpdateAvailableAnimations() {
    availableAnimations.clear();
    std::error_code error;
    const std::filesystem::path folder(pixomAnimationsLocation);
    // The error_code overload gives false for a missing folder instead of throwing, which leads to
    // the catalogue branch.
    if (std::filesystem::is_directory(folder, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string extension = entry.path().extension().string();
            // The extension is compared in lower case, so "12.FBX" is offered as "12".
            if (ToLowerAscii(extension) == ".fbx") availableAnimations.push_back(entry.path().stem().string());
        }
        // Directory iteration has no specified order. The sort is by text, so "10" comes before
        // "9".
        std::ranges::sort(availableAnimations);
    } else if (animSystem) {
        // Outside the development project: what the catalogue offers.
        for (const auto& info : animSystem->GetAvailableAnimations()) availableAnimations.push_back(info->id);
    }
    SetOptions(dropDownAvailableAnimations.Get(), availableAnimations);
}

void AnimationSystemTest::FillLoadedDropdown() {
    SetOptions(dropDownLoadedAnimations.Get(), loadedAnimations);
    if (dropDownLoadedAnimations && !loadedAnimations.empty()) {
        // Selects the last entry, the one most recently loaded; OnAnimationLoaded relies on this
        // when it calls Play.
        dropDownLoadedAnimations->SetValue(int(loadedAnimations.size()) - 1, false);
    }
}

void AnimationSystemTest::Load() {
    animId = Selected(dropDownAvailableAnimations.Get());
    animSystem->LoadAsync(animId, false, false, true, false);
}

void AnimationSystemTest::Unload() {
    const std::string id = SelectedLoaded();
    animSystem->UnloadAnim(id);
    // Erases every entry equal to the id, so one that was listed twice disappears completely.
    std::erase(loadedAnimations, id);
    FillLoadedDropdown();
}

void AnimationSystemTest::Play() {
    const std::string id = SelectedLoaded();
    // A static model builds about its centre, which the carousel would otherwise make.
    if (SceneObject* model = animSystem->GetLoadedAnimation(id); model && StaticModels()) {
        if (Component* building = StaticModels()->Find(*model, true)) StaticModels()->AssignCenterPivot(*building, id);
    }
    animSystem->Play(id, false);
}

void AnimationSystemTest::Stop() {
    animSystem->Stop(SelectedLoaded());
}
void AnimationSystemTest::Pause() {
    animSystem->Pause(SelectedLoaded());
}
void AnimationSystemTest::Resume() {
    animSystem->Resume(SelectedLoaded());
}
void AnimationSystemTest::Show() {
    animSystem->Show(SelectedLoaded());
}
void AnimationSystemTest::Hide() {
    animSystem->Hide(SelectedLoaded());
}

void AnimationSystemTest::OnAnimationLoaded(const std::string& id, SceneObject* /*model*/) {
    // The order matters: Play takes its id from the dropdown, so the new id must be listed and
    // selected first.
    loadedAnimations.push_back(id);
    FillLoadedDropdown();
    animSystem->Show(id);
    Play();
}

void AnimationSystemTest::OnAnimationFinished(const std::string& id) {
    Log::Info("Animation " + id + " finished playing");
}

}  // namespace KIVO::Animation
