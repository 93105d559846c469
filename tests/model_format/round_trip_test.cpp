/*
 * Builds bricks in a scene, writes them as a model file and checks that nothing is lost on the
 * way. AddBrick makes the objects, Write turns them into XML in a memory stream, and the tests
 * then either read that stream back through pugixml and PixomReader or store it on disk and look
 * at the file. The later tests cover the file and writer helpers themselves: a failed write must
 * leave the old file alone, the stream's position must not matter, and an unusable output yields
 * no writer.
 */
#include <csignal>
#include <cstdlib>
#include <random>

#include <pugixml.hpp>
#include <sys/resource.h>

#include "base/files.h"
#include "engine/render/mesh_renderer.h"
#include "model_format/item_brick.h"
#include "model_format/item_part.h"
#include "model_format/pixom_reader.h"
#include "model_format/utilities.h"
#include "support/engine/engine_test.h"

namespace KIVO::PIXOM {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Keeps one root object under which AddBrick places its bricks, so that the tests can compare what
// was read with the live transforms.
class ModelRoundTrip : public Testing::EngineTest {
protected:
    /// A brick of one part at `position`, turned by `rotation`, with two surfaces of material 21 and one of 4, and
    /// decorations 0 and 12.
    ItemBrick& AddBrick(int index, Vec3 position, Quat rotation) {
        SceneObject& brickObject = model.CreateChild("Brick" + std::to_string(index));
        ItemBrick& brick = brickObject.AddComponent<ItemBrick>();
        // The design numbers cycle through 101, 102 and 103, so brick 4 gets 102.
        brick.SetDesignId(101 + index % 3);
        SceneObject& partObject = brickObject.CreateChild("Part");
        partObject.GetTransform().SetPosition(position);
        partObject.GetTransform().SetRotation(rotation);
        // The texts expected later follow from these names. "21shiny" counts as 21, and the second
        // surface repeats that material and is written as 0, which gives "21,0,4".
        for (const auto& [name, material] :
             {std::pair{"Material_0", "21shiny"}, {"Material_1", "21"}, {"Material_2", "4"}}) {
            AddMesh(partObject.CreateChild(name), Mesh::Box(Vec3(1)), Named(material));
        }
        // This material has no texture, so the decoration is written as 0.
        AddMesh(partObject.CreateChild("Decoration_0"), Mesh::Quad(Vec2(1)), Named("4"));
        // Named makes a new material on each call, so the texture set here doesn't reach the other
        // decoration. The texture's name, not the material's, gives the 12.
        auto decorated = Named("4");
        decorated->texture = Texture::Create(Image(1, 1));
        decorated->texture->name = "12";
        AddMesh(partObject.CreateChild("Decoration_1"), Mesh::Quad(Vec2(1)), decorated);
        ItemPart& part = partObject.AddComponent<ItemPart>();
        brick.SetParts({&part});
        return brick;
    }

    static std::shared_ptr<Material> Named(const std::string& name) {
        auto material = Material::Glossy();
        material->name = name;
        return material;
    }

    /// The model file of the bricks, as a model tool writes it.
    MemoryStream Write(const std::vector<ItemBrick*>& bricks) {
        MemoryStream stream;
        std::unique_ptr<XmlWriter> writer = Utilities::CreateXmlWriter(&stream, nullptr);
        writer->WriteStartElement("PIXOM");
        writer->WriteAttributeString("name", "Round trip");
        // Has to come after the name and before any child: it adds the version attributes to the
        // PIXOM tag, which must still be open, and then writes the Meta element. {1, 3} is the
        // application's version; the format version 5.0 comes from the helper.
        Utilities::WritePixomMeta(*writer, {1, 3});
        writer->WriteStartElement("Bricks");
        for (size_t i = 0; i < bricks.size(); ++i) {
            const ItemPart& part = *bricks[i]->Parts().front();
            writer->WriteStartElement("Brick");
            writer->WriteAttributeString("refID", std::to_string(i));
            writer->WriteAttributeString("designID", std::to_string(bricks[i]->DesignId()));
            writer->WriteStartElement("Part");
            // Bricks count from 0, parts from 1000 and bones from 2000, so an ID read from the
            // wrong element shows up at once for the few hundred bricks used here.
            writer->WriteAttributeString("refID", std::to_string(1000 + i));
            writer->WriteAttributeString("designID", std::to_string(bricks[i]->DesignId()));
            writer->WriteAttributeString("materials", part.GetMaterialsString());
            writer->WriteAttributeString("decoration", part.GetDecorationsString());
            writer->WriteStartElement("Bone");
            writer->WriteAttributeString("refID", std::to_string(2000 + i));
            writer->WriteAttributeString("transformation", part.GetBoneTransformationString());
            writer->WriteEndElement();
            writer->WriteEndElement();
            writer->WriteEndElement();
        }
        // Only Bone, Part and Brick were ended in the loop. Close ends Bricks and PIXOM, and it
        // must run before the stream is returned or the file would lack its closing tags.
        writer->Close();
        return stream;
    }

