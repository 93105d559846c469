/*
 * Unpacks a zip archive of assets and serves them by name. ReadOrThrow checks index.json, then
 * decodes each listed asset by its kind; a single bad asset rejects the whole archive, and Read
 * turns that into a log line and a null result. Templates are finished in a second pass, as
 * builders that make the model's nodes under a given object. `_instances` lists the objects built
 * this way so that Unload can destroy them. After Unload the lookups find nothing, but assets
 * already handed out live on through their shared pointers.
 */
#include "engine/assets/asset_archive.h"

#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "base/zip.h"
#include "engine/animator/animator.h"
#include "engine/assets/asset_node_info.h"
#include "engine/assets/gltf_model.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"

namespace KIVO {

// Owned by the archive alone; the template builders hold it weakly.
struct AssetArchive::Instances {
    std::vector<Ref<SceneObject>> roots;
};

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw FormatException(what);
}

// Takes three or four numbers, so [1, 0.5, 0] becomes an opaque colour with alpha 1. Any other
// count gives no colour, and BuildNode then uses white.
std::optional<Color> ReadColor(const Json& value) {
    const auto items = value.Items();
    if (items.size() != 3 && items.size() != 4) return std::nullopt;
    return Color{float(items[0].AsDouble()), float(items[1].AsDouble()), float(items[2].AsDouble()),
                 items.size() == 4 ? float(items[3].AsDouble()) : 1.0f};
}

/// `holder` gets the components that the node's extras name: the node's own object, or for the single root node of a
/// template the template's object, where those who make and unload the instance look for them.
void BuildNode(const GltfModel& model, int index, SceneObject& object, SceneObject& holder) {
    const GltfNode& node = model.nodes[size_t(index)];
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalRotation(node.rotation);
    transform.SetLocalScale(node.scale);

    // Added before the components from the extras, so that it is already on the node when their
    // factories run.
    auto& info = object.AddComponent<AssetNodeInfo>();
    info.extras = node.extras;
    info.meshId = node.extras["meshId"].OptionalString().value_or("");
    info.variant = node.extras["variant"].Exists() ? node.extras["variant"].AsInt() : 0;
    info.color = ReadColor(node.extras["color"]);
    if (node.mesh >= 0) {
        // Made anew for each node, so that nodes sharing a mesh can differ in colour.
        auto material = Material::Glossy(info.color.value_or(Color::White()));
        if (const auto& picture = model.meshPictures[size_t(node.mesh)]) material->texture = picture->texture;
        AddMesh(object, model.meshes[size_t(node.mesh)], std::move(material));
    }
    for (const Json& record : node.extras["components"].Items()) {
        const auto& factories = TemplateComponents().byType;
        // A type without a registered factory is skipped, not an error, so an archive may name
        // components that this program does not have.
        if (const auto found = factories.find(record["type"].AsString()); found != factories.end()) {
            found->second(holder, record);
        }
    }
    // Children are made in the model's order, because animation tracks find their transforms by
    // child index. Each child is its own holder; only a single root node hands its components to
    // the template's object.
    for (int child : node.children) {
        SceneObject& childObject = object.CreateChild(model.nodes[size_t(child)].name);
        BuildNode(model, child, childObject, childObject);
    }
}

/// A clip's sounds start at the times its extras give: "sounds": [{"time": seconds, "sound": name}].
void AddSoundEvents(AnimationClip& clip, const Json& extras,
                    const std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& sounds) {
    for (const Json& cue : extras["sounds"].Items()) {
        const std::string name = cue["sound"].OptionalString().value_or("");
        const auto found = sounds.find(name);
        // Fails while the archive is read, not when the clip plays.
        if (found == sounds.end()) Fail("clip " + clip.name + " names the missing sound " + name);
        // The event shares ownership of the sound, so it still plays after Unload has cleared the
        // archive's own map.
        clip.events.push_back({float(cue["time"].AsDouble()), [sound = found->second](SceneObject& animated) {
                                   animated.GetOrAddComponent<AudioSource>().PlayOneShot(sound);
                               }});
    }
}

}  // namespace

std::shared_ptr<AssetArchive> AssetArchive::Read(std::string_view bytes, std::string_view label) {
    try {
        return ReadOrThrow(bytes);
    } catch (const std::exception& error) {
        Log::Error("The asset archive " + std::string(label) + " is unusable: " + error.what());
        return nullptr;
    }
}

