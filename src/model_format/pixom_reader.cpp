/*
 * Turns a parsed pugixml document into a `Pixom` record. `ReadPixom` walks the root in a fixed
 * order, version, camera, name, bricks, groups, and writes into the caller's record as it goes, so
 * a fault leaves behind what came earlier. One `DocumentReader` goes through all the steps: each
 * calls `Enter` before it reads an element and `Leave` after, and the path kept that way tells a
 * fault where it lies. Faults travel as exceptions up to `ReadPixom`, which logs them and gives
 * false. The group tree code is static and knows no path, so `ReadGroups` adds one to what it
 * throws.
 */
#include "model_format/pixom_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include <pugixml.hpp>

#include "base/errors.h"
#include "base/log.h"
#include "model_format/number_lists.h"

namespace KIVO::PIXOM {
namespace {

/// An element or attribute name, known when compiling.
template <size_t N>
struct Name {
    // The closing null is part of the array: "Part" has N = 5, which is how `Is` tells it from
    // "Parts". The member has to be public for the type to serve as a template argument.
    char text[N];
    consteval Name(const char (&name)[N]) { std::copy_n(name, N, text); }
};

/// Whether `text` is `name`: one comparison for each letter and the end, no loop, stopping at the first difference
/// and so never reading past the end of a shorter text.
template <Name name>
bool Is(const char* text) {
    return [text]<size_t... I>(std::index_sequence<I...>) {
        return ((text[I] == name.text[I]) && ...);
    }(std::make_index_sequence<sizeof(name.text)>());
}

/// Whether a handle refers to something. A pugixml handle is one pointer, null when empty; testing it here saves
/// a call into the library for each node and attribute walked.
template <class Handle>
bool Present(const Handle& handle) {
    // The cast needs a handle of exactly one pointer; with any other layout the build stops here.
    static_assert(sizeof(Handle) == sizeof(void*) && std::is_trivially_copyable_v<Handle>);
    return std::bit_cast<const void*>(handle) != nullptr;
}

/// Rows 0 to 3 are (t[3r], t[3r + 1], t[3r + 2], 0).
Mat4 BoneMatrixOf(const float* t) {
    // The fourth column stays 0, in row 3 too. `t` must hold twelve numbers, which both callers
    // check first; t[9] to t[11] land in row 3, the position.
    Mat4 m(0);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) m[row][column] = t[3 * row + column];
    }
    return m;
}

/// A fault in a model file, and where it is: the element path that the read had reached.
class ReadFault : public FormatException {
public:
    ReadFault(const std::string& description, std::string where)
        : FormatException(description), where(std::move(where)) {}
    std::string where;
};

/// Reads one document, and knows how far it got so that a fault can say where it lies.
class DocumentReader {
public:
    // Only the pointer is kept, so `element` must outlive the step; the callers pass literals. An
    // index below 0 is left out of the path. After a fault nobody calls `Leave`: the path has to
    // stand as it was, and the reader is dropped with the read.
    void Enter(const char* element, int index = -1) { _path.push_back({element, index}); }
    void Leave() { _path.pop_back(); }

    // Joins the steps from the outside in, counting from 0: a fault in the third brick's first
    // part lies at "PIXOM/Bricks/Brick[2]/Part[0]".
    [[noreturn]] void Fail(const std::string& description) const {
        std::string where;
        for (const auto& [element, index] : _path) {
            if (!where.empty()) where += '/';
            where += element;
            if (index >= 0) where += "[" + std::to_string(index) + "]";
        }
        throw ReadFault(description, where.empty() ? "document" : where);
    }

    /// Out of line and out of the way: the checks on each attribute stay small enough to inline.
    [[noreturn, gnu::cold, gnu::noinline]] void FailAttribute(const char* name, const char* fault) const {
        Fail(std::string("The attribute \"") + name + "\" " + fault);
    }

    pugi::xml_node Child(const pugi::xml_node& node, const char* name) const {
        const pugi::xml_node child = node.child(name);
        if (!child) Fail(std::string("The element \"") + name + "\" is missing");
        return child;
    }

