/*
 * Turns the live meshes, sprites and masks that a camera sees into instanced draw calls. `Gather`
 * fills three item lists, `Batch` sorts each one, appends its instances to a shared array and
 * notes the runs that can share a call, and `Draw` uploads that array once and sends the calls
 * through `DrawCall`. Calls point into the item lists, so those must stay untouched from `Batch`
 * until the last draw.
 */
#include "engine/render/gl/scene_pass.h"

#include "engine/render/gl/scene_shaders.h"
#include "engine/render/light.h"
#include "engine/render/live_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Gl {
namespace {

float ToLinear(float c) {
    return float(SrgbToLinear(c));
}

// Alpha is coverage, not light, so it isn't converted.
Vec4 LinearOf(Color c) {
    return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a};
}

Vec3 LinearOf3(Color c, float scale) {
    return Vec3(LinearOf(c)) * scale;
}

// One static object, so that renderers without a material share an address and can share a call.
const Material& WhiteGlossy() {
    static const Material material{.color = Color::White()};
    return material;
}

// Spans 0 to 1 from its lower left corner, which `SpriteMatrix` relies on. The triangles wind
// clockwise seen with x right and y up, matching `glFrontFace(GL_CW)`.
std::shared_ptr<Mesh> UnitQuad() {
    MeshData data;
    data.positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    data.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    data.normals.assign(4, -VEC_FORWARD);
    data.indices = {0, 1, 2, 0, 2, 3};
    return Mesh::Create(std::move(data));
}

/// The world matrix that stretches the unit quad over the sprite.
Mat4 SpriteMatrix(const Mat4& world, const Rect& rect, bool flipX, bool flipY) {
    // A flip negates the scale and starts from the opposite edge, so the sprite stays in its
    // rectangle. With x -1 and width 2, a flipped quad maps 0 to 1 and 1 to -1.
    Mat4 local(1);
    local[0][0] = flipX ? -rect.width : rect.width;
    local[1][1] = flipY ? -rect.height : rect.height;
    local[3] = Vec4(flipX ? rect.x + rect.width : rect.x, flipY ? rect.y + rect.height : rect.y, 0, 1);
    return world * local;
}

Vec4 UvRectOf(const Sprite& sprite) {
    const Rect uv = sprite.Uv();
    return {uv.x, uv.y, uv.width, uv.height};
}

}  // namespace

// The sprite materials are double-sided because a flip reverses the winding, which culling would
// otherwise remove.
ScenePass::ScenePass()
    : _program(SCENE_VERTEX, SCENE_FRAGMENT),
      _instanceBuffer(NewBuffer()),
      _spriteQuad(UnitQuad()),
      _spriteMaterial{.lit = false, .transparent = true, .doubleSided = true},
      _maskedSpriteMaterial{.lit = false, .transparent = true, .doubleSided = true, .visibleInsideMask = true},
      _maskMaterial{.lit = false, .doubleSided = true} {}