    SceneObject& model = SceneObject::Create("Model");
};

/// Which of the four ways `GetRotation` takes for the bone text's matrix.
int BranchOf(const std::string& transformation) {
    const std::vector<float> t = Utilities::StringToFloatArray(transformation);
    if (t[0] + t[4] + t[8] > 0) return 0;
    if (t[0] > t[4] && t[0] > t[8]) return 1;
    return t[4] > t[8] ? 2 : 3;
}

TEST_F(ModelRoundTrip, ReadsBackWhatWasWrittenForRotationsOfEveryKind) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-1, 1);
    std::vector<ItemBrick*> bricks;
    int branches[4] = {};
    for (int i = 0; i < 400; ++i) {
        // The small z offset keeps normalize from dividing by zero should all three draws be 0.
        const Vec3 axis = glm::normalize(Vec3(spread(random), spread(random), spread(random)) + Vec3(0, 0, 1e-3f));
        // Angles from 0 to 360 degrees. The diagonal sums to 1 + 2 cos(angle), which is negative
        // between 120 and 240 degrees, so about a third of the bricks avoid way 0.
        const Quat rotation = AngleAxis(180 + 180 * spread(random), axis);
        const Vec3 position = Vec3(spread(random), spread(random), spread(random)) * 50.0f;
        bricks.push_back(&AddBrick(i, position, rotation));
        ++branches[BranchOf(bricks.back()->Parts().front()->GetBoneTransformationString())];
    }
    // About 133 of 400 bricks share the three rarer ways, some 44 each, so more than 20 is a bound
    // that leaves room for chance. Without it the test could pass with a way never taken.
    EXPECT_THAT(branches, testing::Each(testing::Gt(20)));

    const MemoryStream stream = Write(bricks);
    pugi::xml_document document;
    // The length is passed along, so the bytes need no terminating zero.
    ASSERT_TRUE(document.load_buffer(stream.Bytes().data(), stream.Bytes().size()));
    Pixom pixom;
    ASSERT_TRUE(PixomReader::ReadPixom(&document, pixom, true, true));

    EXPECT_EQ(pixom.pixomVersion, (FormatVersion{5, 0}));
    EXPECT_EQ(pixom.name, "Round trip");
    ASSERT_EQ(pixom.bricks.size(), bricks.size());
    for (size_t i = 0; i < bricks.size(); ++i) {
        const Pixom::Brick& brick = *pixom.bricks[i];
        EXPECT_EQ(brick.refId, static_cast<int>(i));
        EXPECT_EQ(brick.designId, std::to_string(bricks[i]->DesignId()));
        const Pixom::Brick::Part& part = *brick.parts.at(0);
        EXPECT_EQ(part.refId, static_cast<int>(1000 + i));
        EXPECT_THAT(part.materials, ElementsAre(21, 0, 4));
        EXPECT_THAT(*part.decorations, ElementsAre(0, 12));
        const Pixom::Brick::Part::Bone& bone = *part.bones[0];
        EXPECT_EQ(bone.refId, static_cast<int>(2000 + i));
        const Transform& placed = bricks[i]->Parts().front()->GetTransform();
        // The writer negates x and the reader negates it again, so the positions must agree in
        // sign as well. The tolerance covers the digits lost in the text.
        EXPECT_LT(glm::distance(bone.position, placed.Position()), 1e-4f) << i;
        // The same rotation, up to the sign of the quaternion and the text's seven digits.
        EXPECT_NEAR(std::abs(glm::dot(bone.rotation, placed.Rotation())), 1, 1e-5f) << i;
        // The check above multiplies the two quaternions, so a wrong length could hide a wrong
        // angle; this one rules that out.
        EXPECT_NEAR(glm::length(bone.rotation), 1, 1e-5f) << i;
    }
}

