#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/errors.h"
#include "base/strings.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "model_format/format_version.h"
#include "model_format/xml_writer.h"

namespace KIVO {
class Camera;
class DrawList;
struct Material;
class Texture;
}  // namespace KIVO

namespace KIVO::PIXOM {

/// For `ParseEnum` and `TryParseEnum`: specialise with `static constexpr std::array members` of (name, value) pairs,
/// one of them valued 0, the default.
template <class T>
struct EnumMembers;

/// Small operations for code that reads, writes and shows brick models. Main thread only, unless it says otherwise.
/// Number texts use "." as the decimal point and never depend on the process locale.
class Utilities {
public:
    // Number lists and texts (utilities_numbers.cpp) ------------------------------------------------------------

    /// Split at every ","; each entry a decimal 32-bit integer, white space around it allowed. Throws
    /// `FormatException` for any entry that is no such number, an empty one included.
    static std::vector<int> StringToIntArray(std::string_view str);
    /// The same with finite 32-bit floats.
    static std::vector<float> StringToFloatArray(std::string_view str);

    /// Seven significant digits, then at most ten decimals, without trailing zeros: 1/3 gives 0.3333333, 2 gives 2.
    static std::string TruncateDecimalFloat(float f);
    /// Without trailing "0" characters, and then without a final "."; a text of zeros only stays as it is.
    static std::string TruncateDecimalString(std::string_view s);
    /// Seven significant digits, then exactly five decimals: 1.5 gives 1.50000.
    static std::string FiveDecimalText(float value);
    /// At most seven significant digits, trailing zeros dropped; an exponent such as 1E+07 outside 1E-04 to 1E+06.
    static std::string GeneralText(float value);

    // Writing model files (utilities_writer.cpp) -----------------------------------------------------------------

    /// The rotation matrix of `q`, not normalised first, for row vectors: indexed [row][column].
    static Mat4 RotationQuarternion(const Quat& q);
    /// Into `memoryStream` when given, else into `sb`; nothing with neither, or when the stream cannot be written.
    static std::unique_ptr<XmlWriter> CreateXmlWriter(MemoryStream* memoryStream, std::string* sb);
    /// On the open root element, before any child: the format version 5.0 and the `Meta` element naming the
    /// application and its `version`.
    static void WritePixomMeta(XmlWriter& xmlWriter, const FormatVersion& version);
    /// To "Resources/" + `fileName` + ".xml" in the application's data folder. `fileName` must be a plain file
    /// name; throws `ArgumentException` otherwise and `IOException` when the file cannot be written.
    static void WriteXmlToFile(const MemoryStream& ms, const std::string& fileName);
    /// Replaces the file at `path` with all the stream's bytes, atomically: a failed write leaves the old file.
    /// Throws `IOException`.
    static void WriteMemoryStreamToFile(const MemoryStream& ms, const std::filesystem::path& path);

    // Bounds and cameras (utilities_bounds.cpp) ------------------------------------------------------------------

    /// The corners from min to max, z changing fastest and x slowest.
    static std::array<Vec3, 8> GetBoundsCorners(const Bounds& bounds);
    /// Of every mesh renderer on `go` and below it, inactive ones included. Throws `ArgumentException` without one.
    static Bounds GetAABounds(const SceneObject& go);
    /// Throws `ArgumentException` for an empty list.
    static Bounds GetCombinedBounds(const std::vector<SceneObject*>& objs);
    /// The bounds in the object's pose; `offset` becomes the object's position less the centre of its unrotated
    /// bounds.
    static Bounds GetObjectBoundsWithOffset(SceneObject& go, Vec3& offset);
    /// The distance at which `camera` frames `bounds`, seen from the two angles (degrees) of `CalculatePosition`.
    /// The camera is moved for the measurement and put back.
    static float GetBoundsDistance(const Bounds& bounds, Camera& camera, float targetXY, float targetXZ);
    /// A point on the sphere around `center`: `angleXY` degrees of elevation, `angleXZ` degrees around the vertical
    /// from +z towards +x.
    static Vec3 CalculatePosition(float angleXY, float angleXZ, float zoomDistance, Vec3 center);
    static float ComputeOrthoCameraBoundsDistance(const Bounds& groupBounds, const Camera& cam);
    /// Whether all corners of `b`, its size first multiplied by `scale`, lie inside the camera's view.
    static bool AreBoundsWithinFrustrum(const Bounds& b, const Camera& cam, float scale);
    static bool ApproxVectorsMagnitudePercent(Vec3 vectorOne, Vec3 vectorTwo, float dif);
    static bool ApproxVectors(Vec3 vectorOne, Vec3 vectorTwo, float dotThreshhold, float displacementThreshold);
    /// The product of the local scales of `t` and all its ancestors.
    static Vec3 GlobalScale(const Transform& t);

    // Screen rectangles (utilities_bounds.cpp); the screen is the host's --------------------------------------------

    /// A pointer position as a position from the top left of the screen.
    static Vec2 InputToScreen(Vec3 input);
    /// A rectangle in fractions of the screen, in pixels.
    static Rect RelScreenRect(const Rect& rect);
    /// The fractional rectangle `r2` placed inside `r1`.
    static Rect RelAddTwoRects(const Rect& r1, const Rect& r2);

    // Scene objects (utilities_scene.cpp) --------------------------------------------------------------------------

