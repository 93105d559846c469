/*
 * Draws a whole frame whenever the frame's render event fires. `Render` takes the cameras in
 * order, each into the shared screen target or into one kept for its texture, then lays the
 * remaining overlays and immediate drawing on top and shows the result. `Passes` holds the GL
 * objects, the camera targets and the running counts between those steps. One engine accepts one
 * renderer at a time.
 */
#include "engine/render/renderer.h"

#include <map>

#include "engine/engine.h"
#include "engine/frame.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/gl/flat_pass.h"
#include "engine/render/gl/fullscreen_pass.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/scene_pass.h"
#include "engine/render/live_list.h"
#include "engine/render/overlay.h"
#include "engine/scene/scene_object.h"

namespace KIVO {
namespace {

struct CurrentRenderer {
    Renderer* renderer = nullptr;
};

}  // namespace

struct Renderer::Passes {
    struct CameraTarget {
        std::weak_ptr<Texture> texture;
        Gl::RenderTarget target;
    };

    Gl::GpuCache cache;
    Gl::ScenePass scene;
    Gl::FlatPass flat;
    Gl::FullscreenPass fullscreen;
    Gl::RenderTarget screen;
    // Keyed by address, with a weak pointer inside so that an entry does not keep its texture
    // alive.
    std::map<const Texture*, CameraTarget> cameraTargets;
    RenderStats stats;

    Gl::RenderTarget& TargetOf(const Camera& camera) {
        if (!camera.targetTexture) return screen;
        CameraTarget& entry = cameraTargets[camera.targetTexture.get()];
        // A new texture may be allocated at the address of a destroyed one. The old weak pointer
        // then locks to null, which differs, so the entry starts afresh, as a newly inserted one
        // does.
        if (entry.texture.lock() != camera.targetTexture) entry = {camera.targetTexture, {}};
        entry.target.Resize({camera.targetTexture->Width(), camera.targetTexture->Height()});
        return entry.target;
    }

