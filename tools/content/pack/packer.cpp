/*
 * Turns catalogue.json and the models, sounds and pictures it names into a map from output paths
 * to bytes, and writes that map to disk once it is complete. Packer::Run fills it step by step:
 * common sounds, products, themes, catalogues, and last the two manifests, which hash the archives
 * gathered on the way. The steps share the archive maps and the product and theme records, so each
 * relies on what earlier ones left there. Fail stops the run with the file and the fault, before
 * the output folder is touched.
 */
#include "content/pack/packer.h"

#include <algorithm>
#include <set>

#include "base/crypto.h"
#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"
#include "base/zip.h"
#include "content/model/glb_writer.h"
#include "content/pack/model_size.h"
#include "engine/assets/asset_archive.h"
#include "engine/assets/gltf_model.h"

namespace KIVO::Content {
namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& fault) {
    throw FormatException(file + ": " + fault);
}

/// Files of the tree, by path from its top, written only once everything has been made.
using Tree = std::map<std::string, std::string>;

// One member of an archive: the name and kind are listed in its index, and the entry is the path
// inside the zip under which the bytes are stored.
struct Asset {
    std::string name, kind, entry, bytes;
};

// Zips the assets in the order given, behind an index that lists them. An empty list gives an
// archive that holds only its index.
std::string MakeArchive(const std::string& name, const std::vector<Asset>& assets) {
    Json list = Json::Array();
    // The index takes its place at the front now, with empty bytes, and is filled in after the
    // loop, when the list of assets is complete.
    std::vector<ZipEntry> entries{{"index.json", ""}};
    for (const Asset& asset : assets) {
        list.Add(Json::Object({{"name", asset.name}, {"kind", asset.kind}, {"entry", asset.entry}}));
        entries.push_back({asset.entry, asset.bytes});
    }
    entries[0].bytes =
        Json::Object({{"format", AssetArchive::FORMAT_VERSION}, {"name", name}, {"assets", list}}).ToIndentedString();
    return WriteZip(entries);
}

// The hash and the checksum are taken over the finished zip, so this can only be called once the
// archive is made. A CRC-32 can exceed the largest signed 32-bit number, hence the 64-bit integer.
Json ArchiveInfo(const std::string& resId, const std::string& name, const std::string& bytes) {
    return Json::Object(
        {{"resId", resId}, {"abName", name}, {"abHash", ArchiveHash(bytes)}, {"abCrc", int64_t(Crc32(bytes))}});
}

// The manifest is itself an archive, named "android", with one JSON entry. The map hands out the
// archives in order of name, so the listing does not depend on the order in which they were made.
std::string Manifest(const std::map<std::string, std::string>& archives) {
    Json listed = Json::Object();
    for (const auto& [name, bytes] : archives) {
        listed.Set(name, Json::Object({{"hash", ArchiveHash(bytes)}, {"crc", int64_t(Crc32(bytes))}}));
    }
    return MakeArchive("android", {{"manifest", "manifest", "manifest.json",
                                    Json::Object({{"archives", listed}}).ToIndentedString()}});
}

/// The id of a mesh is made from its geometry, so that products that use the same part share one archive.
std::string MeshId(const Mesh& mesh, const GltfPicture* picture) {
    const MeshData& data = mesh.Data();
    std::string bytes;
    // Adds the raw memory of a list, so a change of a single bit in the geometry gives another id.
    // The operand of sizeof is not evaluated, so an empty list adds nothing and its missing first
    // element is not touched.
    const auto append = [&](const auto& list) {
        bytes.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(list[0]));
    };
    append(data.positions);
    append(data.normals);
    append(data.uvs);
    append(data.indices);
    // The mesh archive carries the picture too, so the same geometry with two pictures needs two
    // ids. The colour is left out of the id, because each template node holds its own.
    if (picture) bytes += picture->bytes;
    return ToLowerAscii(
        ToHex(Sha256(bytes).substr(0, 5)));  // 10 digits: a clash among a few thousand meshes is unlikely
}