    /// The values of the named attributes, null for those missing, in one pass over the element's attributes; the
    /// first of the same name counts. A name once found is not compared again, so the usual file, which lists them
    /// in this order, costs one comparison for each.
    template <Name... names>
    std::array<const char*, sizeof...(names)> Attributes(const pugi::xml_node& node) const {
        // The braces set every entry to null, which the test below takes as "not found yet". The
        // pointers lead into the document and hold only as long as it does.
        std::array<const char*, sizeof...(names)> values{};
        for (auto attribute = node.first_attribute(); Present(attribute); attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            // For each attribute the names are tried from left to right, and the first match ends
            // the search. An attribute that is there but empty yields an empty text, not null, so
            // null afterwards means missing and nothing else.
            [&]<size_t... I>(std::index_sequence<I...>) {
                (void)((!values[I] && Is<names>(name) && (values[I] = attribute.value(), true)) || ...);
            }(std::make_index_sequence<sizeof...(names)>());
        }
        return values;
    }

    const char* Required(const char* value, const char* name) const {
        if (!value) FailAttribute(name, "is missing");
        return value;
    }

    int Integer(const char* text, const char* name) const {
        // `Required` runs first, so a missing attribute is reported as missing and not as a bad
        // number.
        const std::optional<int> value = Detail::ParseIntegerText(Required(text, name));
        if (!value) FailAttribute(name, "is no 32-bit integer");
        return *value;
    }

    std::vector<int> Integers(const char* text, const char* name) const {
        // Lists are mostly short: gathered on the stack, one costs a single pass and a single allocation.
        std::array<int, 16> gathered;
        size_t count = 0;
        std::vector<int> values;
        const bool parsed = Detail::ForEachListEntry<int>(Required(text, name), [&](int value) {
            if (count < gathered.size()) {
                gathered[count] = value;
            } else {
                // Reached once, by the seventeenth entry: the sixteen gathered so far move to the
                // heap, and from then on each value is appended there directly.
                if (count == gathered.size()) values.assign(gathered.begin(), gathered.end());
                values.push_back(value);
            }
            ++count;
        });
        if (!parsed) FailAttribute(name, "is no list of 32-bit integers");
        // With up to sixteen entries `values` is still empty here. Only the first `count` slots
        // are copied, as the rest of the array was never set.
        if (count <= gathered.size()) values.assign(gathered.begin(), gathered.begin() + count);
        return values;
    }

    const char* Text(const pugi::xml_node& node, const char* name) const {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) FailAttribute(name, "is missing");
        return attribute.value();
    }

    float Float(const pugi::xml_node& node, const char* name) const {
        const std::optional<float> value = Detail::ParseEntry<float>(Text(node, name));
        if (!value) FailAttribute(name, "is no number");
        return *value;
    }

    std::vector<int> Integers(const pugi::xml_node& node, const char* name) const {
        return Integers(Text(node, name), name);
    }

    std::vector<float> Floats(const pugi::xml_node& node, const char* name) const {
        std::vector<float> values;
        if (!Detail::ForEachListEntry<float>(Text(node, name), [&](float value) { values.push_back(value); })) {
            FailAttribute(name, "is no list of numbers");
        }
        return values;
    }

    Pixom::Brick::Part::Bone Bone(const pugi::xml_node& node) const {
        Pixom::Brick::Part::Bone bone;
        const auto [refId, transformation] = Attributes<"refID", "transformation">(node);
        bone.refId = Integer(refId, "refID");
        // The usual bone has exactly twelve numbers: keep them off the heap.
        float numbers[12];
        int count = 0;
        const bool parsed =
            Detail::ForEachListEntry<float>(Required(transformation, "transformation"), [&](float value) {
                // Numbers after the twelfth are counted but not kept. They must still parse:
                // sixteen good numbers pass, twelve good ones and a bad one do not.
                if (count < 12) numbers[count] = value;
                ++count;
            });
        if (!parsed) FailAttribute("transformation", "is no list of numbers");
        if (count < 12) FailAttribute("transformation", "has fewer than twelve numbers");
        const Mat4 matrix = BoneMatrixOf(numbers);
        bone.position = PixomReader::GetPosition(matrix);
        bone.rotation = PixomReader::GetRotation(matrix);
        return bone;
    }

private:
    struct Step {
        const char* element;
        int index;
    };
    // Outermost element first; `Fail` prints it in this order.
    std::vector<Step> _path;
};

/// The first child of that name from `node` on, `node` included; null when there is none.
template <Name name>
pugi::xml_node NextNamed(pugi::xml_node node) {
    while (Present(node) && !Is<name>(node.name())) node = node.next_sibling();
    return node;
}