std::shared_ptr<AssetArchive> AssetArchive::ReadOrThrow(std::string_view bytes) {
    if (bytes.size() > MAX_ARCHIVE_BYTES) Fail("it is larger than " + std::to_string(MAX_ARCHIVE_BYTES) + " bytes");
    std::map<std::string, std::string, std::less<>> entries;
    // The limits on entries and unpacked bytes bound what a small archive can grow to, which the
    // size check above cannot see. Folders are left out, and of two entries with one name the
    // later stays.
    for (ZipEntry& entry : ReadZip(bytes, {.maxEntries = 10'000, .maxBytes = MAX_UNPACKED_BYTES})) {
        if (!entry.IsFolder()) entries[entry.name] = std::move(entry.bytes);
    }
    const auto indexEntry = entries.find("index.json");
    if (indexEntry == entries.end()) Fail("it has no index.json");
    const Json index = Json::TryParse(indexEntry->second);
    if (!index.IsObject()) Fail("index.json is not a JSON object");
    // Only the exact version is accepted, so older archives are refused as well as newer ones.
    if (!index["format"].IsInteger() || index["format"].AsInt64() != FORMAT_VERSION) {
        Fail("its format version " + index["format"].ToString() + " is unknown");
    }

    std::shared_ptr<AssetArchive> archive(new AssetArchive);
    archive->_name = index["name"].OptionalString().value_or("");
    archive->_instances = std::make_shared<Instances>();
    // Templates are set aside here, since the index may list a sound after the template that uses
    // it.
    std::vector<std::pair<std::string, std::shared_ptr<GltfModel>>> templates;
    std::vector<Json> assets = index["assets"].Items();
    for (const Json& asset : assets) {
        const std::string name = asset["name"].OptionalString().value_or("");
        const std::string kind = asset["kind"].OptionalString().value_or("");
        const std::string entryName = asset["entry"].OptionalString().value_or("");
        const auto entry = entries.find(entryName);
        // A missing name or entry was read as an empty string above, so both end up here with a
        // message that names the asset.
        if (name.empty() || entry == entries.end()) Fail("asset \"" + name + "\" has no entry \"" + entryName + "\"");
        const std::string& data = entry->second;
        // Name and kind are compared together: a mesh and a sound may share a name, two meshes may
        // not.
        if (std::ranges::find(archive->_kinds, std::pair(name, kind)) != archive->_kinds.end()) {
            Fail("asset \"" + name + "\" is listed twice");
        }
        archive->_kinds.emplace_back(name, kind);
        try {
            if (kind == "template") {
                templates.emplace_back(name, std::make_shared<GltfModel>(GltfModel::ReadBinary(data)));
            } else if (kind == "mesh") {
                // Only the first mesh of the model is kept, under the asset's name in place of its
                // own. Its picture, if it has one, goes into a separate map under the same name.
                GltfModel model = GltfModel::ReadBinary(data);
                if (model.meshes.empty()) Fail("it holds no mesh");
                model.meshes.front()->name = name;
                archive->_meshes[name] = model.meshes.front();
                if (const auto& picture = model.meshPictures.front()) archive->_meshTextures[name] = picture->texture;
            } else if (kind == "sound") {
                auto sound = AudioClip::Decode(data);
                if (!sound) Fail("it is no sound in Ogg Vorbis or WAV");
                sound->name = name;
                archive->_sounds[name] = std::move(sound);
            } else if (kind == "text") {
                archive->_texts[name] = data;
            } else if (kind == "manifest") {
                const Json manifest = Json::TryParse(data);
                if (!manifest["archives"].IsObject()) Fail("it lists no archives");
                // Starts an empty manifest, so if an archive lists several, the last one replaces
                // the others.
                auto& listed = archive->_manifest.emplace();
                for (const auto& [archiveName, record] : manifest["archives"].Members()) {
                    const std::string hash = record["hash"].AsString();
                    // Upper and lower case digits both pass. The cast matters because isxdigit is
                    // undefined for a negative char.
                    const bool hex = hash.size() == 32 &&
                                     std::ranges::all_of(hash, [](char c) { return std::isxdigit(uint8_t(c)); });
                    if (!hex) Fail("the hash of " + archiveName + " is not 32 hexadecimal digits");
                    // Read as 64 bits, since a CRC can reach 4294967295, which a signed 32-bit
                    // integer cannot hold.
                    listed[archiveName] = {hash, uint32_t(record["crc"].AsInt64())};
                }
            } else {
                Fail("its kind \"" + kind + "\" is unknown");
            }
        } catch (const std::exception& error) {
            // Adds the asset's name and entry, so that the line logged by Read says which asset
            // failed and why.
            Fail("asset \"" + name + "\" in " + entryName + ": " + error.what());
        }
    }

    // Templates last, since their clips name the archive's sounds.
    for (auto& [name, model] : templates) {
        // Changes the model's clips in place, before the controller below takes them as const. The
        // clips and their extras go by the same index.
        for (size_t i = 0; i < model->clips.size(); ++i)
            AddSoundEvents(*model->clips[i], model->clipExtras[i], archive->_sounds);
        // Weak, so that a template which outlives the archive, or its Unload, still builds but no
        // longer records its objects.
        std::weak_ptr<Instances> instances = archive->_instances;
        auto controller = std::make_shared<AnimatorController>();
        // One state for each clip, under the clip's name. The first clip plays from the start, and
        // as no state has a trigger, the others are reached through Play.
        for (const auto& clip : model->clips) controller->states.push_back({.name = clip->name, .clip = clip});
        // The builder shares the model and the controller, so neither is read again for another
        // instance and both last as long as the template.
        archive->_templates[name] = std::make_shared<Template>(name, [model, controller, instances](SceneObject& root) {
            for (int node : model->roots) {
                SceneObject& nodeObject = root.CreateChild(model->nodes[size_t(node)].name);
                BuildNode(*model, node, nodeObject, model->roots.size() == 1 ? root : nodeObject);
            }
            // Comes after the nodes, because the animator looks up its tracks' transforms among
            // the children of `root` when it awakes. A model without clips gets no animator.
            if (!controller->states.empty()) root.AddComponent<Animator>(controller);
            if (const auto list = instances.lock()) {
                // Forgets the objects destroyed since the last build, so the list does not grow
                // with every instance that comes and goes.
                std::erase_if(list->roots, [](const Ref<SceneObject>& object) { return !object; });
                list->roots.emplace_back(root);
            }
        });
    }
    return archive;
}

AssetArchive::~AssetArchive() = default;

std::vector<std::string> AssetArchive::AssetNames(std::string_view kind) const {
    std::vector<std::string> names;
    // Unload leaves `_kinds` filled, so this check is what hides the names afterwards.
    if (!_loaded) return names;
    for (const auto& [name, assetKind] : _kinds) {
        if (assetKind == kind) names.push_back(name);
    }
    return names;
}

std::shared_ptr<Template> AssetArchive::GetTemplate(const std::string& name) const {
    const auto found = _templates.find(name);
    return found == _templates.end() ? nullptr : found->second;
}

std::shared_ptr<Mesh> AssetArchive::GetMesh(const std::string& name) const {
    const auto found = _meshes.find(name);
    return found == _meshes.end() ? nullptr : found->second;
}

std::shared_ptr<Texture> AssetArchive::GetMeshTexture(const std::string& name) const {
    const auto found = _meshTextures.find(name);
    return found == _meshTextures.end() ? nullptr : found->second;
}

std::shared_ptr<AudioClip> AssetArchive::GetSound(const std::string& name) const {
    const auto found = _sounds.find(name);
    return found == _sounds.end() ? nullptr : found->second;
}

std::optional<std::string> AssetArchive::GetText(const std::string& name) const {
    const auto found = _texts.find(name);
    return found == _texts.end() ? std::nullopt : std::optional(found->second);
}

// An empty result means that this archive holds no manifest. An archive that the manifest does not
// list still gets an entry, of 32 zeros and CRC 0, so callers have to tell the two cases apart.
std::optional<AssetArchive::ManifestEntry> AssetArchive::GetManifestEntry(const std::string& archive) const {
    if (!_manifest) return std::nullopt;
    const auto found = _manifest->find(archive);
    return found == _manifest->end() ? ManifestEntry{std::string(32, '0'), 0} : found->second;
}

// Without `destroyObjects` the built objects stay in the scene and are no longer tracked, so a
// later call cannot destroy them. A second call finds `_instances` null and does no harm.
void AssetArchive::Unload(bool destroyObjects) {
    if (destroyObjects && _instances) {
        for (const Ref<SceneObject>& root : _instances->roots) Destroy(root);
    }
    // Cuts off the builders' weak pointers: templates still held elsewhere stop recording what
    // they build.
    _instances.reset();
    _templates.clear();
    _meshes.clear();
    _meshTextures.clear();
    _sounds.clear();
    _texts.clear();
    _manifest.reset();
    _loaded = false;
}

}  // namespace KIVO
