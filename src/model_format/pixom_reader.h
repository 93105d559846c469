#pragma once

#include "model_format/pixom.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace KIVO::PIXOM {

/// Fills `Pixom` records from parsed model files. It never opens files.
class PixomReader {
public:
    /// Groups nested deeper than this fail the read.
    static constexpr int MAX_GROUP_DEPTH = 64;

    /// Fills `pixom` in place. True when the whole model was read. A null document gives false and logs nothing;
    /// any other fault logs one warning (what is wrong, a tab, and where in the file) and leaves in `pixom` what had
    /// been read before it.
    static bool ReadPixom(const pugi::xml_document* pixomDoc, Pixom& pixom, bool readGroups, bool readCamera);

    /// `m` is indexed [row][column] as the twelve numbers of a bone transformation fill its rows: rows 0 to 2 the
    /// rotation, row 3 the position, in the file's frame, which is the engine's mirrored in x.
    static Vec3 GetPosition(const Mat4& m);
    /// Not normalised.
    static Quat GetRotation(const Mat4& a);
    /// The 4x4 matrix of the first twelve numbers of a bone transformation; null without twelve.
    static std::optional<Mat4> BoneMatrix(const std::vector<float>& transformation);

    /// Fills `parent` from `parentNode` and the groups within it, adding their part references to `masterParent`.
    /// Throws `FormatException` for a missing or bad "partRefs" and for groups nested too deeply.
    static void ReadGroupTreeRecursively(Pixom::BrickGroup& masterParent, Pixom::BrickGroup& parent,
                                         const pugi::xml_node& parentNode);

private:
    static void ReadGroupTree(Pixom::BrickGroup& masterParent, Pixom::BrickGroup& parent,
                              const pugi::xml_node& parentNode, int depth);
};

}  // namespace KIVO::PIXOM
