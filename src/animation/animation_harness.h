#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace KIVO::UI {
class Dropdown;
}

namespace KIVO::Animation {

class AnimationSystem;

/// A development aid on the object of an animation system: loads, plays, pauses, resumes, stops, shows, hides and
/// unloads product animations chosen in two dropdowns, without the catalogue's screens. Its operations are the
/// targets of the debug scene's buttons.
class AnimationSystemTest final : public Component {
public:
    void Load();
    void Unload();
    void Play();
    void Stop();
    void Pause();
    void Resume();
    void Show();
    void Hide();
    /// The ids of the ".fbx" files in the folder; where the folder does not exist, the catalogue's available ones.
    void UpdateAvailableAnimations();

    std::string pixomAnimationsLocation = "Assets/LocalTesting/Animations/half_one_2019";
    Ref<UI::Dropdown> dropDownAvailableAnimations;
    Ref<UI::Dropdown> dropDownLoadedAnimations;
    const std::string& AnimId() const { return animId; }
    const std::vector<std::string>& LoadedAnimations() const { return loadedAnimations; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::string Selected(const UI::Dropdown* dropdown);
    std::string SelectedLoaded();
    void FillLoadedDropdown();
    void OnAnimationLoaded(const std::string& id, SceneObject* model);
    void OnAnimationFinished(const std::string& id);

    Ref<AnimationSystem> animSystem;
    std::string animId;
    std::vector<std::string> availableAnimations;
    std::vector<std::string> loadedAnimations;
};

}  // namespace KIVO::Animation
