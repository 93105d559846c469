/*
 * Turns the JSON text of an animation descriptor into archive entries and back. Parsing passes
 * each entry through ReadInfo and writing passes it through WriteInfo, so the member names in
 * those two must stay the same. A mesh needs an entry, parsed or added by id, before its archive
 * details can be set.
 */
#include "catalog_data/assets/animation_descriptor.h"

#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "catalog_data/assets/json_members.h"

namespace KIVO::Catalog {
namespace {

// A value that is no object gives an entry of defaults, so a faulty item of meshesUsed still takes
// a place in the list. A CRC of 4294967296 does not fit uint32_t and leaves abCrc at 0.
AssetBundleInfo ReadInfo(const Json& json) {
    AssetBundleInfo info;
    if (!json.IsObject()) return info;
    ReadMember(json, "resId", info.resId);
    ReadMember(json, "abName", info.abName);
    ReadMember(json, "abHash", info.abHash);
    ReadMember(json, "abCrc", info.abCrc);
    return info;
}

// Widening the CRC to int64_t keeps values above 2147483647 positive, as ReadMember expects when
// it reads them back.
Json WriteInfo(const AssetBundleInfo& info) {
    return Json::Object(
        {{"resId", info.resId}, {"abName", info.abName}, {"abHash", info.abHash}, {"abCrc", int64_t(info.abCrc)}});
}

}  // namespace

void AssetBundleInfo::SetInfo(std::string resourceId, std::string assetBundleName, std::string assetBundleHash,
                              uint32_t assetBundleCRC) {
    resId = std::move(resourceId);
    abName = std::move(assetBundleName);
    abHash = std::move(assetBundleHash);
    abCrc = assetBundleCRC;
}

AnimationDescriptor::AnimationDescriptor(const std::string& jsonText) {
    CreateFromJsonText(jsonText);
}

bool AnimationDescriptor::CreateFromJsonText(const std::string& jsonText) {
    Reset();
    const Json json = Json::TryParse(jsonText);
    if (!json.IsObject()) return false;
    SetAnimAssetBundleInfo(ReadInfo(json["animAssetBundleInfo"]));
    // Reset keeps the common entry, so a descriptor that is filled again holds its earlier one
    // when the new text has none.
    if (json["commonAssetBundleInfo"].IsObject()) SetCommonAssetBundleInfo(ReadInfo(json["commonAssetBundleInfo"]));
    meshesUsed.clear();
    if (json["meshesUsed"].IsArray())
        for (const Json& item : json["meshesUsed"].Items()) meshesUsed.push_back(ReadInfo(item));
    return true;
}

void AnimationDescriptor::Reset() {
    if (animAssetBundleInfo) animAssetBundleInfo->Reset();
    meshesUsed.clear();
}

// Only the first entry with the id changes, and meshABInfo.resId is ignored.
void AnimationDescriptor::SetMeshAssetBundleInfo(const std::string& meshId, const AssetBundleInfo& meshABInfo) {
    for (AssetBundleInfo& entry : meshesUsed) {
        if (entry.resId != meshId) continue;
        entry.SetInfo(meshId, meshABInfo.abName, meshABInfo.abHash, meshABInfo.abCrc);
        return;
    }
    Log::Warning("Mesh with id " + meshId + " was not found in animDescriptor $" +
                 (animAssetBundleInfo ? animAssetBundleInfo->abName : ""));
}

void AnimationDescriptor::AddUsedMesh(const std::string& meshId) {
    // Name, hash and CRC stay at their defaults until SetMeshAssetBundleInfo fills them.
    if (!HasMesh(meshId)) meshesUsed.push_back({.resId = meshId});
}

bool AnimationDescriptor::HasMesh(const std::string& meshId) const {
    return std::ranges::any_of(meshesUsed, [&](const AssetBundleInfo& entry) { return entry.resId == meshId; });
}

bool AnimationDescriptor::Load(const std::string& path) {
    const auto text = TryReadFile(path);
    if (!text) {
        Log::Warning("Could not load file from path " + path);
        return false;
    }
    CreateFromJsonText(*text);
    return true;
}

std::string AnimationDescriptor::ToJsonText() const {
    Json meshes = Json::Array();
    for (const AssetBundleInfo& entry : meshesUsed) meshes.Add(WriteInfo(entry));
    // An absent animation entry is written as defaults, while an absent common entry is left out.
    Json json = Json::Object({{"animAssetBundleInfo", WriteInfo(animAssetBundleInfo.value_or(AssetBundleInfo()))}});
    if (commonAssetBundleInfo) json.Set("commonAssetBundleInfo", WriteInfo(*commonAssetBundleInfo));
    json.Set("meshesUsed", meshes);
    return json.ToIndentedString();
}

void AnimationDescriptor::Save(const std::string& path) const {
    WriteFileAtomically(path, ToJsonText());
}

}  // namespace KIVO::Catalog
