#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "journeys/catalog_app_journey.h"

namespace KIVO::Testing {
namespace {

using SecondaryAnimation = CatalogAppJourney;

/// The lamp's turn about its upright axis, from 0 to 360 degrees.
float Turn(const SceneObject& lamp) {
    return std::fmod(lamp.GetTransform().LocalEulerAngles().y + 360.0f, 360.0f);
}

TEST_F(SecondaryAnimation, TheLighthouseBringsItsLampWhichTurnsOnceAndGoesWithAnotherProduct) {
    StartApp();
    GoToScanning();
    // The catalogue lies open at its first page: the lighthouse builds itself on it, in AR mode.
    StepUntilShown("ProductScreen", 300);
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));
    ASSERT_TRUE(StepUntilReal([&] { return FindObject("1001_Phone") != nullptr; }, 1, 30));
    const Ref<SceneObject> lamp = *FindObject("1001_Phone");
    EXPECT_NE(FindObject("SecondaryAnimCamera"), nullptr);
    const Vec3 holder = lamp->GetTransform().Parent()->LocalPosition();
    EXPECT_NEAR(glm::distance(holder, Vec3(0, -0.135f, 0.0726f)), 0, 1e-5f);  // above the AR mode's banner

    // One full turn in 1.5 s, then at rest facing the camera.
    float furthest = 0;
    for (int frame = 0; frame < 150; ++frame) {
        const float turn = Turn(*lamp);
        if (turn < 330) furthest = std::max(furthest, turn);
        Step();
    }
    EXPECT_GT(furthest, 270);
    EXPECT_NEAR(std::fmod(Turn(*lamp) + 1, 360.0f), 1, 0.5f);
    Step(90);  // the lighthouse nearly built beside it
    Screenshot("secondary-animation");

    // The next spread's products have none: the lamp hides with its camera, and stays for the lighthouse's return.
    desk->NextSpread();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1003"; }));
    EXPECT_EQ(FindObject("1001_Phone"), nullptr);
    EXPECT_EQ(FindObject("SecondaryAnimCamera"), nullptr);
    desk->PreviousSpread();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));
    ASSERT_TRUE(StepUntilFrames([&] { return FindObject("1001_Phone") != nullptr; }, 60));
    EXPECT_EQ(FindObject("1001_Phone"), lamp.Get());
}

TEST_F(SecondaryAnimation, InTheFreeViewerTheLampStandsLowerJustAboveTheBottomBar) {
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    Tap("ThemesButton");
    ASSERT_TRUE(StepUntilReal([] { return FindObject("ThemeButton3") != nullptr; }));
    Tap("ThemeButton0");  // the harbour, whose first product is the lighthouse
    StepUntilShown("ProductScreen");
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));
    ASSERT_TRUE(StepUntilFrames([&] { return FindObject("1001_Phone") != nullptr; }, 60));
    const Vec3 holder = FindObject("1001_Phone")->GetTransform().Parent()->LocalPosition();
    EXPECT_NEAR(glm::distance(holder, Vec3(0, -0.1664f, 0.0726f)), 0, 1e-5f);
    StepFor(2);
    Screenshot("secondary-animation-free");
}

}  // namespace
}  // namespace KIVO::Testing
