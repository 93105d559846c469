/*
 * Reads a packaged table of display corrections and applies the row whose id equals a loaded
 * object's name. ReadFix turns each JSON correction into one Fix with a kind, and FixAnimation
 * later switches on that kind, in the order of the row. Malformed input is dropped while reading,
 * so applying needs no further checks of names against vectors. The table is read once for each
 * engine, whereas the list of heavy animations is read anew at each call.
 */
#include "catalog_data/model/animation_hack_fixes.h"

#include <algorithm>

#include "base/files.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/engine_local.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Catalog {
namespace {

// Accepts exactly three numbers, such as [0, 0.5, 0]; a shorter or longer array, or one with
// another kind of value, gives nothing.
std::optional<Vec3> ReadVector(const Json& json) {
    const auto items = json.Items();
    if (!json.IsArray() || items.size() != 3 || !std::ranges::all_of(items, [](const Json& i) { return i.IsNumber(); }))
        return std::nullopt;
    return Vec3(float(items[0].AsDouble()), float(items[1].AsDouble()), float(items[2].AsDouble()));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The bytes are taken as unsigned char because tolower is undefined for negative values other
    // than EOF.
    return a.size() == b.size() && std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

/// One correction of a row, or nothing for one that is malformed.
std::optional<AnimationHackFixes::Fix> ReadFix(const Json& json) {
    using Kind = AnimationHackFixes::Fix::Kind;
    AnimationHackFixes::Fix fix{};
    // Leaves the fix untouched when the key holds no number, so the chain of calls below stops at
    // the first key that matches.
    const auto number = [&](const char* key, Kind kind) -> bool {
        if (!json[key].IsNumber()) return false;
        fix.kind = kind;
        fix.value = float(json[key].AsDouble());
        return true;
    };
    // One JSON object yields one correction, by the first key found in the order hide, yaw, lower,
    // scale, nudge, place. {"yaw": 90, "scale": 2} therefore only turns the model; doing both
    // takes two objects in the row.
    if (json["hide"].IsArray()) {
        fix.kind = Kind::Hide;
        for (const Json& name : json["hide"].Items())
            if (name.IsString()) fix.names.push_back(name.AsString());
        return fix;
    }
    if (number("yaw", Kind::Yaw) || number("lower", Kind::Lower) || number("scale", Kind::Scale)) return fix;
    for (const auto& [key, kind, member] :
         {std::tuple{"nudge", Kind::Nudge, "offset"}, std::tuple{"place", Kind::Place, "position"}}) {
        if (!json[key].IsArray()) continue;
        fix.kind = kind;
        for (const Json& part : json[key].Items()) {
            const auto vector = ReadVector(part[member]);
            // One bad part rejects the whole correction. Names and vectors grow together, so one
            // index serves both in FixAnimation.
            if (!part["name"].IsString() || !vector) return std::nullopt;
            fix.names.push_back(part["name"].AsString());
            fix.vectors.push_back(*vector);
        }
        fix.firstOnly = json["firstOnly"].IsBool() && json["firstOnly"].AsBool();
        fix.world = json["world"].IsBool() && json["world"].AsBool();
        return fix;
    }
    return std::nullopt;
}

struct CurrentFixes {
    std::optional<AnimationHackFixes> fixes;
};

}  // namespace

AnimationHackFixes& AnimationHackFixes::Instance() {
    auto& current = EngineLocal<CurrentFixes>().fixes;
    if (!current) {
        const auto file = Resources().FindFile("catalog/display_fixes", ".json");
        const auto text = file.empty() ? std::nullopt : TryReadFile(file);
        if (!text) Log::Warning("No table of display fixes is packaged");
        // A missing file gives an empty table that is kept like any other, so the warning comes
        // once for each engine and no later call tries the file again.
        current = FromJsonText(text.value_or("{}"));
    }
    return *current;
}

AnimationHackFixes AnimationHackFixes::FromJsonText(const std::string& text) {
    AnimationHackFixes table;
    for (const Json& row : Json::TryParse(text)["rows"].Items()) {
        if (!row["id"].IsString() || !row["fixes"].IsArray()) {
            Log::Warning("A display fix without an id or corrections is left out");
            continue;
        }
        Row read{.id = row["id"].AsString()};
        for (const Json& json : row["fixes"].Items()) {
            if (auto fix = ReadFix(json))
                read.fixes.push_back(std::move(*fix));
            else
                Log::Warning("A malformed display fix of " + read.id + " is left out: " + json.ToString());
        }
        // A row stays even when all its corrections were left out, and RowCount counts it.
        table._rows.push_back(std::move(read));
    }
    return table;
}

// The object must already carry the product id as its name. When two rows share an id, the first
// one applies. Yaw, lower, scale and place set absolute values, but a nudge adds to the current
// position, so running this twice on one object moves the part twice.
void AnimationHackFixes::FixAnimation(SceneObject& loadedObject) const {
    const auto row = std::ranges::find_if(_rows, [&](const Row& r) { return r.id == loadedObject.Name(); });
    if (row == _rows.end()) return;
    Transform& root = loadedObject.GetTransform();
    for (const Fix& fix : row->fixes) {
        switch (fix.kind) {
            case Fix::Kind::Hide: HideChildGOs(loadedObject, fix.names); break;
            case Fix::Kind::Yaw: SetObjectRotation(loadedObject, fix.value); break;
            // This replaces the whole local position, so x and z become 0 as well.
            case Fix::Kind::Lower: root.SetLocalPosition({0, fix.value, 0}); break;
            case Fix::Kind::Scale: root.SetLocalScale(Vec3(fix.value)); break;
            case Fix::Kind::Nudge:
            case Fix::Kind::Place: {
                bool done = false;
                for (SceneObject* object : loadedObject.Subtree(true)) {
                    // With firstOnly the order of the hierarchy decides, not the order of the
                    // names: for names A and B, if the walk meets B first, B moves and A stays.
                    // Without it, each matching object is moved.
                    for (size_t i = 0; i < fix.names.size() && !done; ++i) {
                        const bool named =
                            fix.world ? object->Name() == fix.names[i] : SameIgnoringCase(object->Name(), fix.names[i]);
                        if (!named) continue;
                        Transform& part = object->GetTransform();
                        if (fix.kind == Fix::Kind::Place)
                            part.SetLocalPosition(fix.vectors[i]);
                        else if (fix.world)
                            part.SetPosition(part.Position() + fix.vectors[i]);
                        else
                            part.SetLocalPosition(part.LocalPosition() + fix.vectors[i]);
                        done = fix.firstOnly;
                    }
                    if (done) break;
                }
                break;
            }
        }
    }
}

void AnimationHackFixes::HideChildGOs(SceneObject& parentGO, const std::vector<std::string>& childGONames) {
    for (SceneObject* object : parentGO.Subtree(true))
        if (std::ranges::find(childGONames, object->Name()) != childGONames.end()) object->SetActive(false);
}

void AnimationHackFixes::SetObjectRotation(SceneObject& go, float degrees) {
    go.GetTransform().SetLocalEulerAngles({0, degrees, 0});
}

// Ids count only as JSON strings; a bare number in the list is skipped.
std::vector<std::string> HeavyAnimationIds() {
    const auto file = Resources().FindFile("catalog/product_data", ".json");
    const auto text = file.empty() ? std::nullopt : TryReadFile(file);
    std::vector<std::string> ids;
    for (const Json& id : Json::TryParse(text.value_or("{}"))["heavyAnimations"].Items())
        if (id.IsString()) ids.push_back(id.AsString());
    return ids;
}

}  // namespace KIVO::Catalog