template <Name name>
pugi::xml_node FirstChild(const pugi::xml_node& node) {
    return NextNamed<name>(node.first_child());
}

template <Name name>
pugi::xml_node NextSibling(const pugi::xml_node& node) {
    // Starts one past `node`, because `NextNamed` includes its starting point; from `node` itself
    // a loop would stay on the same element.
    return NextNamed<name>(node.next_sibling());
}

/// How many elements of that name there are from `node` on, `node` included.
template <Name name>
size_t CountFrom(pugi::xml_node node) {
    size_t count = 0;
    for (node = NextNamed<name>(node); Present(node); node = NextSibling<name>(node)) ++count;
    return count;
}

template <Name name>
size_t CountChildren(const pugi::xml_node& node) {
    return CountFrom<name>(node.first_child());
}

void ReadBrickList(DocumentReader& reader, const pugi::xml_node& bricks, Pixom& pixom) {
    int brickIndex = 0;
    for (auto brickNode = FirstChild<"Brick">(bricks); Present(brickNode);
         brickNode = NextSibling<"Brick">(brickNode)) {
        reader.Enter("Brick", brickIndex++);
        // The brick enters the list before it is filled, so a fault further down leaves it there
        // half read. The reference holds until the next `emplace_back`, and each round takes a new
        // one.
        Pixom::Brick& brick = pixom.bricks.emplace_back().emplace();
        const auto [brickRef, brickDesign] = reader.Attributes<"refID", "designID">(brickNode);
        brick.refId = reader.Integer(brickRef, "refID");
        brick.designId = reader.Required(brickDesign, "designID");
        // A growing list would copy its parts (the math types in a bone may throw on a move), so it gets its length
        // first. The usual brick has one part, and counting then costs one step.
        const pugi::xml_node firstPart = FirstChild<"Part">(brickNode);
        // All slots start null. If the second of three parts is faulty, the first is whole, the
        // second partly filled and the third null. The loop below indexes without a check, so the
        // count must come from the same name and the same siblings.
        brick.parts.assign(Present(firstPart) ? 1 + CountFrom<"Part">(firstPart.next_sibling()) : 0, std::nullopt);
        int partIndex = 0;
        for (auto partNode = firstPart; Present(partNode); partNode = NextSibling<"Part">(partNode)) {
            reader.Enter("Part", partIndex);
            Pixom::Brick::Part& part = brick.parts[partIndex++].emplace();
            const auto [refId, design, materials, decoration] =
                reader.Attributes<"refID", "designID", "materials", "decoration">(partNode);
            part.refId = reader.Integer(refId, "refID");
            part.designId = reader.Required(design, "designID");
            part.materials = reader.Integers(materials, "materials");
            if (decoration) part.decorations = reader.Integers(decoration, "decoration");
            int boneIndex = 0;
            for (auto boneNode = FirstChild<"Bone">(partNode); Present(boneNode);
                 boneNode = NextSibling<"Bone">(boneNode)) {
                reader.Enter("Bone", boneIndex++);
                // There is one slot, so of several bones the last one stays, yet each must be
                // readable.
                part.bones[0] = reader.Bone(boneNode);
                reader.Leave();
            }
            reader.Leave();
        }
        reader.Leave();
    }
}

void ReadBricks(DocumentReader& reader, const pugi::xml_node& root, Pixom& pixom) {
    // Entered before the lookup, so that a missing element is itself named in the path.
    reader.Enter("Bricks");
    const pugi::xml_node bricks = reader.Child(root, "Bricks");
    // The bricks are counted only when a fault leaves the list short: counting costs a pass over cold memory.
    pixom.bricks.clear();
    try {
        ReadBrickList(reader, bricks, pixom);
    } catch (...) {
        // Pads with null slots: if the third of five bricks fails, the list holds two whole
        // bricks, a partial one and two nulls. It cannot shrink here, since at most one entry was
        // added for each counted element.
        pixom.bricks.resize(CountChildren<"Brick">(bricks));
        throw;
    }
    reader.Leave();
}