    void Clear(const Camera& camera) {
        const Color& background = camera.backgroundColor;
        glClearColor(background.r, background.g, background.b, background.a);
        glClearStencil(0);
        // `glClear` obeys the write masks, so any that earlier draws turned off must be on again.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const bool solid = camera.clear == CameraClear::SolidColor;
        // Without a solid colour the picture so far stays and this camera draws over it; depth and
        // stencil start anew regardless.
        glClear((solid ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    void DrawBackground(const Camera& camera) {
        const auto* background = camera.Object().GetComponentInChildren<CameraBackground>();
        if (!background || !background->IsActiveAndEnabled() || !background->texture) return;
        cache.BindTexture(background->texture.get(), 0);
        fullscreen.Draw(background->uv);
        ++stats.drawCalls;
    }

    void PostProcess(const Camera& camera, Gl::RenderTarget& target) {
        const auto* layer = camera.Object().GetComponent<PostProcessLayer>();
        if (!layer || !layer->IsActiveAndEnabled()) return;
        const PostProcessSettings grade = layer->Blend();
        // A grade equal to the defaults would change nothing, so the extra resolve and draw are
        // saved.
        if (grade == PostProcessSettings{}) return;
        // The grade samples the target's texture, so the drawn picture has to be resolved into it
        // first.
        target.Resolve();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, target.Texture());
        fullscreen.Draw({0, 0, 1, 1}, grade);
        ++stats.drawCalls;
    }

    void DrawOverlays(const std::vector<Overlay*>& overlays, Gl::RenderTarget& target) {
        if (overlays.empty()) return;
        // All overlays share one list, filled in their sorted order, and are drawn from it
        // together.
        DrawList list(Vec2(target.Size()));
        for (Overlay* overlay : overlays) overlay->Draw(list);
        stats.drawCalls += flat.Draw(list, target.Size(), cache);
    }

    /// Leaves the picture in the texture's pixels too, and lets later draws use the GL copy.
    void FinishCameraTarget(const Camera& camera, Gl::RenderTarget& target) {
        target.Resolve();
        camera.targetTexture->SetPixels(target.ReadPixels());
        cache.LendTexture(*camera.targetTexture, target.Texture());
    }
};

Renderer::Renderer(GraphicsSurface& surface) : _surface(surface), _passes(std::make_unique<Passes>()) {
    CurrentRenderer& current = EngineLocal<CurrentRenderer>();
    // Throwing before the assignment leaves the first renderer registered. The destructor does not
    // run for a failed constructor, so it cannot clear that entry either.
    if (current.renderer) throw std::logic_error("The engine has a renderer already");
    current.renderer = this;
    Frame().render.Subscribe(this, &Renderer::Render);
}

Renderer::~Renderer() {
    // The entry belongs to the engine, so it is only touched while one is running.
    if (Engine::IsRunning()) EngineLocal<CurrentRenderer>().renderer = nullptr;
}

Renderer* Renderer::Current() {
    return EngineLocal<CurrentRenderer>().renderer;
}

void Renderer::Render() {
    Passes& passes = *_passes;
    passes.stats = {};
    const ScreenInfo screen = CurrentHost().Screen();
    passes.screen.Resize({screen.width, screen.height});
    passes.screen.Bind();
    // The screen starts black even when there is no camera, or when the first one does not clear
    // colour.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // A copy is sorted, because the positions in the live list itself must keep matching each
    // camera's `_place`.
    std::vector<Camera*> cameras = LiveList<Camera>::Current().Items();
    std::ranges::stable_sort(cameras, {}, &Camera::order);
    std::vector<Overlay*> overlays = Overlays::Current().Sorted();
    // Picks the overlays of one camera, or with null those left for the end: the ones that name no
    // camera or a disabled one. The sorted order is kept within each group.
    const auto drawnWith = [&](const Camera* camera) {
        std::vector<Overlay*> picked;
        for (Overlay* overlay : overlays) {
            const Camera* with = overlay->DrawnWith();
            const bool live = with && with->IsActiveAndEnabled();
            if (live ? with == camera : camera == nullptr) picked.push_back(overlay);
        }
        return picked;
    };

    // The order within a camera matters: the background lies under the scene, the grade covers
    // both, and overlays come after it so that they keep their own colours.
    for (const Camera* camera : cameras) {
        Gl::RenderTarget& target = passes.TargetOf(*camera);
        target.Bind();
        passes.Clear(*camera);
        passes.DrawBackground(*camera);
        const Gl::ScenePass::Counts counts = passes.scene.Draw(*camera, passes.cache);
        passes.stats.sceneDrawCalls += counts.drawCalls;
        passes.stats.drawCalls += counts.drawCalls;
        passes.stats.instances += counts.instances;
        passes.PostProcess(*camera, target);
        passes.DrawOverlays(drawnWith(camera), target);
        // Finishing here, overlays included, lets cameras later in the order use this texture in
        // the same frame.
        if (camera->targetTexture) passes.FinishCameraTarget(*camera, target);
    }

    // The last camera may have left its own target bound.
    passes.screen.Bind();
    passes.DrawOverlays(drawnWith(nullptr), passes.screen);
    // Immediate drawing gets a list of its own, drawn last, so it covers every overlay.
    DrawList immediate(Vec2(passes.screen.Size()));
    Overlays::Current().immediate.Raise(immediate);
    passes.stats.drawCalls += passes.flat.Draw(immediate, passes.screen.Size(), passes.cache);

    passes.screen.Resolve();
    const glm::ivec2 drawable = _surface.DrawableSize();
    // Without a window the size is 0 by 0; the frame is then not shown but stays in `screen` for
    // `ReadPixels`.
    if (drawable.x > 0 && drawable.y > 0) {
        passes.screen.BlitToScreen(drawable);
        _surface.Present();
    }
    // Targets go once their textures are gone, otherwise the map would grow with each texture ever
    // drawn into.
    std::erase_if(passes.cameraTargets, [](const auto& entry) { return entry.second.texture.expired(); });
    passes.cache.EndFrame();
    // Published only at the end, so the counts are those of a complete frame.
    _stats = passes.stats;
}

// Reads what the last `Render` left in the screen target; it draws nothing itself.
Image Renderer::ReadPixels() const {
    return _passes->screen.ReadPixels();
}

}  // namespace KIVO
