#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KIVO::Catalog {

/// One asset archive of an animation.
struct AssetBundleInfo {
    std::string resId;   ///< the animation id of an animation archive, the mesh id of a mesh archive
    std::string abName;  ///< the file name in the animation folder; lower-cased before use
    std::string abHash;  ///< 32 hexadecimal digits, or empty
    uint32_t abCrc = 0;  ///< 0: none

    void Reset() { *this = AssetBundleInfo(); }
    void SetInfo(std::string resourceId, std::string assetBundleName, std::string assetBundleHash,
                 uint32_t assetBundleCRC);
};

/// "a{id}.json": the archives that one animation needs: its own, the common one, and one for each mesh.
class AnimationDescriptor {
public:
    AnimationDescriptor() : animAssetBundleInfo(AssetBundleInfo()) {}
    explicit AnimationDescriptor(const std::string& jsonText);

    /// False, leaving this descriptor reset, for a text that is empty or no JSON object; members of the wrong kind
    /// keep their defaults.
    bool CreateFromJsonText(const std::string& jsonText);
    /// Empties the animation entry and the mesh list; the common entry stays.
    void Reset();
    void SetAnimAssetBundleInfo(const AssetBundleInfo& abInfo) { animAssetBundleInfo = abInfo; }
    void SetCommonAssetBundleInfo(const AssetBundleInfo& abInfo) { commonAssetBundleInfo = abInfo; }
    void SetAnimationId(std::string id) { Anim().resId = std::move(id); }
    void SetAnimationAssetBundleName(std::string name) { Anim().abName = std::move(name); }
    void SetAnimationAssetBundleHash(std::string hash) { Anim().abHash = std::move(hash); }
    void SetAnimationAssetBundleCRC(uint32_t crc) { Anim().abCrc = crc; }
    /// Logs a warning and changes nothing when no entry has that mesh id.
    void SetMeshAssetBundleInfo(const std::string& meshId, const AssetBundleInfo& meshABInfo);
    void AddUsedMesh(const std::string& meshId);
    bool HasMesh(const std::string& meshId) const;
    bool Load(const std::string& path);
    /// Indented, replacing the file atomically.
    void Save(const std::string& path) const;
    std::string ToJsonText() const;

    std::optional<AssetBundleInfo> animAssetBundleInfo;
    std::optional<AssetBundleInfo> commonAssetBundleInfo;
    std::vector<AssetBundleInfo> meshesUsed;

private:
    AssetBundleInfo& Anim() {
        if (!animAssetBundleInfo) animAssetBundleInfo.emplace();
        return *animAssetBundleInfo;
    }
};

}  // namespace KIVO::Catalog