void ReadCamera(DocumentReader& reader, const pugi::xml_node& root, Pixom& pixom) {
    // The first "Camera" found in any "Cameras" element counts. Having none is no fault and leaves
    // `pixom.camera` as it was.
    for (auto cameras = root.child("Cameras"); cameras; cameras = cameras.next_sibling("Cameras")) {
        const pugi::xml_node node = cameras.child("Camera");
        if (!node) continue;
        reader.Enter("Cameras");
        reader.Enter("Camera");
        // Filled apart and handed over when all three values are read, so a faulty camera does not
        // end up half set in the record.
        Pixom::PixomCamera camera;
        camera.fov = reader.Float(node, "fieldOfView");
        camera.distance = reader.Float(node, "distance");
        camera.transformation = reader.Floats(node, "transformation");
        pixom.camera = std::move(camera);
        reader.Leave();
        reader.Leave();
        return;
    }
}

void ReadGroups(DocumentReader& reader, const pugi::xml_node& root, Pixom& pixom) {
    const pugi::xml_node systems = root.child("GroupSystems");
    if (!systems) return;
    reader.Enter("GroupSystems");
    const pugi::xml_node system = reader.Child(systems, "GroupSystem");
    const size_t count = CountChildren<"Group">(system);
    if (count > 0) {
        reader.Enter("GroupSystem");
        // Sized at once with null slots, so groups after a faulty one show as null. Without any
        // group the optional is not touched.
        auto& groups = pixom.groups.emplace(count);
        int index = 0;
        for (auto node = system.child("Group"); node; node = node.next_sibling("Group")) {
            reader.Enter("Group", index);
            auto& group = *(groups[index++] = std::make_unique<Pixom::BrickGroup>());
            try {
                if (node.child("Group")) {
                    // The top group is both master and parent: its own ids go in once, and those
                    // of the groups below are added behind them.
                    PixomReader::ReadGroupTreeRecursively(group, group, node);
                } else {
                    group.partRefs = reader.Integers(node, "partRefs");
                }
            } catch (const ReadFault&) {
                // `ReadFault` derives from `FormatException`, so this handler must come first;
                // such a fault already has its path and passes unchanged.
                throw;
            } catch (const FormatException& error) {
                // The path still ends at the top-level group, such as "Group[1]"; the nested level
                // at fault is not named.
                reader.Fail(error.what());
            }
            reader.Leave();
        }
        reader.Leave();
    }
    reader.Leave();
}

}  // namespace

bool PixomReader::ReadPixom(const pugi::xml_document* pixomDoc, Pixom& pixom, bool readGroups, bool readCamera) {
    if (!pixomDoc) return false;
    DocumentReader reader;
    try {
        reader.Enter("PIXOM");
        const pugi::xml_node root = reader.Child(*pixomDoc, "PIXOM");
        const std::string version =
            std::string(reader.Text(root, "versionMajor")) + "." + reader.Text(root, "versionMinor");
        const std::optional<FormatVersion> parsed = FormatVersion::Parse(version);
        if (!parsed) reader.Fail("The version " + version + " is no version");
        // Set before anything else is read, so a bad version leaves the whole record untouched.
        pixom.pixomVersion = *parsed;
        if (readCamera) ReadCamera(reader, root, pixom);
        if (const pugi::xml_attribute name = root.attribute("name")) pixom.name = name.value();
        ReadBricks(reader, root, pixom);
        if (readGroups) ReadGroups(reader, root, pixom);
        return true;
    } catch (const ReadFault& fault) {
        Log::Warning(std::string(fault.what()) + "\t" + fault.where);
    } catch (const std::exception& error) {
        // For exceptions that carry no path, such as a failed allocation; the root stands in for
        // the place.
        Log::Warning(std::string(error.what()) + "\tPIXOM");
    }
    return false;
}

std::optional<Mat4> PixomReader::BoneMatrix(const std::vector<float>& t) {
    if (t.size() < 12) return std::nullopt;
    return BoneMatrixOf(t.data());
}

Vec3 PixomReader::GetPosition(const Mat4& m) {
    // Negating x crosses from the file's mirrored frame: a row 3 of (1, 2, 3) gives (-1, 2, 3).
    return {-m[3][0], m[3][1], m[3][2]};
}

