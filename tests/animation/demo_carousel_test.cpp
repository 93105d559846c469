#include <chrono>
#include <thread>

#include "base/files.h"
#include "base/json.h"
#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "catalog_data/demo_site.h"
#include "catalog_data/model/default_animation.h"
#include "demo_pipeline.h"
#include "engine/animator/animator.h"
#include "engine/assets/asset_archive.h"
#include "engine/assets/asset_node_info.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "random_screen_calls.h"

namespace KIVO::Animation::Testing {
namespace {

using KIVO::Testing::DEMO_ANIMATIONS;
using KIVO::Testing::DemoSite;

/// The carousel on the real pipeline, seen from a camera in front of the stage.
class DemoCarouselTest : public DemoPipelineTest {
protected:
    DemoCarouselTest() {
        host.SetScreen(480, 360, 160);
        Camera& camera = SceneObject::Create("Main Camera").AddComponent<Camera>();
        camera.backgroundColor = Color::Hex(0xDDEEFF);
        camera.fieldOfView = 45;
        camera.GetTransform().SetPosition({12, 9, -16});
        camera.GetTransform().LookAt({0, 4, 0});
        SceneObject::Create("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({40, -20, 0});
    }
};

TEST_F(DemoCarouselTest, PlaysDownloadedModelsToTheirEndsAndMovesOnHoldingOneInstance) {
    ASSERT_TRUE(InitSystem());
    displayer->Show(true);
    displayer->Enable(true);
    // An animated product, a static one (1002, built by its default animation), then animated ones again.
    const std::vector<int> spread = {1001, 1002, 1003, 1004, 1006};
    displayer->SetList(&spread, false);
    ASSERT_TRUE(StepWatching([&] { return !finished.empty(); }, 600)) << "the first model never ended";
    EXPECT_EQ(finished.front(), "1001");
    ASSERT_TRUE(StepWatching([&] { return activated.size() >= 2; }, 60));
    EXPECT_EQ(activated[1], "1002");
    StepFor(3.2f);  // its bricks have fallen into place, and it begins to turn
    Screenshot("carousel-model");
    ASSERT_TRUE(StepWatching([&] { return finished.size() >= 2; }, 600)) << "the static model never ended";
    EXPECT_EQ(finished[1], "1002");
    ASSERT_TRUE(StepWatching([&] { return activated.size() >= 3; }, 60));
    EXPECT_EQ(activated[2], "1003");
    EXPECT_EQ(maxInstances, 1);
    EXPECT_LE(maxTemplates, 5);
}

/// The screens' calls in random order while real downloads run: one product's archive is never served, and the
/// connection to another's drops now and then.
TEST_F(DemoCarouselTest, ARandomRunOfScreenCallsDuringDownloadsEndsOnTheRightProduct) {
    ASSERT_TRUE(InitSystem());
    displayer->Show(true);
    displayer->Enable(true);
    services.Fail(DEMO_ANIMATIONS + "a1006", 500);
    services.Drop(DEMO_ANIMATIONS + "a1004", 4);
    RandomScreenCalls calls(
        *displayer, *system,
        {{1001, 1002, 1003, 1004, 1005}, {1003, 1006, 1008}, {1004}, {1005, 1002}, {1006, 1001, 1008}},
        {1001, 1002, 1003, 1004, 1005, 1006, 1008}, 20261230);
    // Every model that arrives has all its meshes, also when archives were unloaded while it loaded.
    int loadEnds = 0;
    std::vector<std::string> incomplete;
    system->OnAnimationLoaded.Subscribe(owner, [&](const std::string& id, SceneObject* model) {
        ++loadEnds;
        if (!model) return;
        for (AssetNodeInfo* node : model->GetComponentsInChildren<AssetNodeInfo>(true)) {
            const auto* filter = node->Object().GetComponent<MeshFilter>();
            if (!node->meshId.empty() && (!filter || !filter->mesh)) {
                incomplete.push_back(id);
                break;
            }
        }
    });
    // Downloads take real time: now and then the calls wait for the next load to end, so that the following ones come
    // in the middle of what it set off; else they give the transfers a moment. The wait is long, since on a busy
    // machine a load takes seconds; it ends as soon as the load does.
    calls.other = [&](std::mt19937& random) {
        if (random() % 6 != 0) return std::this_thread::sleep_for(std::chrono::milliseconds(random() % 20));
        const int ends = loadEnds;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const auto loading = [&] {
            return system->IsCurrentlyLoadingAnAnimation() || system->animLoadingQueue->GetItemsCount() > 0;
        };
        while (loadEnds == ends && loading() && std::chrono::steady_clock::now() < deadline) StepChecked(1);
    };
    for (int call = 0; call < 1000; ++call) {
        StepChecked(calls.Next());
        if (!calls.Standalone()) ASSERT_EQ(displayer->CurrentAnimationId(), calls.Expected()) << "call " << call;
    }
    EXPECT_GT(activated.size(), 10u) << "the calls came while hardly any model arrived";
    if (calls.Standalone()) calls.BackToTheList();
    const auto settled = [&] { return calls.Expected() == "1006" || Showing(calls.Expected()); };
    const auto failed = [&] {
        return !displayer->CurrentAnimationGO() && !system->IsCurrentlyLoadingAnAnimation() &&
               system->animLoadingQueue->GetItemsCount() == 0;
    };
    // A product whose download failed is displayed again, as the product screen does when the connection is back.
    if (!StepWatching([&] { return settled() || failed(); }, 60) || !settled()) displayer->RetryUnloadedAnimation();
    EXPECT_TRUE(StepWatching(settled, 60)) << calls.Expected();
    EXPECT_EQ(displayer->CurrentAnimationId(), calls.Expected());
    // The list product and a standalone one, and with them the list's five templates and the standalone one's.
    EXPECT_LE(maxInstances, 2);
    EXPECT_LE(maxTemplates, 6);
    EXPECT_THAT(incomplete, testing::IsEmpty());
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