/// What the app takes for a product id: the decimal text of a positive 32-bit number, as its lists hold it.
bool IsProductNumber(const std::string& id) {
    // These checks must come before the conversion, which throws on text that is no number or is
    // too large. Ten digits fit in 64 bits, so the range can then be compared: 2147483647 passes,
    // 2147483648 does not, and "0" and "007" already fail on their first digit.
    if (id.empty() || id.size() > 10 || id[0] == '0' ||
        !std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return std::stoll(id) <= std::numeric_limits<int32_t>::max();
}

/// The roots of a scene, none or several, become the children of one new root, named after the product, and the paths
/// of the clips, which start below a root, start below it.
void PutUnderOneRoot(GltfModel& model, const std::string& id) {
    // The new root is added at the end, so the indices that nodes hold of their children stay
    // right. A model with three nodes and the root 0 gets node 3 with the child 0, and its roots
    // become {3}.
    model.nodes.push_back({.name = id, .children = model.roots});
    model.roots = {int(model.nodes.size() - 1)};
    for (auto& clip : model.clips) {
        clip = std::make_shared<AnimationClip>(*clip);  // the read model's clip may be shared
        // With a single old root, which is now child 0 of the new one, the path {2, 1} becomes {0,
        // 2, 1} and still leads to the same node.
        for (TransformTrack& track : clip->tracks) track.node.insert(track.node.begin(), 0);
    }
}

/// A product has one building clip. Exporters often write one animation for each moving part (a wheel, a door), which
/// a viewer plays together: the later animations join the first, each where it moves nothing that an earlier one
/// moves, and one that would fight over a part with an earlier one is left out and said so. The sounds are the first's.
std::vector<std::string> JoinClips(GltfModel& model) {
    std::vector<std::string> leftOut;
    if (model.clips.size() < 2) return leftOut;
    auto joined = std::make_shared<AnimationClip>(*model.clips[0]);
    // Holds pairs of a node path and a property, so two animations may both move one node as long
    // as they change different properties of it.
    std::set<std::pair<std::vector<int>, TransformTrack::Property>> moved;
    for (const TransformTrack& track : joined->tracks) moved.emplace(track.node, track.property);
    for (size_t i = 1; i < model.clips.size(); ++i) {
        const AnimationClip& clip = *model.clips[i];
        // A clip is checked whole before any of its tracks is taken, so it joins completely or not
        // at all. A clip that is left out claims nothing: if clip 0 moves A, clip 1 moves A and B,
        // and clip 2 moves B, then clip 1 is dropped and clip 2 still joins.
        const bool fights = std::ranges::any_of(
            clip.tracks, [&](const TransformTrack& track) { return moved.contains({track.node, track.property}); });
        if (fights) {
            leftOut.push_back(
                fmt::format("animation {} ({}) moves what an earlier animation moves, and is left out", i, clip.name));
            continue;
        }
        for (const TransformTrack& track : clip.tracks) {
            moved.emplace(track.node, track.property);
            joined->tracks.push_back(track);
        }
        // The joined tracks keep their own times, so the clip lasts as long as its longest part:
        // lengths of 2 and 5 give 5.
        joined->length = std::max(joined->length, clip.length);
    }
    model.clips = {joined};
    // Keeps the extras in step with the single clip that is left; those of the first clip stay.
    model.clipExtras.resize(1);
    return leftOut;
}

/// Whether the node leaves its children where they are.
bool IsStill(const GltfNode& node) {
    // The comparison is exact, so even a tiny offset counts as movement; the caller then merely
    // adds one more root above the node. The rotation 1, 0, 0, 0 is the identity, with w first.
    return node.position == Vec3(0) && node.rotation == Quat(1, 0, 0, 0) && node.scale == Vec3(1);
}

/// A binary glTF of the model, or the fault that keeps it from being written, naming `from`.
std::string Write(const GltfModel& model, const std::string& from) {
    try {
        return WriteGlb(model);
    } catch (const FormatException& error) {
        Fail(from, error.what());
    }
}

// Holds the state of one run. An instance serves for a single call of Run, which moves the
// finished tree out of it.
class Packer {
public:
    Packer(std::filesystem::path source, const Progress& progress) : _source(std::move(source)), _progress(progress) {}

    Tree Run() {
        _list = ReadJson("catalogue.json");
        _year = Text(_list, "year", "catalogue.json");
        _period = Text(_list, "period", "catalogue.json");
        _catalogsVersion = Integer(_list, "catalogsVersion", "catalogue.json");
        _animationsVersion = Integer(_list, "animationsVersion", "catalogue.json");
        // The version numbers are part of the paths: with the year 2020 and catalogue version 3,
        // the catalogue files go below assetbundles/catalogs/2020/version3/android/. Both prefixes
        // must be set before the steps below, which build their keys in the tree from them.
        _animations = fmt::format("assetbundles/animations/version{}/android/", _animationsVersion);
        _catalogs = fmt::format("assetbundles/catalogs/{}/version{}/android/", _year, _catalogsVersion);

        // The order matters. Product descriptors look up the common archive, catalogue pages look
        // up the records of products and themes, and the manifests must come after the last
        // archive has been added.
        PackCommon();
        PackProducts();
        PackThemes();
        PackCatalogues();
        _tree[_animations + "android"] = Manifest(_animationArchives);
        _tree[_catalogs + "android"] = Manifest(_catalogueArchives);
        // The tree is a member, so a plain return would copy all its bytes.
        return std::move(_tree);
    }

private:
    std::string ReadSource(const std::string& file) const {
        // The check has to come before the join, because joining with an absolute path would drop
        // the source folder altogether.
        if (!IsSafeRelativePath(file))
            Fail("catalogue.json", "the path \"" + file + "\" leads outside the source folder");
        const auto bytes = TryReadFile(_source / file);
        if (!bytes) Fail(file, "the file is missing or cannot be read");
        return *bytes;
    }
    Json ReadJson(const std::string& file) const {
        try {
            return Json::Parse(ReadSource(file));
        } catch (const JsonException& error) {
            Fail(file, error.what());
        }
    }
    static std::string Text(const Json& record, std::string_view key, const std::string& file) {
        if (!record[key].IsString() || record[key].AsString().empty())
            Fail(file, fmt::format("\"{}\" must be a text", key));
        return record[key].AsString();
    }
    static int Integer(const Json& record, std::string_view key, const std::string& file) {
        if (!record[key].IsInteger()) Fail(file, fmt::format("\"{}\" must be a whole number", key));
        return record[key].AsInt();
    }

    // An archive named "common" is made even from an empty list of sounds, since each product's
    // descriptor fetches it with at(), which throws for a name that is not there.
    void PackCommon() {
        std::vector<Asset> assets;
        for (const Json& sound : _list["commonSounds"].Items()) {
            const std::string file = Text(sound, "file", "catalogue.json");
            assets.push_back({Text(sound, "name", "catalogue.json"), "sound", file, ReadSource(file)});
        }
        AddAnimationArchive("common", MakeArchive("common", assets), "catalogue.json");
    }

    void AddAnimationArchive(const std::string& name, std::string bytes, const std::string& from) {
        // What the packer writes, the engine must read: a fault found here is the source's.
        try {
            AssetArchive::ReadOrThrow(bytes);
        } catch (const std::exception& error) {
            Fail(from, error.what());
        }
        // The bytes are kept twice: under the full path for writing, and under the bare name for
        // the hashes in descriptors and manifest. The copy must be made before the move on the
        // next line empties the string.
        _tree[_animations + name] = bytes;
        _animationArchives[name] = std::move(bytes);
    }

    // Works in three passes. The first reads each model, writes its template archive and gathers
    // its meshes; the second writes one archive for each different mesh; the third writes the
    // descriptors, which need the hashes of both.
    void PackProducts() {
        const auto products = _list["products"].Items();
        if (products.empty()) Fail("catalogue.json", "\"products\" lists nothing");
        struct Part {
            std::shared_ptr<Mesh> mesh;
            std::shared_ptr<const GltfPicture> picture;
        };
        // Keyed by mesh id across all products, which is what makes a shared part be stored once.
        std::map<std::string, Part> meshes;
        struct Packed {
            std::string id;
            std::vector<std::string> meshIds;
        };
        std::vector<Packed> packed;
        Json available = Json::Array();
        for (size_t i = 0; i < products.size(); ++i) {
            const Json& product = products[i];
            const std::string id = Text(product, "id", "catalogue.json");
            if (!IsProductNumber(id)) {
                Fail("catalogue.json", "the product id \"" + id +
                                           "\" must be a product number: digits without a leading zero, "
                                           "at most 2147483647");
            }
            const std::string file = Text(product, "model", "catalogue.json");
            _progress(fmt::format("Model {} ({} of {})", id, i + 1, products.size()));
            GltfModel model;
            try {
                model = GltfModel::ReadBinary(ReadSource(file));
            } catch (const FormatException& error) {
                Fail(file, error.what());
            }
            // From here on the model has at most one clip, which the use of clipExtras[0] further
            // down relies on. The animations left out here are reported together with what the
            // reader itself left out.
            for (std::string& part : JoinClips(model)) model.leftOut.push_back(std::move(part));
            for (const std::string& part : model.leftOut) _progress(file + ": " + part);
            // Only the JSON value true makes a product static; a missing value or one of another
            // type means that a building clip is required.
            const bool isStatic = product["static"].IsBool() && product["static"].AsBool();
            if (isStatic && !model.clips.empty()) Fail(file, "a static product must have no building clip");
            if (!isStatic && model.clips.empty())
                Fail(file, "it has no building clip; a product without one is \"static\": true");
            // The app places, turns and sizes the template's root itself, so what the file's root does is kept on
            // a node below it.
            if (model.roots.size() != 1 || !IsStill(model.nodes[size_t(model.roots[0])])) PutUnderOneRoot(model, id);
            // Zero stands for a size that is not given, and FitToSize answers it with nothing, so
            // the model keeps its own size.
            const float sizeInCm = product["sizeInCm"].IsNumber() ? float(product["sizeInCm"].AsDouble()) : 0;
            if (const auto box = BoundsOf(model)) {
                if (const auto fit = FitToSize(*box, sizeInCm)) {
                    const Vec3 extent = box->max - box->min;
                    _progress(fmt::format("{}: {:.3g} m across where the product is {:g} cm; scaled to that size", file,
                                          std::max({extent.x, extent.y, extent.z}), sizeInCm));
                    // The root leaves its children where they are; below a new one it brings them to size.
                    const size_t sized = size_t(model.roots[0]);
                    // This call replaces the list of roots, so the index of the old root has to be
                    // taken before it. That root is still at this point, so setting its scale and
                    // position overwrites no placement of its own.
                    PutUnderOneRoot(model, id);
                    model.nodes[sized].scale = Vec3(fit->scale);
                    model.nodes[sized].position = fit->position;
                }
            }

            // The template keeps the nodes and names their meshes; the meshes travel in their own archives.
            GltfModel shape;
            shape.nodes = model.nodes;
            shape.roots = model.roots;
            shape.clips = model.clips;
            shape.clipExtras = model.clipExtras;
            Packed entry{id, {}};
            for (GltfNode& node : shape.nodes) {
                Json extras = node.extras.IsObject() ? node.extras : Json::Object();
                if (node.mesh >= 0) {
                    const auto& mesh = model.meshes[size_t(node.mesh)];
                    const auto& picture = model.meshPictures[size_t(node.mesh)];
                    const std::string meshId = MeshId(*mesh, picture.get());
                    // Does nothing when the id is already there, so the first mesh and picture
                    // found under an id are the ones stored.
                    meshes.emplace(meshId, Part{mesh, picture});
                    // A mesh that several nodes show, such as four equal wheels, is listed once
                    // for the product, in order of first use.
                    if (std::ranges::find(entry.meshIds, meshId) == entry.meshIds.end())
                        entry.meshIds.push_back(meshId);
                    extras.Set("meshId", meshId);
                    extras.Set("variant", 0);
                    // The colour travels with the node because the mesh archive is written without
                    // one; products can thus share a mesh and still colour it differently.
                    if (const auto& color = model.meshColors[size_t(node.mesh)]) {
                        extras.Set("color", Json::Array({color->r, color->g, color->b, color->a}));
                    }
                }
                // The template is written without meshes, so an index left here would point at
                // nothing; -1 marks a node that shows no mesh.
                node.mesh = -1;
                node.extras = extras;
            }
            Json components = product["components"].IsArray() ? product["components"] : Json::Array();
            // The app builds a static model with its default animation, which it finds among the template's
            // components; without it the template would load as invalid.
            if (isStatic && std::ranges::none_of(components.Items(), [](const Json& c) {
                    return c["type"].IsString() && c["type"].AsString() == "DefaultAnimation";
                }))
                components.Add(Json::Object({{"type", "DefaultAnimation"}}));
            // Must follow the loop over the nodes, which has turned the root's extras into an
            // object and would otherwise replace them.
            if (!components.Items().empty()) shape.nodes[size_t(shape.roots[0])].extras.Set("components", components);
            std::vector<Asset> assets;
            Json cues = Json::Array();
            for (const Json& sound : product["sounds"].Items()) {
                const std::string soundFile = Text(sound, "file", "catalogue.json");
                // The file name without its extension ties the cue to its sound: "audio/ding.wav"
                // becomes the asset "ding" at "sounds/ding.wav", and the cue names "ding". A cue
                // without a numeric time gets 0.
                const std::string name = std::filesystem::path(soundFile).stem().string();
                assets.push_back({name, "sound",
                                  "sounds/" + name + std::filesystem::path(soundFile).extension().string(),
                                  ReadSource(soundFile)});
                cues.Add(Json::Object(
                    {{"time", sound["time"].IsNumber() ? sound["time"].AsDouble() : 0.0}, {"sound", name}}));
            }
            // A static product has no clip, so one that lists sounds stops here as well.
            if (!cues.Items().empty() && shape.clips.empty()) Fail(file, "it has sounds but no clip to play them");
            if (!shape.clips.empty()) shape.clipExtras[0].Set("sounds", cues);
            // The template is written only now because the cues had to be in its clip's extras
            // first; it is still put ahead of the sounds in the archive.
            assets.insert(assets.begin(), {id, "template", id + ".glb", Write(shape, file)});
            AddAnimationArchive("a" + id, MakeArchive("a" + id, assets), file);
            packed.push_back(std::move(entry));
            available.Add(Json::Object({{"id", id}, {"isStatic", isStatic}}));

            // Kept for PackCatalogues, which checks the pages against these records and makes the
            // search records from them. The keys are texts, so they sort as such: "10" comes
            // before "9".
            _productRecords[id] = product;
        }

        _progress(fmt::format("{} meshes, each stored once", meshes.size()));
        for (const auto& [meshId, part] : meshes) {
            GltfModel single;
            // The mesh, colour and picture lists share one index, so each gets exactly one entry.
            // The colour is empty because the template nodes hold it.
            single.meshes = {part.mesh};
            single.meshColors = {std::nullopt};
            single.meshPictures = {part.picture};
            const std::string name = meshId + "_0";
            AddAnimationArchive(
                "m" + meshId,
                MakeArchive("m" + meshId, {{name, "mesh", name + ".glb", Write(single, "mesh " + meshId)}}),
                "mesh " + meshId);
        }
        // Runs after both kinds of archive exist, since a descriptor holds their hashes and
        // checksums; the at() calls depend on that.
        for (const Packed& product : packed) {
            Json used = Json::Array();
            for (const auto& meshId : product.meshIds)
                used.Add(ArchiveInfo(meshId, "m" + meshId, _animationArchives.at("m" + meshId)));
            const Json descriptor = Json::Object(
                {{"animAssetBundleInfo",
                  ArchiveInfo(product.id, "a" + product.id, _animationArchives.at("a" + product.id))},
                 {"commonAssetBundleInfo", ArchiveInfo("common", "common", _animationArchives.at("common"))},
                 {"meshesUsed", used}});
            _tree[_animations + "a" + product.id + ".json"] = descriptor.ToIndentedString();
        }
        _tree["app_config_v7.json"] = Json::Object({{"catalogYear", _year},
                                                    {"catalogYearPeriod", _period},
                                                    {"catalogsVersion", _catalogsVersion},
                                                    {"animationsVersion", _animationsVersion},
                                                    {"onlyGreenData", false},
                                                    {"availableAnimations", available}})
                                          .ToIndentedString();
    }

    void PackThemes() {
        for (const Json& theme : _list["themes"].Items()) {
            const std::string id = Text(theme, "id", "catalogue.json");
            // An underscore is refused because the search records are named by theme id,
            // underscore and locale, as in "space_en-gb", where it marks the end of the id.
            if (!IsSafeFileName(id) || id.find('_') != std::string::npos)
                Fail("catalogue.json", "the theme id \"" + id + "\" is not usable");
            _themeRecords[id] = theme;
            if (theme["picture"].IsString())
                _tree["pictures/themes/" + id + ".png"] = ReadSource(theme["picture"].AsString());
        }
    }

    // Needs the records that PackProducts and PackThemes have filled. Makes one JSON file and one
    // archive for each catalogue, and the search records for all of them together.
    void PackCatalogues() {
        Json productHits = Json::Array();
        for (const auto& [id, product] : _productRecords) {
            if (product["picture"].IsString())
                _tree["pictures/products/" + id + ".png"] = ReadSource(product["picture"].AsString());
        }
        Json themeHits = Json::Array();
        // The first locale goes into the record's id and the second picks the title, so that
        // themes can be listed under one locale with the titles of another. A theme without a
        // title in that locale shows its id.
        const auto addThemeHits = [&](const std::string& locale, const std::string& titleLocale) {
            for (const auto& [themeId, theme] : _themeRecords) {
                // The "{base}" in the address is plain text joined by +, not a format field, and
                // is stored as it stands.
                themeHits.Add(Json::Object(
                    {{"_id", themeId + "_" + locale},
                     {"_source",
                      Json::Object(
                          {{"title", theme["titles"][titleLocale].OptionalString().value_or(themeId)},
                           {"parent_images",
                            Json::Object({{"card_image", Json::Object({{"url", "{base}/assets/pictures/themes/" +
                                                                                   themeId + ".png"}})}})},
                           {"trackingData", Json::Object({{"name", themeId}})}})}}));
            }
        };
        for (const Json& catalogue : _list["catalogues"].Items()) {
            const std::string locale = Text(catalogue, "locale", "catalogue.json");
            const std::string name = _year + "_" + _period + "_" + locale;
            // The joined name is what becomes part of file names, so it is checked as a whole:
            // 2020, A and de-de give "2020_A_de-de".
            if (!IsSafeFileName(name)) Fail("catalogue.json", "the locale \"" + locale + "\" is not usable");
            _progress("Catalogue " + name);
            Json entries = Json::Array();
            for (const Json& page : catalogue["pages"].Items()) {
                const int number = Integer(page, "number", "catalogue.json");
                for (const Json& id : page["products"].Items()) {
                    const auto found = _productRecords.find(id.AsString());
                    if (found == _productRecords.end())
                        Fail("catalogue.json",
                             "page " + std::to_string(number) + " shows the unknown product " + id.AsString());
                    const Json& product = found->second;
                    // Themes are packed after products, so this is the first step at which a
                    // product's theme can be looked up.
                    const std::string theme = product["theme"].AsString();
                    if (!_themeRecords.contains(theme))
                        Fail("catalogue.json", "product " + id.AsString() + " has the unknown theme " + theme);
                    // The conversion to a number cannot fail here: the id was found among the
                    // records, and those were all checked by IsProductNumber.
                    entries.Add(Json::Object(
                        {{"sku", std::stoll(id.AsString())},
                         {"page", number},
                         {"themeID", theme},
                         {"sizeInCm", product["sizeInCm"].IsNumber() ? product["sizeInCm"].AsDouble() : 0.0},
                         {"productTitle", product["titles"][locale].OptionalString().value_or("")}}));
                }
            }
            _tree[_catalogs + name + ".json"] =
                Json::Object({{"serializedData", entries}, {"catalogLocale", locale}}).ToIndentedString();

            // The page data set, when `kivo-content targets` has made one.
            std::vector<Asset> dataSet;
            // The two files only count as a pair. If either is missing, the catalogue still gets
            // its archive, with an empty list of assets, and the progress output says so.
            const auto xml = TryReadFile(_source / "targets" / (name + ".xml"));
            const auto dat = TryReadFile(_source / "targets" / (name + ".dat"));
            if (xml && dat) {
                dataSet.push_back({name + ".xml", "text", name + ".xml", *xml});
                dataSet.push_back({name + ".bytes", "text", name + ".bytes", *dat});
            } else {
                _progress("No page data set for " + name + " in targets/: the catalogue archive holds none");
            }
            std::string archive = MakeArchive(name, dataSet);
            // The path is in lower case, while the archive's own name and its key in the manifest
            // keep the case of the locale as listed.
            _tree[_catalogs + ToLowerAscii(name)] = archive;
            _catalogueArchives[name] = std::move(archive);

            addThemeHits(locale, locale);
        }
        // The app asks for theme pictures in the publisher's own locale, whatever the country; its titles are English.
        addThemeHits("en-us", "en-gb");
        // Makes a record for each packed product, whether or not a page shows it. The title falls
        // back to the product id, and the theme's id serves as both its title and its invariant
        // id.
        for (const auto& [id, product] : _productRecords) {
            const std::string theme = product["theme"].AsString();
            productHits.Add(Json::Object(
                {{"_id", id},
                 {"_source",
                  Json::Object(
                      {{"title", product["titles"]["en-gb"].OptionalString().value_or(id)},
                       {"product_number", id},
                       {"primary_image", Json::Object({{"url", "{base}/assets/pictures/products/" + id + ".png"}})},
                       {"additionalData", Json::Object({{"primary_image_grownups", nullptr}})},
                       {"item", Json::Object({{"themes", Json::Array({Json::Object(
                                                             {{"title", theme}, {"invariantId", theme}})})}})}})}}));
        }
        _tree["search/products.json"] = productHits.ToIndentedString();
        _tree["search/themes.json"] = themeHits.ToIndentedString();
    }

    std::filesystem::path _source;
    // Held by reference, so the callback must outlive the packer; Pack uses both within one call.
    const Progress& _progress;
    Json _list;
    std::string _year, _period, _animations, _catalogs;
    int _catalogsVersion = 0, _animationsVersion = 0;
    Tree _tree;
    std::map<std::string, std::string> _animationArchives, _catalogueArchives;
    std::map<std::string, Json> _productRecords, _themeRecords;
};

}  // namespace

