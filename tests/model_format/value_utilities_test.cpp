/*
 * Checks utilities whose results can be read without a screen: small textures kept by name or
 * colour id, trimming, outline geometry, text conversion and random picks. The texture tests and
 * the time test run on the engine fixture, the text tests without it. Outlines are checked on the
 * vertices of a draw list, which Coverage turns into a grid of counts per pixel.
 */
#include <unordered_set>

#include "engine/frame.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "model_format/utilities.h"
#include "support/engine/engine_test.h"

namespace KIVO::PIXOM {

enum class Shape { None, Block, Wedge };

// This table gives the enum parsers the members' names. It stands outside the unnamed namespace
// because a template can be specialised only in a namespace that encloses it.
template <>
struct EnumMembers<Shape> {
    static constexpr std::array<std::pair<std::string_view, Shape>, 3> members{
        {{"None", Shape::None}, {"Block", Shape::Block}, {"Wedge", Shape::Wedge}}};
};

namespace {

class TextureUtilities : public Testing::EngineTest {};

TEST_F(TextureUtilities, KeepNamedOnePixelTextures) {
    const std::shared_ptr<Texture> blue = Utilities::GetDummyTexture("lobbyMenuBlue");
    ASSERT_EQ(blue->Size(), Vec2(1, 1));
    EXPECT_EQ(blue->Pixels().At(0, 0), (Color32{29, 157, 202, 255}));
    EXPECT_FALSE(blue->Options().mipmaps);
    // An alpha of 0.3 is 76.5 of 255, which a byte cannot hold; 76 and 77 are both half a step
    // away, hence the tolerance.
    EXPECT_NEAR(Color::From(Utilities::GetDummyTexture("transpgreen")->Pixels().At(0, 0)).a, 0.3f, 0.5f / 255);
    EXPECT_EQ(Utilities::GetDummyTexture("gray")->Pixels().At(0, 0), (Color32{128, 128, 128, 255}));
    // Comparing the pointers shows that the second request returns the same texture, not an equal
    // copy.
    EXPECT_EQ(Utilities::GetDummyTexture("lobbyMenuBlue"), blue);
    EXPECT_THROW(Utilities::GetDummyTexture("purple"), std::out_of_range);
}

TEST_F(TextureUtilities, MakeOpaqueTexturesForColours) {
    const auto red = Utilities::CreateTextureForColor({1, 0, 0, 0.5f}, 3, 2);
    EXPECT_EQ(red->Size(), Vec2(3, 2));
    EXPECT_EQ(red->Pixels().At(2, 1), (Color32{255, 0, 0, 255}));

    // This has to come before the first PopulateColorTex: once a table is there, an unknown id
    // gives null instead of throwing.
    EXPECT_THROW(Utilities::GetTextureForColorId(5), std::logic_error);
    Utilities::PopulateColorTex({{5, Color::Hex(0x336699)}, {21, Color::White()}});
    EXPECT_EQ(Utilities::GetTextureForColorId(5)->Pixels().At(0, 0), (Color32{0x33, 0x66, 0x99, 255}));
    EXPECT_EQ(Utilities::GetTextureForColorId(6), nullptr);
    // A second call replaces the table instead of adding to it, so id 5 is gone.
    Utilities::PopulateColorTex({{6, Color::Black()}});
    EXPECT_EQ(Utilities::GetTextureForColorId(5), nullptr);
}

TEST_F(TextureUtilities, TrimPicturesToTheirVisiblePixels) {
    Image picture(4, 4);
    picture.At(1, 1) = {255, 0, 0, 255};
    // Alpha 10 still counts as visible, so the kept box spans columns 1 to 2 and rows 1 to 3, and
    // source pixel (2, 3) lands at (1, 2).
    picture.At(2, 3) = {0, 0, 255, 10};
    const auto source = Texture::Create(picture);
    const auto trimmed = Utilities::TrimImage(source);
    ASSERT_EQ(trimmed->Size(), Vec2(2, 3));
    EXPECT_EQ(trimmed->Pixels().At(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(trimmed->Pixels().At(1, 2), (Color32{0, 0, 255, 10}));
    EXPECT_EQ(trimmed->Pixels().At(1, 0).a, 0);

    const auto clear = Texture::Create(Image(4, 4));
    // With no visible pixel there is no box to cut, and the very same texture comes back.
    EXPECT_EQ(Utilities::TrimImage(clear), clear);
}

/// The pixels that the draw list's rectangles cover, each counted once per rectangle: the rectangles are the
/// outline's strips, which lie on whole pixels.
std::vector<std::vector<int>> Coverage(const DrawList& list, int width, int height) {
    std::vector<std::vector<int>> covered(height, std::vector<int>(width));
    // Six vertices, two triangles, make one rectangle. Adding 5 on the left, instead of
    // subtracting from the unsigned size, keeps an empty list from wrapping round.
    for (size_t quad = 0; quad + 5 < list.Vertices().size(); quad += 6) {
        Vec2 lo(1e9f), hi(-1e9f);
        for (size_t i = quad; i < quad + 6; ++i) {
            lo = glm::min(lo, list.Vertices()[i].position);
            hi = glm::max(hi, list.Vertices()[i].position);
        }
        for (int y = 0; y < height; ++y) {
            // A pixel counts when its centre lies inside: a strip from x 5 to 6 holds the centre
            // 5.5 but neither 4.5 nor 6.5, so it covers column 5 alone.
            for (int x = 0; x < width; ++x)
                covered[y][x] += x + 0.5f > lo.x && x + 0.5f < hi.x && y + 0.5f > lo.y && y + 0.5f < hi.y;
        }
    }
    return covered;
}

TEST_F(TextureUtilities, OutlineRectanglesWithStripsByMode) {
    // Mode 0 draws the four inner strips, mode 1 adds outer ones past the last column and the last
    // row, and modes 2 and 3 have outer strips on all four sides.
    const struct {
        int mode;
        size_t strips;
    } cases[] = {{0, 4}, {1, 6}, {2, 8}, {3, 8}};
    for (const auto& c : cases) {
        DrawList list({20, 20});
        Utilities::DrawRectOutline(list, {5, 5, 6, 4}, c.mode, "red", "shade");
        EXPECT_EQ(list.Vertices().size(), 6 * c.strips) << c.mode;
        // The inner outline covers the rectangle's border pixels only, and the outer one lies outside it.
        const auto covered = Coverage(list, 20, 20);
        for (int y = 5; y < 9; ++y) {
            for (int x = 5; x < 11; ++x) {
                const bool border = x == 5 || x == 10 || y == 5 || y == 8;
                EXPECT_EQ(covered[y][x] > 0, border) << c.mode << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(covered[9][7] > 0, c.mode >= 1);
        EXPECT_EQ(covered[6][11] > 0, c.mode >= 1);
        EXPECT_EQ(covered[4][7] > 0, c.mode >= 2);
        EXPECT_EQ(covered[6][4] > 0, c.mode >= 2);
    }
}

TEST(TextUtilities, ReadAndWriteVectors) {
    EXPECT_EQ(Utilities::ReadVector2("1.5, -2, 9"), Vec2(1.5f, -2));
    EXPECT_EQ(Utilities::ReadVector3(" 1,2 ,3"), Vec3(1, 2, 3));
    for (const char* bad : {"1", "1,x,3", "", "1,,3"})
        EXPECT_THROW(Utilities::ReadVector3(bad), FormatException) << bad;
    EXPECT_EQ(Utilities::WriteVector2({1.5f, -0.25f}), "1.50000,-0.25000");
    EXPECT_EQ(Utilities::Vector3ToString({1, 2.5f, -3}, false), "1.00000,2.50000,-3.00000");
    EXPECT_EQ(Utilities::Vector3ToString({1, 2.5f, -3}, true), "1,2.5,-3");
    EXPECT_EQ(Utilities::FloatArrayToVector3({1, 2}), Vec3(0));
    EXPECT_EQ(Utilities::FloatArrayToVector3({1, 2, 3}), Vec3(1, 2, 3));
    EXPECT_EQ(Utilities::FloatArrayToString({1e7f, 0.00001f, 0.25f, -3}), "1E+07,1E-05,0.25,-3");
    EXPECT_EQ(Utilities::FloatArrayToString({}), "");
    EXPECT_EQ(Utilities::SubstringNoQuotes("\"Rocket\""), "Rocket");
    EXPECT_EQ(Utilities::SubstringNoQuotes("''"), "");
    EXPECT_THROW(Utilities::SubstringNoQuotes("x"), ArgumentException);
}

TEST(TextUtilities, ReadFlagsAndMembersByName) {
    const struct {
        const char* text;
        bool value;
    } flags[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"false", false},
                 {"yes", false}, {"1", false},   {"", false},    {" true", false}};
    for (const auto& c : flags) EXPECT_EQ(Utilities::ConvertStringToBool(c.text), c.value) << c.text;

    EXPECT_EQ(Utilities::ParseEnum<Shape>("wedge"), Shape::Wedge);
    // Unlike ParseEnum, TryParseEnum minds the case, and it answers an unknown name with None
    // where ParseEnum throws.
    EXPECT_EQ(Utilities::TryParseEnum<Shape>("wedge"), Shape::None);
    EXPECT_EQ(Utilities::TryParseEnum<Shape>("Block"), Shape::Block);
    EXPECT_EQ(Utilities::TryParseEnum<Shape>("Cylinder"), Shape::None);
    EXPECT_THROW(Utilities::ParseEnum<Shape>("Cylinder"), ArgumentException);

    EXPECT_TRUE(Utilities::CompareVersions({1, 3}, {1, 3}));
    EXPECT_FALSE(Utilities::CompareVersions({1, 3}, {1, 4}));
    EXPECT_EQ(Utilities::HashSetFirstElement<int>({}), 0);
    EXPECT_EQ(Utilities::HashSetFirstElement<int>({7}), 7);
}

TEST(TextUtilities, PickTheMiddleOfThreeAboutHalfTheTime) {
    const std::vector<std::string> three{"first", "middle", "last"};
    std::map<std::string, int> picks;
    // With 20000 draws the standard deviation of a share of one half is about 0.0035, so a
    // tolerance of 0.02 is more than five of them and a chance failure is very unlikely.
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++picks[Utilities::RandomFromList(three)];
    EXPECT_NEAR(picks["middle"] / double(draws), 0.5, 0.02);
    EXPECT_NEAR(picks["first"] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(picks["last"] / double(draws), 0.25, 0.02);
    EXPECT_EQ(Utilities::RandomFromList(std::vector<int>{4}), 4);
    EXPECT_THROW(Utilities::RandomFromList(std::vector<int>{}), ArgumentException);
}

TEST_F(TextureUtilities, AddARandomSpanToTheEngineTime) {
    // Moving the clock first tells a span added to the engine time from a bare span: at 2 seconds,
    // {1, 3} must give 3 to 5.
    StepFor(2);
    for (int i = 0; i < 200; ++i) {
        const double time = Utilities::RandomTimeFromVector2({1, 3});
        EXPECT_GE(time, Time().time + 1);
        EXPECT_LE(time, Time().time + 3);
    }
    // Equal ends leave nothing to chance, so the sum can be compared exactly.
    EXPECT_EQ(Utilities::RandomTimeFromVector2({2, 2}), Time().time + 2);
}

}  // namespace
}  // namespace KIVO::PIXOM
