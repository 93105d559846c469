/*
 * Drives the animation test screen through its two dropdowns, with the fake stages doing the
 * loading. The fixture offers id 1, which loads, and id 2, which fails, and points the screen at a
 * folder that does not exist. The tests pick an option, call Load or Play, step until idle and
 * then compare the screen's list with the system's own state.
 */
#include "animation/animation_harness.h"

#include <filesystem>
#include <fstream>

#include "animation_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pieces.h"

namespace KIVO::Animation::Testing {
namespace {

class AnimationHarnessTest : public AnimationTest {
protected:
    AnimationHarnessTest() {
        loader->missing = {"2"};
        MakeReady({"1", "2"});
        SceneObject& screen = ui::Screen("Harness");
        available = ui::Dropdown(screen, "Available", {});
        loaded = ui::Dropdown(screen, "Loaded", {});
        // Switched off so that the harness component gets its dropdowns and folder before it
        // becomes active.
        system->Object().SetActive(false);
        harness = system->Object().AddComponent<AnimationSystemTest>();
        harness->dropDownAvailableAnimations = available;
        harness->dropDownLoadedAnimations = loaded;
        harness->pixomAnimationsLocation = (dataFolder.Path() / "none").string();
        system->Object().SetActive(true);
    }

    Ref<AnimationSystemTest> harness;
    Ref<UI::Dropdown> available, loaded;
};

TEST_F(AnimationHarnessTest, ListsTheCataloguesAnimationsWhereItsFolderIsMissingAndPlaysWhatLoads) {
    ASSERT_EQ(available->options.size(), 2u);
    harness->Load();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(harness->LoadedAnimations(), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(system->IsPlaying("1"));
    // Six seconds for a clip of two, which leaves ample time for the end to be logged.
    StepFor(3 * loader->clipSeconds);
    EXPECT_TRUE(log.Contains("Animation 1 finished playing"));
}

TEST_F(AnimationHarnessTest, AFailedLoadIsListedAndItsPlayIsNotAvailable) {
    // Option 1 is the second entry, id 2, which the loader is told to fail.
    available->SetValue(1);
    harness->Load();
    ASSERT_TRUE(StepUntilIdle());
    // The failed id is still listed, so Play can pick it; the refusal then comes from the system,
    // which has no instance for it.
    EXPECT_EQ(harness->LoadedAnimations(), (std::vector<std::string>{"2"}));
    harness->Play();
    EXPECT_EQ(harness->AnimId(), "2");
    EXPECT_EQ(system->LastOpResult(), Result::Error_AnimationIdNotAvailable);
}

TEST_F(AnimationHarnessTest, ListsTheModelFilesOfItsFolderInAnyLetterCase) {
    const auto folder = dataFolder.Path() / "models";
    std::filesystem::create_directories(folder);
    for (const char* name : {"1001.fbx", "1002.FBX", "notes.txt"}) std::ofstream(folder / name) << "x";
    harness->pixomAnimationsLocation = folder.string();
    harness->UpdateAvailableAnimations();
    // Both spellings of the extension count and the text file does not, so three files give two
    // options.
    ASSERT_EQ(available->options.size(), 2u);
    EXPECT_EQ(available->options[0].text, "1001");
    EXPECT_EQ(available->options[1].text, "1002");
}

}  // namespace
}  // namespace KIVO::Animation::Testing
