#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/lifetime.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"

namespace KIVO {

struct GltfModel;

/// A published bundle of assets: a ZIP whose "index.json" gives the format version and the name, kind and entry of
/// each asset. Kinds: "template" and "mesh" (.glb), "sound" (Ogg or WAV), "text" (any bytes, read as they are) and
/// "manifest" (JSON: the hash and CRC of each archive of a folder). A template's clips play the archive's sounds at
/// the times their extras give, through an `AudioSource` on the animated object.
///
/// Everything is decoded when the archive is read, so that reading, which may take a while, can run on a worker
/// thread and the main thread then only hands out what is ready. Used on the main thread once read.
class AssetArchive final : public Tracked {
public:
    static constexpr int FORMAT_VERSION = 1;
    /// Of the packed archive; bigger ones are refused before they are unpacked.
    static constexpr size_t MAX_ARCHIVE_BYTES = size_t(64) << 20;
    /// Of all entries together, unpacked.
    static constexpr size_t MAX_UNPACKED_BYTES = size_t(256) << 20;

    struct ManifestEntry {
        std::string hash;  ///< 32 hexadecimal digits
        uint32_t crc = 0;
    };

    /// Null, and one log line naming `label` and the fault, for anything that is not a whole and sound archive of a
    /// known format version. Any thread.
    static std::shared_ptr<AssetArchive> Read(std::string_view bytes, std::string_view label);
    /// The same, throwing `FormatException`.
    static std::shared_ptr<AssetArchive> ReadOrThrow(std::string_view bytes);

    AssetArchive(const AssetArchive&) = delete;
    AssetArchive& operator=(const AssetArchive&) = delete;
    ~AssetArchive();

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    /// The names of the assets of a kind, in the index's order.
    std::vector<std::string> AssetNames(std::string_view kind) const;

    // Each is null (or nothing) when there is no such asset, and after `Unload`.

    std::shared_ptr<Template> GetTemplate(const std::string& name) const;
    std::shared_ptr<Mesh> GetMesh(const std::string& name) const;
    /// The base-colour picture of a mesh asset, drawn through the mesh's UVs; null for a mesh of plain colour.
    std::shared_ptr<Texture> GetMeshTexture(const std::string& name) const;
    std::shared_ptr<AudioClip> GetSound(const std::string& name) const;
    std::optional<std::string> GetText(const std::string& name) const;
    /// The entry that a manifest asset records for `archive`; the all-zero hash when it lists no such archive.
    std::optional<ManifestEntry> GetManifestEntry(const std::string& archive) const;
    bool HasManifest() const { return _manifest.has_value(); }

    /// Lets go of every asset; those that objects still use live on with them. With `destroyObjects`, every object
    /// made from its templates is destroyed too.
    void Unload(bool destroyObjects);

private:
    struct Instances;
    AssetArchive() = default;

    std::string _name;
    bool _loaded = true;
    std::vector<std::pair<std::string, std::string>> _kinds;  ///< name and kind, in the index's order
    std::map<std::string, std::shared_ptr<Template>, std::less<>> _templates;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> _meshes;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _meshTextures;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _sounds;
    std::map<std::string, std::string, std::less<>> _texts;
    std::optional<std::map<std::string, ManifestEntry, std::less<>>> _manifest;
    std::shared_ptr<Instances> _instances;
};

}  // namespace KIVO