    /// Destroys, at the end of the frame, every component but mesh filters and renderers on `go` and below it, or
    /// on a copy of it when `clone` is set. Returns the object worked on.
    static SceneObject& ClearNonEssentialComponents(SceneObject& go, bool clone);
    /// Enables or disables the mesh renderers of the active part of the tree, but those on objects whose names
    /// begin with "Decoration".
    static void RendererState(const SceneObject& go, bool state);
    /// Shrinks the meshes of the active part of the tree about the centre of their bounds, so that the bounds lose
    /// `constantScale` along each axis. An axis along which the bounds have no extent is left as it is. Throws
    /// `ArgumentException` without an active mesh renderer.
    static void Rescale(SceneObject& go, float constantScale);
    /// Takes the seven characters of the copy suffix off a name that does not end in a digit. Null is ignored.
    static void SanitizeName(SceneObject* obj);
    static void SetLayer(SceneObject& go, int layer);

    template <class T>
    static T* FindRecursivelyUpward(const Transform& transform) {
        for (const Transform* at = &transform; at; at = at->Parent()) {
            if (T* found = at->Object().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// The packaged resource at `prefix` + `path`, or a new copy of it. Null when there is none, unless a copy is
    /// asked for: then that throws `ArgumentException`.
    template <class T>
    static std::shared_ptr<T> LoadObjectFromResources(const std::string& path, bool copy, const std::string& prefix) {
        std::shared_ptr<T> loaded = Resources().Load<T>(prefix + path);
        if (!copy) return loaded;
        if (!loaded) throw ArgumentException("There is no resource " + prefix + path);
        return std::make_shared<T>(*loaded);
    }

    // Textures (utilities_textures.cpp) ----------------------------------------------------------------------------

    /// One of the named one-pixel textures. Throws `std::out_of_range` for another name.
    static std::shared_ptr<Texture> GetDummyTexture(const std::string& color);
    /// Replaces the colour textures with one for each entry of `map`.
    static void PopulateColorTex(const std::map<int, Color>& map);
    /// Null when `id` has none; throws `std::logic_error` before `PopulateColorTex`.
    static std::shared_ptr<Texture> GetTextureForColorId(int id);
    /// An opaque texture of that colour, its alpha dropped.
    static std::shared_ptr<Texture> CreateTextureForColor(Color c, int sizeX, int sizeY);
    /// `t1` drawn through `blitMat` (with `t1` as its texture) into a new texture of its size, on the GPU. It draws a
    /// whole frame now, with the other cameras as they are; its own camera and target are gone when it returns.
    /// Throws `std::logic_error` without a renderer.
    static std::shared_ptr<Texture> BlitTextures(const std::shared_ptr<Texture>& t1, const Material& blitMat);
    /// `src` cut down to the box of its pixels with alpha above 0; `src` itself when there are none.
    static std::shared_ptr<Texture> TrimImage(const std::shared_ptr<Texture>& src);
    /// One-pixel strips around `r` (pixels of the draw list) in the named textures: four with `mode` 0, six from
    /// 1, eight from 2.
    static void DrawRectOutline(DrawList& list, const Rect& r, int mode, const std::string& innerOutline,
                                const std::string& outterOutline);

    // Texts and values (utilities_text.cpp) ------------------------------------------------------------------------

    /// Throws `ArgumentException` for a text shorter than two characters.
    static std::string SubstringNoQuotes(std::string_view s);
    /// Throws `FormatException` for too few entries or one that is no number.
    static Vec2 ReadVector2(std::string_view s);
    static Vec3 ReadVector3(std::string_view s);
    static std::string WriteVector2(Vec2 v);
    static std::string Vector3ToString(Vec3 v, bool truncate);
    /// (0, 0, 0) unless `a` has exactly three entries.
    static Vec3 FloatArrayToVector3(const std::vector<float>& a);
    static std::string FloatArrayToString(const std::vector<float>& array);
    /// True only for "true" in any letter case.
    static bool ConvertStringToBool(std::string_view s);
    static bool CompareVersions(const FormatVersion& one, const FormatVersion& two) { return one == two; }
    /// The engine's time, in seconds, plus a random number from x to y, both included.
    static double RandomTimeFromVector2(Vec2 randomValues);
    /// A random number from `min` to `max`, both included. Safe on any thread.
    static float RandomRange(float min, float max);

    /// An element picked by rounding a random number from 0 to count - 1 to the nearest index, halves to even: the
    /// first and last are picked half as often as the others. Throws `ArgumentException` for an empty list.
    template <class T>
    static const T& RandomFromList(const std::vector<T>& collection) {
        if (collection.empty()) throw ArgumentException("The list is empty");
        const float r = RandomRange(0, static_cast<float>(collection.size() - 1));
        return collection[static_cast<size_t>(RoundHalfToEven(r))];
    }

    /// The member named `value`, letter case ignored. Throws `ArgumentException` when none is.
    template <class T>
    static T ParseEnum(std::string_view value) {
        for (const auto& [name, member] : EnumMembers<T>::members) {
            if (EqualsIgnoreCase(name, value)) return member;
        }
        throw ArgumentException("No member is named " + std::string(value));
    }

    /// The member named exactly `valueToParse`, case included; else the default member.
    template <class T>
    static T TryParseEnum(std::string_view valueToParse) {
        for (const auto& [name, member] : EnumMembers<T>::members) {
            if (name == valueToParse) return ParseEnum<T>(valueToParse);
        }
        return T{};
    }

    template <class T>
    static T HashSetFirstElement(const std::unordered_set<T>& hashSet) {
        return hashSet.empty() ? T{} : *hashSet.begin();
    }

private:
    static float RoundHalfToEven(float value);
};

}  // namespace KIVO::PIXOM