TEST_F(ModelRoundTrip, WritesAFileThatXmllintAcceptsWithTheMetaElement) {
    const MemoryStream stream =
        Write({&AddBrick(0, {1, 2, 3}, NO_ROTATION), &AddBrick(1, {1234.5f, 0, -1}, NO_ROTATION)});
    // Takes a bare name: the folder Resources and the ending .xml are added by the helper.
    Utilities::WriteXmlToFile(stream, "Lighthouse");
    const std::filesystem::path file = dataFolder / "Resources" / "Lighthouse.xml";
    const std::string text = ReadFile(file);
    EXPECT_EQ(text, stream.Bytes());
    EXPECT_THAT(text,
                HasSubstr("<?xml version=\"1.0\"?>\n<PIXOM name=\"Round trip\" versionMajor=\"5\" versionMinor=\"0\">\n"
                          "\t<Meta>\n\t\t<Application name=\"Kivo Figmaker\" versionMajor=\"1\" versionMinor=\"3\" />\n"
                          "\t</Meta>\n"));
    // The position (1, 2, 3) is written with x negated.
    EXPECT_THAT(text, HasSubstr("transformation=\"1, 0, 0, 0, 1, 0, 0, 0, 1, -1, 2, 3\""));
    EXPECT_THAT(text, HasSubstr("-1234.5, 0, -1\""));
    EXPECT_THAT(text, HasSubstr("materials=\"21,0,4\" decoration=\"0,12\">"));
    // xmllint exits with 0 for well-formed XML. The test also fails where the tool isn't
    // installed, as the shell then returns another code.
    EXPECT_EQ(std::system(("xmllint --noout " + file.string()).c_str()), 0);
}

TEST_F(ModelRoundTrip, KeepsTheOldFileWhenAWriteFails) {
    const std::filesystem::path file = dataFolder / "model.xml";
    MemoryStream old;
    old.Write("<PIXOM/>");
    Utilities::WriteMemoryStreamToFile(old, file);

    // A file size limit makes the next write fail half way.
    const MemoryStream bigger = Write({&AddBrick(0, {1, 2, 3}, NO_ROTATION)});
    // Kept so that the limit can be put back; it applies to the whole process and would make later
    // writes fail too.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that can become the IOException.
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered, because an unprivileged process can't raise a hard limit
    // again. 16 bytes would hold the old file's 8 but not the new text.
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(Utilities::WriteMemoryStreamToFile(bigger, file), IOException);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);

    EXPECT_EQ(ReadFile(file), "<PIXOM/>");
    // Counts the folder's entries: model.xml alone may be there, so whatever the failed write had
    // begun must be gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataFolder.Path()), {}), 1) << "no partial file stays";
    // The same write succeeds once the limit is lifted, so the failure left nothing in its way.
    Utilities::WriteMemoryStreamToFile(bigger, file);
    EXPECT_EQ(ReadFile(file), bigger.Bytes());
}

TEST_F(ModelRoundTrip, WritesTheWholeStreamWhereverItsPositionStands) {
    MemoryStream stream;
    stream.Write("<PIXOM/>");
    // Writing from the current position would store just "XOM/>".
    stream.Seek(3);
    Utilities::WriteMemoryStreamToFile(stream, dataFolder / "a.xml");
    EXPECT_EQ(ReadFile(dataFolder / "a.xml"), "<PIXOM/>");
    // A name that leads out of the Resources folder is refused.
    EXPECT_THROW(Utilities::WriteXmlToFile(stream, "../outside"), ArgumentException);
}

// With no output at all, or with a closed stream, the result is null and not an exception, so
// callers have to check it.
TEST_F(ModelRoundTrip, MakesAWriterOnlyForAnOutputThatCanBeWritten) {
    EXPECT_EQ(Utilities::CreateXmlWriter(nullptr, nullptr), nullptr);
    MemoryStream closed;
    closed.Close();
    EXPECT_EQ(Utilities::CreateXmlWriter(&closed, nullptr), nullptr);
    std::string text;
    {
        // The writer's destructor ends the open elements, so `text` is complete only after this
        // block; read inside it, the closing PIXOM tag could be missing.
        auto writer = Utilities::CreateXmlWriter(nullptr, &text);
        ASSERT_NE(writer, nullptr);
        writer->WriteStartElement("PIXOM");
        Utilities::WritePixomMeta(*writer, {2, 11});
    }
    EXPECT_EQ(text,
              "<?xml version=\"1.0\"?>\n<PIXOM versionMajor=\"5\" versionMinor=\"0\">\n\t<Meta>\n"
              "\t\t<Application name=\"Kivo Figmaker\" versionMajor=\"2\" versionMinor=\"11\" />\n\t</Meta>\n"
              "</PIXOM>\n");
}

}  // namespace
}  // namespace KIVO::PIXOM