void ScenePass::Gather(const Camera& camera) {
    _masks.clear();
    _opaque.clear();
    _transparent.clear();
    const Mat4 view = camera.WorldToCamera();
    const std::array<Plane, 6> planes = camera.ViewPlanes();
    // A box is out only when it lies wholly behind one plane. For a normal of (1, 0, 0) and an x
    // extent of 2, a centre at distance -2 still passes. Some boxes near the corners pass without
    // being visible, which costs a draw but loses nothing.
    const auto inView = [&](const Bounds& bounds) {
        return std::ranges::all_of(planes, [&](const Plane& plane) {
            return plane.DistanceTo(bounds.center) >= -glm::dot(glm::abs(plane.normal), bounds.extents);
        });
    };
    const auto depthOf = [&](const Mat4& world, Vec3 center) { return (view * (world * Vec4(center, 1))).z; };

    for (MeshRenderer* renderer : LiveList<MeshRenderer>::Current().Items()) {
        const Mesh* mesh = renderer->GetMesh().get();
        if (!mesh || mesh->Data().indices.empty() || !camera.Sees(renderer->Object())) continue;
        const Material& material = renderer->material ? *renderer->material : WhiteGlossy();
        const Color color = renderer->color.value_or(material.color);
        // Only blended materials vanish at zero alpha; opaque ones are drawn with blending off and
        // still show.
        if (material.transparent && color.a <= 0) continue;
        const Mat4& world = renderer->GetTransform().LocalToWorld();
        if (!inView(mesh->GetBounds().Transformed(world))) continue;
        // The uv rectangle (0, 0, 1, 1) leaves the mesh's own uvs as they are.
        Item item{mesh,
                  &material,
                  material.texture.get(),
                  depthOf(world, mesh->GetBounds().center),
                  {world, LinearOf(color), Vec4(0, 0, 1, 1)}};
        (material.transparent ? _transparent : _opaque).push_back(item);
    }
    for (SpriteRenderer* renderer : LiveList<SpriteRenderer>::Current().Items()) {
        if (!renderer->sprite || renderer->color.a <= 0 || !camera.Sees(renderer->Object())) continue;
        const Rect rect = renderer->LocalRect();
        const Mat4 world =
            SpriteMatrix(renderer->GetTransform().LocalToWorld(), rect, renderer->flipX, renderer->flipY);
        const Material* material = renderer->visibleInsideMask ? &_maskedSpriteMaterial : &_spriteMaterial;
        // Depth is taken at the middle of the quad, which is (0.5, 0.5) before the matrix
        // stretches it.
        _transparent.push_back({_spriteQuad.get(),
                                material,
                                renderer->sprite->texture.get(),
                                depthOf(world, Vec3(0.5f, 0.5f, 0)),
                                {world, LinearOf(renderer->color), UvRectOf(*renderer->sprite)},
                                renderer->sortingOrder});
    }
    for (SpriteMask* mask : LiveList<SpriteMask>::Current().Items()) {
        if (!mask->sprite || !camera.Sees(mask->Object())) continue;
        SpriteRenderer shape(mask->sprite);
        const Mat4 world = SpriteMatrix(mask->GetTransform().LocalToWorld(), shape.LocalRect(), false, false);
        // White at full alpha leaves the texture's alpha alone to decide the mask's shape. Masks
        // are sorted by key, so their depth is unused.
        _masks.push_back({_spriteQuad.get(),
                          &_maskMaterial,
                          mask->sprite->texture.get(),
                          0,
                          {world, Vec4(1), UvRectOf(*mask->sprite)}});
    }
}

// `items` must be one of the three member lists, because its address selects the call list. The
// instance array isn't cleared here: after 2 masks, the first opaque call starts at instance 2.
void ScenePass::Batch(std::vector<Item>& items, bool sortByKey) {
    if (sortByKey) {
        // Brings equal keys together to make long runs. The order between different keys follows
        // addresses and means nothing.
        std::ranges::stable_sort(items, [](const Item& a, const Item& b) {
            return std::tie(a.material, a.mesh, a.texture) < std::tie(b.material, b.mesh, b.texture);
        });
    } else {
        // Sorting order wins over depth, and within one order the larger depth, being farther
        // away, is drawn first. The stable sort keeps ties in list order, so they don't flicker.
        std::ranges::stable_sort(items, [](const Item& a, const Item& b) {
            return a.order != b.order ? a.order < b.order : a.depth > b.depth;
        });
    }
    std::vector<Call>& calls = &items == &_masks ? _maskCalls : &items == &_opaque ? _opaqueCalls : _transparentCalls;
    calls.clear();
    for (const Item& item : items) {
        // Only neighbours merge, so the sorted order is kept: A, A, B, A gives three calls.
        if (calls.empty() || !calls.back().first->SharesCall(item)) calls.push_back({&item, _instances.size(), 0});
        ++calls.back().count;
        _instances.push_back(item.instance);
    }
}

