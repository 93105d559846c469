/*
 * Feeds a camera view from a folder of page pictures through the vision runtime and watches the
 * texture on the camera's background. New pictures must raise the revision of one lasting texture,
 * and a paused runtime must leave that revision alone.
 */
#include "app/camera_view.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"
#include "vision/ar/arvo_runtime.h"
#include "vision/cameras/desk_camera.h"

namespace KIVO::App {
namespace {

using CameraViewTest = Testing::EngineTest;

// A texture a frame kept the renderer's copies of the last seconds' pictures alive, hundreds of megabytes of them.
TEST_F(CameraViewTest, ShowsEachNewPictureInTheSameTextureAndLeavesAnUnchangedOneAlone) {
    Testing::TempFolder pages;
    for (int page = 1; page <= 2; ++page) {
        Image picture(210, 297, {uint8_t(90 * page), 120, 200, 255});
        for (int y = 0; y < picture.Height(); y += 20)
            for (int x = 0; x < picture.Width(); ++x) picture.At(x, y) = {20, 20, 20, 255};
        WriteFileAtomically(pages / (std::to_string(page) + ".png"), picture.EncodePng());
    }
    Vision::ArvoRuntime& runtime = Vision::ArvoRuntime::Instance();
    runtime.SetInStep(true);
    runtime.UseCamera(std::make_shared<Vision::DeskCamera>(pages.Path(), false));
    runtime.Initialise();
    SceneObject& object = SceneObject::Create("Camera");
    object.AddComponent<Camera>();
    auto& background = object.AddComponent<CameraBackground>();
    object.AddComponent<CameraView>();

    Step(2);
    ASSERT_TRUE(background.texture);
    // Holding the first texture keeps its address from being reused, so the pointer comparison
    // below cannot be fooled by a replacement at the same place.
    const std::shared_ptr<Texture> first = background.texture;
    uint64_t revision = first->GetRevision().Number();
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        EXPECT_EQ(background.texture.get(), first.get());
        EXPECT_NE(first->GetRevision().Number(), revision) << "a new picture came in frame " << frame;
        revision = first->GetRevision().Number();
    }

    // Paused, the runtime keeps its last picture, which is not copied again.
    runtime.SetRendererPaused(true);
    // One frame for a picture already on its way to arrive; the revision taken after it is the
    // baseline for the three paused frames.
    Step();
    revision = first->GetRevision().Number();
    Step(3);
    EXPECT_EQ(first->GetRevision().Number(), revision);
}

}  // namespace
}  // namespace KIVO::App