Quat PixomReader::GetRotation(const Mat4& a) {
    // The trace is 4w² - 1 for a rotation matrix. Above 0, w is more than one half and fit to
    // divide by; otherwise the largest diagonal element picks x, y or z as the divisor, which is
    // then at least one half in size. This keeps the root away from 0. The signs in each case
    // include the mirroring in x.
    const float trace = a[0][0] + a[1][1] + a[2][2];
    float x, y, z, w;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1);
        // Here s is 2w and h is 1 / (4w). The identity has trace 3, so s = 2, h = 0.25 and w =
        // 0.25 / 0.25 = 1.
        const float h = 0.5f / s;
        x = -h * (a[2][1] - a[1][2]);
        y = h * (a[0][2] - a[2][0]);
        z = h * (a[1][0] - a[0][1]);
        w = 0.25f / h;
    } else if (a[0][0] > a[1][1] && a[0][0] > a[2][2]) {
        // Here s is four times the size of x. A half turn about x, with diagonal (1, -1, -1), has
        // trace -1 and s = 4, which gives x = -1 and w = 0. This case and the two below may yield
        // the negative of the quaternion that the first formula would give; both stand for the
        // same rotation.
        const float s = 2 * std::sqrt(1 + a[0][0] - a[1][1] - a[2][2]);
        x = -0.25f * s;
        y = (a[0][1] + a[1][0]) / s;
        z = (a[0][2] + a[2][0]) / s;
        w = (a[2][1] - a[1][2]) / s;
    } else if (a[1][1] > a[2][2]) {
        const float s = 2 * std::sqrt(1 + a[1][1] - a[0][0] - a[2][2]);
        x = -(a[0][1] + a[1][0]) / s;
        y = 0.25f * s;
        z = (a[1][2] + a[2][1]) / s;
        w = (a[0][2] - a[2][0]) / s;
    } else {
        const float s = 2 * std::sqrt(1 + a[2][2] - a[0][0] - a[1][1]);
        x = -(a[0][2] + a[2][0]) / s;
        y = (a[1][2] + a[2][1]) / s;
        z = 0.25f * s;
        w = (a[1][0] - a[0][1]) / s;
    }
    return Quat(w, x, y, z);
}

void PixomReader::ReadGroupTreeRecursively(Pixom::BrickGroup& masterParent, Pixom::BrickGroup& parent,
                                           const pugi::xml_node& parentNode) {
    // The top group is level 1, so `MAX_GROUP_DEPTH` levels pass and the next one throws.
    ReadGroupTree(masterParent, parent, parentNode, 1);
}

void PixomReader::ReadGroupTree(Pixom::BrickGroup& masterParent, Pixom::BrickGroup& parent,
                                const pugi::xml_node& parentNode, int depth) {
    // Checked before the node is read; it also bounds how deep the calls can nest on the stack.
    if (depth > MAX_GROUP_DEPTH) {
        throw FormatException("Groups are nested deeper than " + std::to_string(MAX_GROUP_DEPTH) + " levels");
    }
    const pugi::xml_attribute refs = parentNode.attribute("partRefs");
    if (!refs) throw FormatException("The attribute \"partRefs\" is missing");
    // For the master this must come before any child is read, as the children append to the same
    // list.
    parent.partRefs.clear();
    if (!Detail::ForEachListEntry<int>(refs.value(), [&](int value) { parent.partRefs.push_back(value); })) {
        throw FormatException("The attribute \"partRefs\" is no list of 32-bit integers");
    }
    // Skipped for the master, whose ids are already there; inserting a vector's own range into
    // itself is not allowed either. A group with ids 1 and 2, a child 3 that holds a 4, and a
    // second child 5 ends with 1, 2, 3, 4, 5, while child 3 keeps just its 3. Repeated ids are
    // kept.
    if (&parent != &masterParent) {
        masterParent.partRefs.insert(masterParent.partRefs.end(), parent.partRefs.begin(), parent.partRefs.end());
    }
    const size_t count = CountChildren<"Group">(parentNode);
    if (count == 0) return;
    auto& children = parent.children.emplace(count);
    int index = 0;
    for (auto node = parentNode.child("Group"); node; node = node.next_sibling("Group")) {
        // Each child has its own heap block, so the `parent` pointers of the groups below it stay
        // valid while the tree is owned.
        auto& child = *(children[index++] = std::make_unique<Pixom::BrickGroup>());
        child.parent = &parent;
        ReadGroupTree(masterParent, child, node, depth + 1);
    }
}

}  // namespace KIVO::PIXOM