// Sets uniforms, so the program must already be in use.
void ScenePass::SetLights() {
    std::vector<Vec3> directions, colors;
    for (const Light* light : LiveList<Light>::Current().Items()) {
        if (directions.size() == Light::MAX_LIGHTS) break;
        // The shader wants the direction towards the light, the reverse of where it shines.
        directions.push_back(-light->GetTransform().Forward());
        colors.push_back(LinearOf3(light->color, light->intensity));
    }
    // Also ensures that the vectors have a first element to point at below.
    if (directions.empty()) {
        // A key light over the viewer's left shoulder, a fill from the right and a back light that puts a sheen
        // on the tops.
        directions = {glm::normalize(Vec3(-0.5f, 0.8f, -0.6f)), glm::normalize(Vec3(0.8f, 0.2f, -0.4f)),
                      glm::normalize(Vec3(0.3f, 0.7f, 0.9f))};
        colors = {LinearOf3(Color::Hex(0xFFF4E6), 1.05f), LinearOf3(Color::Hex(0xD6E4FF), 0.35f),
                  LinearOf3(Color::Hex(0xFFFFFF), 0.45f)};
    }
    const AmbientLight& ambient = AmbientLight::Current();
    _program.Set("uLightCount", int(directions.size()));
    glUniform3fv(_program.Uniform("uLightDirection"), GLsizei(directions.size()), &directions[0].x);
    glUniform3fv(_program.Uniform("uLightColor"), GLsizei(colors.size()), &colors[0].x);
    _program.Set("uSky", LinearOf3(ambient.sky, ambient.intensity));
    _program.Set("uGround", LinearOf3(ambient.ground, ambient.intensity));
}

int ScenePass::DrawCall(const Call& call, GpuCache& cache, float alphaCutoff) {
    const Material& material = *call.first->material;
    // This may upload the mesh and change the array buffer and vertex array bindings, so it has to
    // come before the binds that follow.
    const GpuMesh& mesh = cache.MeshOf(*call.first->mesh);
    glBindVertexArray(mesh.layout.Get());
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.Get());
    // The instanced draw has no first-instance argument, so the attribute pointers are moved to
    // the call's first instance instead. They are stored in the mesh's vertex array, which several
    // calls may share, and so are set again each time.
    const size_t base = call.firstInstance * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * sizeof(Vec4)));
        // A divisor of 1 advances the attribute once per instance, not per vertex.
        glVertexAttribDivisor(3 + column, 1);
    }
    const auto perInstance = [&](GLuint location, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offset));
        glVertexAttribDivisor(location, 1);
    };
    perInstance(7, offsetof(Instance, color));
    perInstance(8, offsetof(Instance, uvRect));

    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    // Draws only where a mask wrote 1. Otherwise the test is switched off, as the previous call
    // may have left it on, except for the masks themselves: their cutoff isn't 0, and they need
    // the stencil writes that `Draw` set up.
    if (material.visibleInsideMask) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else if (alphaCutoff == 0) {
        glDisable(GL_STENCIL_TEST);
    }
    _program.Set("uLit", material.lit ? 1 : 0);
    _program.Set("uGloss", Clamp01(material.gloss));
    _program.Set("uAlphaCutoff", alphaCutoff);
    cache.BindTexture(call.first->texture, 0);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(call.count));
    return 1;
}

// Expects the target to be bound already. It doesn't clear the stencil, so marks from an earlier
// camera remain unless the caller clears them.
ScenePass::Counts ScenePass::Draw(const Camera& camera, GpuCache& cache) {
    Gather(camera);
    _instances.clear();
    Batch(_masks, true);
    Batch(_opaque, true);
    Batch(_transparent, false);
    if (_instances.empty()) return {};

    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.Get());
    // One upload serves all three lists, so they are batched before it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instances.size() * sizeof(Instance)), _instances.data(), GL_STREAM_DRAW);
    _program.Use();
    _program.Set("uViewProjection", camera.Projection() * camera.WorldToCamera());
    _program.Set("uEye", camera.GetTransform().Position());
    _program.Set("uTexture", 0);
    SetLights();
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    // Masks count as draw calls but not as instances.
    Counts counts{0, int(_instances.size() - (_masks.size()))};
    // The masks mark the stencil only.
    glEnable(GL_STENCIL_TEST);
    // Each surviving fragment writes 1. Those under the 0.5 alpha cutoff are discarded in the
    // shader and leave the stencil alone, so a mask follows its sprite's outline.
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    // Masks apply whatever their depth.
    glDisable(GL_DEPTH_TEST);
    for (const Call& call : _maskCalls) counts.drawCalls += DrawCall(call, cache, 0.5f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const Call& call : _opaqueCalls) counts.drawCalls += DrawCall(call, cache, 0);

    // Blended items test against the opaque depth but don't write their own, so they can't hide
    // one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The separate alpha factors add up coverage: 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Call& call : _transparentCalls) counts.drawCalls += DrawCall(call, cache, 0);
    // Put back because depth clears obey this mask; blending stays on.
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    return counts;
}

}  // namespace KIVO::Gl
