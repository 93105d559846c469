#include "base/files.h"
#include "base/json.h"
#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "catalog_data/demo_site.h"
#include "catalog_data/model/default_animation.h"
#include "demo_pipeline.h"
#include "engine/animator/animator.h"
#include "engine/assets/asset_archive.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Animation::Testing {
namespace {

using KIVO::Testing::DemoSite;

/// The carousel on the real pipeline, seen from a camera in front of the stage.
class DemoCarouselTest : public DemoPipelineTest {
protected:
    DemoCarouselTest() {
        Camera& camera = SceneObject::Create("Main Camera").AddComponent<Camera>();
        camera.backgroundColor = Color::Hex(0xDDEEFF);
        camera.fieldOfView = 45;
        camera.GetTransform().SetPosition({0, 18, -32});
        camera.GetTransform().LookAt({0, 5, 0});
        SceneObject::Create("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({50, -30, 0});
    }
};

TEST_F(DemoCarouselTest, PlaysDownloadedModelsToTheirEndsAndMovesOnHoldingOneInstance) {
    ASSERT_TRUE(InitSystem());
    displayer->Show(true);
    displayer->Enable(true);
    // An animated product, a static one (1002, built by its default animation), then animated ones again.
    const std::vector<int> spread = {1001, 1002, 1003, 1004, 1006};
    displayer->SetList(&spread, false);
    ASSERT_TRUE(StepWatching([&] { return finished.size() >= 1; }, 600)) << "the first model never ended";
    EXPECT_EQ(finished.front(), "1001");
    ASSERT_TRUE(StepWatching([&] { return activated.size() >= 2; }, 60));
    EXPECT_EQ(activated[1], "1002");
    StepFor(1);
    Screenshot("carousel-model");
    ASSERT_TRUE(StepWatching([&] { return finished.size() >= 2; }, 600)) << "the static model never ended";
    EXPECT_EQ(finished[1], "1002");
    ASSERT_TRUE(StepWatching([&] { return activated.size() >= 3; }, 60));
    EXPECT_EQ(activated[2], "1003");
    EXPECT_EQ(maxInstances, 1);
    EXPECT_LE(maxTemplates, 5);
}

TEST_F(DemoCarouselTest, EveryStaticDemoModelLoadsAsATemplateWithItsDefaultAnimation) {
    const Json config = Json::Parse(ReadFile(DemoSite() / Catalog::AssetPath::appConfigFilename));
    int statics = 0;
    for (const Json& animation : config["availableAnimations"].Items()) {
        if (!animation["isStatic"].AsBool()) continue;
        const std::string id = animation["id"].AsString();
        ++statics;
        const auto archive =
            AssetArchive::ReadOrThrow(ReadFile(DemoSite() / "assetbundles/animations/version1/android" / ("a" + id)));
        SceneObject& model = archive->GetTemplate(id)->Instantiate();
        // What the system takes for a valid static model: no clip, and a building component.
        EXPECT_FALSE(model.GetComponent<Animator>()) << id;
        EXPECT_TRUE(model.GetComponent<Catalog::DefaultAnimation>()) << id;
    }
    EXPECT_GE(statics, 4);
}

}  // namespace
}  // namespace KIVO::Animation::Testing