// Takes the model by value, so the colours added to its nodes do not reach the caller's copy. The
// meshes stay in the written file, so no mesh ids are needed.
std::string TemplateArchive(const std::string& name, GltfModel model) {
    for (GltfNode& node : model.nodes) {
        if (node.mesh < 0) continue;
        // The colour is set as a key, so extras of any other type are replaced by an empty object;
        // an existing object keeps its other keys.
        if (!node.extras.IsObject()) node.extras = Json::Object();
        if (const auto& color = model.meshColors.at(size_t(node.mesh))) {
            node.extras.Set("color", Json::Array({color->r, color->g, color->b, color->a}));
        }
    }
    return MakeArchive(name, {{name, "template", name + ".glb", WriteGlb(model)}});
}

std::string ArchiveHash(std::string_view bytes) {
    // The digest is cut before it is turned into text, so 16 bytes give 32 digits.
    return ToLowerAscii(ToHex(Sha256(bytes).substr(0, 16)));
}

void Pack(const std::filesystem::path& source, const std::filesystem::path& out, const Progress& progress) {
    const Tree tree = Packer(source, progress).Run();
    // The parts of an earlier tree go, so that nothing stale is served beside the new one.
    progress(fmt::format("Writing {} files to {}", tree.size(), out.string()));
    // Only these three folders are cleared, and other things in the output folder stay. The app
    // configuration lies beside them at the top and is replaced by the write below.
    for (const char* part : {"assetbundles", "pictures", "search"}) std::filesystem::remove_all(out / part);
    for (const auto& [path, bytes] : tree) WriteFileAtomically(out / path, bytes);
}

}  // namespace KIVO::Content
