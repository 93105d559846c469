/*
 * Builds small model files as text, runs them through PixomReader::ReadPixom and checks the
 * resulting Pixom, the success flag and the logged warnings. The text helpers nest: a bone text
 * goes into a brick text, which goes into a model text. Read then parses the XML, captures the log
 * and hands back all three outcomes together. The tests cover complete files, optional pieces,
 * faults that end the reading with a single warning, and what remains in the Pixom after such a
 * fault.
 */
#include "model_format/pixom_reader.h"

#include <pugixml.hpp>

#include "support/engine/engine_test.h"

namespace KIVO::PIXOM {
namespace {

using testing::ElementsAre;

/// A model file around `body`, which holds what follows the bricks.
std::string ModelText(const std::string& bricks, const std::string& rest = "",
                      const std::string& root = R"(versionMajor="5" versionMinor="0")") {
    // The pieces are joined as they are, with no escaping, so callers must pass well-formed XML.
    // `root` replaces the version attributes too, so a test that sets a name has to repeat them.
    return "<?xml version=\"1.0\"?>\n<PIXOM " + root + ">\n<Bricks>\n" + bricks + "</Bricks>\n" + rest + "</PIXOM>\n";
}

// The fixed numbers here are what tests expect later: part 7, design 101 and material 5.
// `partAttributes` lands inside the opening Part tag, which lets a test add a decoration list,
// good or bad.
std::string BrickText(const std::string& partAttributes, const std::string& bones) {
    return R"(<Brick refID="0" designID="101"><Part refID="7" designID="101" materials="5" )" + partAttributes + ">" +
           bones + "</Part></Brick>\n";
}

std::string BoneText(const std::string& transformation) {
    return R"(<Bone refID="3" transformation=")" + transformation + R"("/>)";
}

/// A whole model file around a piece of one.
std::string Whole(const std::string& piece) {
    // The blank after "<Brick" matters: without it a piece that starts with "<Bricks>" would be
    // taken for a single brick and wrapped twice. Pieces matching none of the prefixes, such as a
    // complete PIXOM or MODEL element, are returned unchanged.
    if (piece.starts_with("<Brick ")) return ModelText(piece);
    if (piece.starts_with("<Bricks>")) return R"(<PIXOM versionMajor="5" versionMinor="0">)" + piece + "</PIXOM>";
    // "<GroupSystems" has no closing bracket so that the empty element "<GroupSystems/>" matches
    // as well.
    if (piece.starts_with("<Cameras>") || piece.starts_with("<GroupSystems")) return ModelText("", piece);
    return piece;
}

// Nine numbers of an identity matrix, then the position. The reader negates x, so the bone is
// expected at (-2, 3, 4).
const std::string IDENTITY_AT_2_3_4 = "1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 4";

struct ReadResult {
    bool ok = false;
    Pixom pixom;
    std::vector<std::string> warnings;
};

// The capture is set up before the reading so that it sees the warnings. The XML document dies
// when this returns, so tests look at the Pixom after its source is gone.
ReadResult Read(const std::string& text, bool readGroups = true, bool readCamera = true) {
    LogCapture log;
    pugi::xml_document document;
    // Malformed XML fails the test here, but the reading still goes on with whatever pugixml kept.
    EXPECT_TRUE(document.load_string(text.c_str())) << text;
    ReadResult result;
    result.ok = PixomReader::ReadPixom(&document, result.pixom, readGroups, readCamera);
    result.warnings = log.Texts(LogLevel::Warning);
    return result;
}

// `at` checks the indices but not the pointers, so call this only when the first brick and its
// first part were read. The reference points into `pixom`, which must outlive it.
const Pixom::Brick::Part& FirstPart(const Pixom& pixom) {
    return *pixom.bricks.at(0)->parts.at(0);
}

TEST(PixomReader, ReadsTheVersionNameCameraBricksPartsAndBones) {
    const ReadResult read =
        Read(ModelText(BrickText(R"(decoration="0, 0, 12")", BoneText(IDENTITY_AT_2_3_4)),
                       R"(<Cameras><Camera fieldOfView="60" distance="2.5" transformation="1,2,3,4,5"/></Cameras>)",
                       R"(versionMajor="5" versionMinor="0" name="Lighthouse")"));
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(read.pixom.pixomVersion, (FormatVersion{5, 0}));
    EXPECT_EQ(read.pixom.name, "Lighthouse");
    // ASSERT stops the test before the lines below dereference an unset camera.
    ASSERT_TRUE(read.pixom.camera);
    EXPECT_EQ(read.pixom.camera->fov, 60);
    EXPECT_EQ(read.pixom.camera->distance, 2.5f);
    // Five numbers are enough here: a camera's list is kept as it stands, while a bone needs at
    // least twelve.
    EXPECT_THAT(read.pixom.camera->transformation, ElementsAre(1, 2, 3, 4, 5));
    const Pixom::Brick& brick = *read.pixom.bricks.at(0);
    EXPECT_EQ(brick.designId, "101");
    const Pixom::Brick::Part& part = FirstPart(read.pixom);
    EXPECT_EQ(part.refId, 7);
    EXPECT_THAT(part.materials, ElementsAre(5));
    EXPECT_THAT(*part.decorations, ElementsAre(0, 0, 12));
    ASSERT_EQ(part.bones.size(), 1u);
    EXPECT_EQ(part.bones[0]->refId, 3);
    EXPECT_EQ(part.bones[0]->position, Vec3(-2, 3, 4));
    // The identity quaternion, with w first.
    EXPECT_EQ(part.bones[0]->rotation, Quat(1, 0, 0, 0));
}

// A second bone replaces the first in slot 0. Without bones the list still has one slot, which
// holds null, so users of bones[0] must check it.
TEST(PixomReader, KeepsTheLastBoneAndOneEmptySlotWithoutBones) {
    const ReadResult two =
        Read(ModelText(BrickText("", BoneText(IDENTITY_AT_2_3_4) + BoneText("1,0,0,0,1,0,0,0,1,9,9,9"))));
    ASSERT_TRUE(two.ok);
    EXPECT_EQ(FirstPart(two.pixom).bones[0]->position, Vec3(-9, 9, 9));
    const ReadResult none = Read(ModelText(BrickText("", "")));
    ASSERT_TRUE(none.ok);
    ASSERT_EQ(FirstPart(none.pixom).bones.size(), 1u);
    EXPECT_FALSE(FirstPart(none.pixom).bones[0]);
    // A missing attribute leaves the value unset, which differs from an empty list or name.
    EXPECT_FALSE(FirstPart(none.pixom).decorations);
    EXPECT_FALSE(none.pixom.name);
}

// Extra numbers are ignored only if they parse; too few make the reading fail, as the table of
// faults shows.
TEST(PixomReader, UsesTheFirstTwelveNumbersOfABone) {
    const ReadResult read = Read(ModelText(BrickText("", BoneText(IDENTITY_AT_2_3_4 + ", 7, 8, 9"))));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(FirstPart(read.pixom).bones[0]->position, Vec3(-2, 3, 4));
}

// This camera has no distance, which would be a fault if it were read. Success therefore shows
// that the element was not examined.
TEST(PixomReader, LeavesTheCameraUnreadUnlessAsked) {
    const ReadResult read = Read(ModelText("", R"(<Cameras><Camera fieldOfView="60"/></Cameras>)"), true, false);
    EXPECT_TRUE(read.ok);
    EXPECT_FALSE(read.pixom.camera);
}

// A warning holds the description, a tab and then the path of the element, with indices from zero.
// In the "decimal comma" row the bad entry "5;5" is the thirteenth, so the whole list is checked
// even though a bone uses twelve numbers.
TEST(PixomReader, FailsWithOneWarningThatSaysWhatAndWhere) {
    const struct {
        const char* fault;
        std::string text;
        const char* where;
    } cases[] = {
        {"other root", "<MODEL versionMajor=\"5\" versionMinor=\"0\"><Bricks/></MODEL>", "PIXOM"},
        {"empty minor version", ModelText("", "", R"(versionMajor="5" versionMinor="")"), "PIXOM"},
        {"negative version", ModelText("", "", R"(versionMajor="-5" versionMinor="0")"), "PIXOM"},
        {"no major version", ModelText("", "", R"(versionMinor="0")"), "PIXOM"},
        {"no bricks", R"(<PIXOM versionMajor="5" versionMinor="0"/>)", "PIXOM/Bricks"},
        {"brick without refID", "<Bricks><Brick designID=\"1\"/></Bricks>", "Brick[0]"},
        {"two commas in a row", BrickText(R"(decoration="0,,12")", ""), "Part[0]"},
        {"trailing comma", BrickText(R"(decoration="12,")", ""), "Part[0]"},
        {"integer past 32 bits", BrickText(R"(decoration="2147483648")", ""), "Part[0]"},
        {"decimal comma", BrickText("", BoneText("1,0,0,0,1,0,0,0,1,2,3,4,5;5")), "Bone[0]"},
        {"eleven numbers", BrickText("", BoneText("1,0,0,0,1,0,0,0,1,2,3")), "Bone[0]"},
        {"number out of float range", BrickText("", BoneText("1e39,0,0,0,1,0,0,0,1,2,3,4")), "Bone[0]"},
        {"not a number", BrickText("", BoneText("nan,0,0,0,1,0,0,0,1,2,3,4")), "Bone[0]"},
        {"camera without distance", R"(<Cameras><Camera fieldOfView="60" transformation="1"/></Cameras>)",
         "Cameras/Camera"},
        {"group systems without a system", "<GroupSystems/>", "GroupSystems"},
        {"group without references", "<GroupSystems><GroupSystem><Group/></GroupSystem></GroupSystems>", "Group[0]"},
    };
    for (const auto& c : cases) {
        const ReadResult read = Read(Whole(c.text));
        EXPECT_FALSE(read.ok) << c.fault;
        // ASSERT, since warnings[0] below needs an element.
        ASSERT_EQ(read.warnings.size(), 1u) << c.fault;
        const std::string& warning = read.warnings[0];
        EXPECT_NE(warning.find('\t'), std::string::npos) << c.fault;
        // The search starts at the tab, so an element name in the description can't pass for the
        // path.
        EXPECT_NE(warning.find(c.where, warning.find('\t')), std::string::npos) << c.fault << ": " << warning;
    }
}

// The second of three bricks has a bone of two numbers. The list already has its full size by
// then: slot 1 holds the brick that failed and slot 2 is still null, so whoever uses a Pixom after
// a failure must expect null entries.
TEST(PixomReader, KeepsWhatWasReadBeforeAFault) {
    const std::string bricks =
        BrickText("", BoneText(IDENTITY_AT_2_3_4)) + BrickText("", BoneText("1,2")) + BrickText("", "");
    // Version 5.1 differs from the helper's usual 5.0, so the value must come from this file.
    const ReadResult read = Read(ModelText(bricks, "", R"(versionMajor="5" versionMinor="1" name="Rocket")"));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.pixom.pixomVersion, (FormatVersion{5, 1}));
    EXPECT_EQ(read.pixom.name, "Rocket");
    ASSERT_EQ(read.pixom.bricks.size(), 3u);
    EXPECT_TRUE(read.pixom.bricks[0]);
    ASSERT_TRUE(read.pixom.bricks[1]);
    EXPECT_FALSE(read.pixom.bricks[2]);
}

TEST(PixomReader, GivesFalseWithoutAWarningForNoDocument) {
    LogCapture log;
    Pixom pixom;
    EXPECT_FALSE(PixomReader::ReadPixom(nullptr, pixom, true, true));
    EXPECT_TRUE(log.Lines().empty());
}

// A top group gathers its own references and those of all its descendants in document order, here
// 1, 2, then 3, 4, 5. Nested groups keep only their own: `a` has 3 but not the 4 of its child.
// Repeated references, as in "6, 6", are kept.
TEST(PixomReader, CollectsNestedGroupReferencesInTheTopGroup) {
    const ReadResult read = Read(ModelText("", R"(<GroupSystems><GroupSystem>
        <Group partRefs="1,2"><Group partRefs="3"><Group partRefs="4"/></Group><Group partRefs="5"/></Group>
        <Group partRefs="6, 6"/>
        </GroupSystem></GroupSystems>)"));
    ASSERT_TRUE(read.ok);
    const auto& groups = *read.pixom.groups;
    ASSERT_EQ(groups.size(), 2u);
    const Pixom::BrickGroup& top = *groups[0];
    EXPECT_THAT(top.partRefs, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(top.parent, nullptr);
    ASSERT_EQ(top.children->size(), 2u);
    // References and not copies, because the parent checks below compare addresses.
    const Pixom::BrickGroup& a = *(*top.children)[0];
    EXPECT_THAT(a.partRefs, ElementsAre(3));
    EXPECT_EQ(a.parent, &top);
    const Pixom::BrickGroup& b = *(*a.children)[0];
    EXPECT_THAT(b.partRefs, ElementsAre(4));
    EXPECT_EQ(b.parent, &a);
    // A group without nested groups has its children unset, not set to an empty list.
    EXPECT_FALSE(b.children);
    const Pixom::BrickGroup& c = *(*top.children)[1];
    EXPECT_THAT(c.partRefs, ElementsAre(5));
    EXPECT_EQ(c.parent, &top);
    EXPECT_THAT(groups[1]->partRefs, ElementsAre(6, 6));
}

// A GroupSystem with no groups is valid and leaves the value unset, whereas GroupSystems without
// any GroupSystem is a fault.
TEST(PixomReader, LeavesGroupsUnsetForAnEmptySystemOrWhenNotAsked) {
    const std::string groups = "<GroupSystems><GroupSystem><Group partRefs=\"1\"/></GroupSystem></GroupSystems>";
    EXPECT_FALSE(Read(ModelText("", groups), false).pixom.groups);
    const ReadResult empty = Read(ModelText("", "<GroupSystems><GroupSystem/></GroupSystems>"));
    EXPECT_TRUE(empty.ok);
    EXPECT_FALSE(empty.pixom.groups);
}

// A reader that recursed once per level without a limit could use up the stack at 100000 levels.
// It has to stop at its own limit and report one warning like any other fault.
TEST(PixomReader, FailsOnGroupsNestedTooDeeplyInPlaceOfOverflowingTheStack) {
    const int depth = 100000;
    std::string nested;
    for (int i = 0; i < depth; ++i) nested += "<Group partRefs=\"1\">";
    for (int i = 0; i < depth; ++i) nested += "</Group>";
    const ReadResult read =
        Read(ModelText("", "<GroupSystems><GroupSystem>" + nested + "</GroupSystem></GroupSystems>"));
    EXPECT_FALSE(read.ok);
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_THAT(read.warnings[0], testing::HasSubstr("nested deeper"));

    std::string allowed;
    // Exactly MAX_GROUP_DEPTH levels must still pass, so the limit is inclusive. With one
    // reference per level, the top group ends up with that many.
    for (int i = 0; i < PixomReader::MAX_GROUP_DEPTH; ++i) allowed += "<Group partRefs=\"" + std::to_string(i) + "\">";
    for (int i = 0; i < PixomReader::MAX_GROUP_DEPTH; ++i) allowed += "</Group>";
    const ReadResult deep =
        Read(ModelText("", "<GroupSystems><GroupSystem>" + allowed + "</GroupSystem></GroupSystems>"));
    ASSERT_TRUE(deep.ok);
    EXPECT_EQ((*deep.pixom.groups)[0]->partRefs.size(), static_cast<size_t>(PixomReader::MAX_GROUP_DEPTH));
}

TEST(PixomReader, NeverExpandsEntitiesOfADocumentTypeDefinition) {
    // An entity of an inner or outer DTD stays the text it is; the outer one is never fetched.
    const std::string text = R"(<?xml version="1.0"?>
<!DOCTYPE PIXOM [<!ENTITY big "1,1,1,1,1,1,1,1"> <!ENTITY outside SYSTEM "file:///etc/passwd">]>
<PIXOM versionMajor="5" versionMinor="0" name="&outside;"><Bricks>)" +
                             BrickText(R"(decoration="&big;")", "") + "</Bricks></PIXOM>";
    // Had `big` been expanded, the decoration would be eight valid integers and the reading would
    // succeed. It fails because the literal "&big;" is not a number.
    const ReadResult read = Read(text);
    EXPECT_FALSE(read.ok);
    // The name was stored before the bad decoration was met, so it can be checked although the
    // reading failed.
    EXPECT_EQ(read.pixom.name, "&outside;");
}

}  // namespace
}  // namespace KIVO::PIXOM
