/*
 * Builds the demo catalogue's toys from plain parts. Each product function creates a `DemoProduct`
 * through `Product`, wraps its model in a `Builder` and adds parts with sizes and places in
 * centimetres; `Builder` scales them, turns the bottom point into the part's own position and
 * passes both to the model maker. The ground is at y = 0 and vehicles face -z. Details on a larger
 * body are often slightly bigger than it or set slightly forward, so that their faces do not
 * coincide with the body's. `DemoProducts` runs the functions and collects their results.
 */
#include "content/demo/demo_models.h"

#include <initializer_list>

#include "content/model/shapes.h"

namespace KIVO::Content {
namespace {

constexpr float CM = 0.01f;

constexpr Color RED = Color::Hex(0xd0312d), YELLOW = Color::Hex(0xf2c80f), BLUE = Color::Hex(0x1e5aa8),
                GREEN = Color::Hex(0x2a8c3c), WHITE = Color::Hex(0xf4f4f4), BLACK = Color::Hex(0x2a2a2a),
                GREY = Color::Hex(0x9ba1a6), ORANGE = Color::Hex(0xf57c1f), BROWN = Color::Hex(0x7a4a24),
                GLASS = Color::Hex(0x8fd3f4), TAN = Color::Hex(0xe3c88f), DARK_GREY = Color::Hex(0x5b6167),
                GOLD = Color::Hex(0xd9a520), LIME = Color::Hex(0x9bc53d);

/// Sizes and positions in centimetres; `base` is the middle of the part's bottom.
struct Builder {
    ModelMaker& maker;

    // Half the height is added because the maker is given the middle: a block 3 high with its base
    // at 1 is placed at 2.5. The name holds the size but no colour, so equal blocks in red and
    // white share it.
    void Block(Vec3 size, Color color, Vec3 base, Vec3 degrees = Vec3(0)) {
        maker.Add(fmt::format("block_{}x{}x{}", size.x, size.y, size.z), BevelledBlock(size * CM, 0.25f * CM), color,
                  (base + Vec3(0, size.y / 2, 0)) * CM, degrees);
    }
    void Plate(Vec2 size, Color color, Vec3 base, Vec3 degrees = Vec3(0)) {
        // The half is that of the fixed thickness of 1. `Content::` is needed, as the method hides
        // the free function of the same name.
        maker.Add(fmt::format("plate_{}x{}", size.x, size.y), Content::Plate(size * CM, 1 * CM), color,
                  (base + Vec3(0, 0.5f, 0)) * CM, degrees);
    }
    /// Its slope runs down towards -z, unless turned.
    void Slope(Vec3 size, Color color, Vec3 base, Vec3 degrees = Vec3(0)) {
        maker.Add(fmt::format("wedge_{}x{}x{}", size.x, size.y, size.z), Wedge(size * CM), color,
                  (base + Vec3(0, size.y / 2, 0)) * CM, degrees);
    }
    void Round(float radius, float height, Color color, Vec3 base) {
        maker.Add(fmt::format("cylinder_{}x{}", radius, height), Cylinder(radius * CM, height * CM), color,
                  (base + Vec3(0, height / 2, 0)) * CM);
    }
    void Point(float radius, float height, Color color, Vec3 base) {
        // Raised by a third of the height where the other parts take half; this has to match the
        // point that `Cone` is built around.
        maker.Add(fmt::format("cone_{}x{}", radius, height), Cone(radius * CM, height * CM), color,
                  (base + Vec3(0, height / 3, 0)) * CM);
    }
    /// `centre` is the wheel's axle.
    void Tyre(float radius, float width, Vec3 centre) {
        maker.Add(fmt::format("wheel_{}x{}", radius, width), Wheel(radius * CM, width * CM), BLACK, centre * CM);
        // Wider than the tyre by a tenth, so the hub shows on both faces: at width 1.6 it sticks
        // out 0.08 each side.
        maker.Add(fmt::format("hub_{}x{}", radius, width), Wheel(radius * 0.45f * CM, width * 1.1f * CM), GREY,
                  centre * CM);
    }
    // Applies to the part added last, so it has to follow that part's call at once.
    void Name(std::string name) { maker.NameLast(std::move(name)); }

    /// A pair of wheels, one each side at `halfTrack` from the middle, for each axle position along z; the axles
    /// stand at the wheels' radius above the ground.
    void Axles(float radius, float width, float halfTrack, std::initializer_list<float> axles) {
        for (float z : axles) {
            for (float x : {-halfTrack, halfTrack}) Tyre(radius, width, {x, radius, z});
        }
    }
    /// A block on every crossing of `xs` and `zs`, all standing at height `y`: legs, posts, lamps.
    void Posts(Vec3 size, Color color, float y, std::initializer_list<float> xs, std::initializer_list<float> zs) {
        for (float x : xs) {
            for (float z : zs) Block(size, color, {x, y, z});
        }
    }
    /// Rounds stacked from `y` up, each `shrink` narrower than the one below, their colours taking turns. Returns
    /// the height of the top.
    float Rings(int count, float radius, float shrink, float height, Color first, Color second, float y) {
        // Radii fall in even steps, so `(count - 1) * shrink` must stay below `radius`. For the
        // lighthouse, 6 rings go from 5 down to 3 and reach from 1 to 22.
        for (int ring = 0; ring < count; ++ring) {
            Round(radius - float(ring) * shrink, height, ring % 2 ? second : first, {0, y, 0});
            y += height;
        }
        return y;
    }
    /// Two slopes meeting in a ridge along x over the middle of `base`; `size` is the whole roof's.
    void GableRoof(Vec3 size, Color color, Vec3 base) {
        const Vec3 half(size.x, size.y, size.z / 2);
        // Each half slopes down and outwards, the high edges meeting over the middle: a roof 14
        // deep gets halves 7 deep at -3.5 and 3.5, the second turned round.
        Slope(half, color, base - Vec3(0, 0, size.z / 4));
        Slope(half, color, base + Vec3(0, 0, size.z / 4), {0, 180, 0});
    }
};

DemoProduct Product(std::string id, std::string theme, std::string english, std::string german, float size) {
    DemoProduct product{.id = id,
                        .theme = std::move(theme),
                        .titleEnglish = std::move(english),
                        .titleGerman = std::move(german),
                        .sizeInCm = size};
    // `id` is copied above, not moved, because it is still needed here.
    product.model = ModelMaker(id);
    return product;
}

DemoProduct Lighthouse() {
    auto p = Product("1001", "harbour", "Lighthouse on the Rocks", "Leuchtturm auf den Felsen", 32);
    p.secondary = true;
    Builder b{p.model};
    b.Plate({20, 16}, GREY, {0, 0, 0});
    b.Block({6, 3, 5}, DARK_GREY, {-6, 1, 3});
    b.Block({5, 2, 4}, GREY, {6, 1, -4});
    // `y` carries the height of the stack from here on: 22 after the rings, 23 after the black
    // plate, 26 after the lamp.
    float y = b.Rings(6, 5, 0.4f, 3.5f, RED, WHITE, 1);
    b.Plate({10, 10}, BLACK, {0, y, 0});
    y += 1;
    b.Round(2.6f, 3, YELLOW, {0, y, 0});
    b.Name("lamp");
    y += 3;
    b.Point(3.6f, 4, RED, {0, y, 0});
    // The keeper's cottage.
    b.Block({6, 4, 5}, WHITE, {6.5f, 1, 4});
    b.GableRoof({6, 2.5f, 5}, RED, {6.5f, 5, 4});
    b.Block({1.6f, 2.6f, 0.4f}, BLUE, {6.5f, 1, 1.4f});
    return p;
}

DemoProduct SailingBoat() {
    auto p = Product("1002", "harbour", "Little Sailing Boat", "Kleines Segelboot", 24);
    p.animated = false;
    Builder b{p.model};
    b.Block({8, 3, 16}, BROWN, {0, 0, 0});
    // The bow: the hull ends at z = -8, and this slope, 5 deep, fills -13 to -8.
    b.Slope({8, 3, 5}, BROWN, {0, 0, -10.5f});
    b.Block({8, 1, 18}, WHITE, {0, 3, -1});
    b.Block({5, 2.5f, 5}, WHITE, {0, 4, 4});
    b.Block({5.2f, 1, 1}, GLASS, {0, 5, 1.4f});
    b.Round(0.6f, 20, TAN, {0, 4, -1});
    // Turned so that its high edge is at z = -1, along the mast; the smaller sail in front keeps
    // its direction and has its high edge towards the mast as well.
    b.Slope({0.6f, 16, 9}, WHITE, {0.8f, 6, 3.5f}, {0, 180, 0});
    b.Slope({0.6f, 9, 5}, RED, {-0.8f, 8, -4.5f});
    b.Point(1.2f, 2, RED, {0, 24, -1});
    return p;
}

DemoProduct HarbourCrane() {
    auto p = Product("1003", "harbour", "Busy Harbour Crane", "Fleissiger Hafenkran", 36);
    Builder b{p.model};
    b.Plate({14, 14}, DARK_GREY, {0, 0, 0});
    // Five blocks of 5 fill 1 to 26, where the next block's base is. The heights further up are
    // fixed numbers, so they must be moved along if the tower changes.
    for (int level = 0; level < 5; ++level) b.Block({5, 5, 5}, YELLOW, {0, 1 + level * 5.0f, 0});
    b.Block({7, 4, 7}, YELLOW, {0, 26, 0});
    b.Block({5, 3, 3}, GLASS, {0, 26.5f, -2.5f});
    b.Block({3, 2, 26}, ORANGE, {0, 30, -7});
    b.Block({5, 4, 5}, DARK_GREY, {0, 30, 7.5f});
    b.Round(0.3f, 10, BLACK, {0, 20, -18});
    b.Block({3, 1.5f, 3}, RED, {0, 18.5f, -18});
    b.Block({6, 4, 6}, BLUE, {-8, 1, -8});
    b.Block({6, 4, 6}, GREEN, {-8, 5, -8});
    return p;
}

DemoProduct FireEngine() {
    auto p = Product("1004", "rescue", "Fire Engine with Ladder", "Feuerwehrauto mit Leiter", 28);
    Builder b{p.model};
    b.Block({9, 2, 24}, DARK_GREY, {0, 2, 0});
    b.Axles(2.4f, 1.6f, 4.8f, {-7, 7});
    b.Block({9, 6, 7}, RED, {0, 4, -8});
    b.Block({9.2f, 2.5f, 4}, GLASS, {0, 6.5f, -9});
    b.Block({9, 5, 16}, RED, {0, 4, 3.5f});
    b.Block({9.2f, 1, 16.2f}, WHITE, {0, 6, 3.5f});
    b.Posts({2, 1, 2}, BLUE, 10, {-2.5f, 2.5f}, {-8});
    b.Round(1.6f, 1.5f, GREY, {0, 9, 6});
    for (float side : {-1.5f, 1.5f}) b.Block({0.6f, 0.8f, 18}, WHITE, {side, 11.2f, 2}, {-8, 0, 0});
    for (int rung = 0; rung < 7; ++rung)
        b.Block({3.2f, 0.5f, 0.5f}, WHITE, {0, 10.9f + rung * 0.35f, 9.5f - rung * 2.5f});
    b.Block({9.2f, 1.2f, 1.2f}, GREY, {0, 2.5f, -12.2f});
    return p;
}

DemoProduct Ambulance() {
    auto p = Product("1005", "rescue", "Speedy Ambulance", "Flinker Krankenwagen", 22);
    p.animated = false;
    Builder b{p.model};
    b.Block({9, 2, 20}, DARK_GREY, {0, 2, 0});
    b.Axles(2.2f, 1.5f, 4.8f, {-6, 6});
    b.Block({9, 4, 6}, WHITE, {0, 4, -7});
    b.Block({9.2f, 2.5f, 3}, GLASS, {0, 6, -7.5f});
    b.Block({9, 9, 13}, WHITE, {0, 4, 3.5f});
    b.Block({9.2f, 1.2f, 13.2f}, RED, {0, 7, 3.5f});
    // Two crossing bars with a common middle at y = 10.5. At 9.3 wide they pass right through the
    // body of 9 and show a cross on both sides.
    b.Block({9.3f, 3, 1}, RED, {0, 9, 3.5f});
    b.Block({9.3f, 1, 3}, RED, {0, 10, 3.5f});
    b.Block({2, 1.2f, 2}, BLUE, {0, 13, -1});
    return p;
}

DemoProduct Helicopter() {
    auto p = Product("1006", "rescue", "Rescue Helicopter", "Rettungshubschrauber", 30);
    p.displayFix = true;
    Builder b{p.model};
    for (float x : {-4.0f, 4.0f}) {
        b.Block({1, 1, 16}, BLACK, {x, 0, 0});
        b.Posts({0.8f, 3, 0.8f}, GREY, 1, {x}, {-4, 4});
    }
    b.Block({8, 7, 12}, ORANGE, {0, 4, 0});
    b.Block({8.2f, 4, 4}, GLASS, {0, 6, -5.5f});
    b.Slope({8, 3, 3}, ORANGE, {0, 4, -7.5f});
    b.Block({2.5f, 2.5f, 16}, ORANGE, {0, 7, 14});
    b.Block({1, 6, 3}, WHITE, {0, 8, 21.5f});
    b.Round(1, 2, GREY, {0, 11, 0});
    b.Block({2, 0.5f, 34}, DARK_GREY, {0, 13, 0});
    // Raised by 0.2 so that the two blades' upper and lower faces do not coincide where they
    // cross.
    b.Block({34, 0.5f, 2}, DARK_GREY, {0, 13.2f, 0});
    b.Block({1, 1, 1}, RED, {0, 11, -1});
    return p;
}

DemoProduct Rocket() {
    auto p = Product("1007", "space", "Big Moon Rocket", "Grosse Mondrakete", 60);
    p.heavy = true;
    Builder b{p.model};
    b.Plate({24, 24}, DARK_GREY, {0, 0, 0});
    b.Plate({16, 16}, GREY, {0, 1, 0});
    // The stages are many thin rings, which is what makes this model heavy to build.
    float y = 2;
    for (int ring = 0; ring < 36; ++ring) {
        // Rings 12 and 13 are black, 26 and 27 red, the rest white; from ring 26 on the rocket is
        // narrower. The 36 rings end at 45.2.
        const Color color = ring < 12 ? WHITE : ring < 14 ? BLACK : ring < 26 ? WHITE : ring < 28 ? RED : WHITE;
        b.Round(ring < 26 ? 4.5f : 3.4f, 1.2f, color, {0, y, 0});
        y += 1.2f;
    }
    b.Point(3.4f, 9, RED, {0, y, 0});
    for (int fin = 0; fin < 4; ++fin) {
        const float angle = glm::radians(45.0f + 90.0f * float(fin));
        // The added 180 turns the falling side of the slope away from the rocket. At 6 from the
        // axis and 5 deep, a fin starts at 3.5, inside the hull of 4.5, so no gap shows.
        b.Slope({0.8f, 9, 5}, RED, {std::sin(angle) * 6, 2, std::cos(angle) * 6},
                {0, 45.0f + 90.0f * float(fin) + 180, 0});
    }
    // The upper stage, radius 3.4, begins at 33.2; the windows' middles lie 3.6 from the axis, so
    // a good half of each stands out.
    for (int window = 0; window < 3; ++window) b.Round(1, 0.6f, GLASS, {0, 34.0f + window * 2.5f, -3.6f});
    // The launch tower beside it.
    for (int level = 0; level < 9; ++level) {
        b.Posts({0.8f, 5, 0.8f}, ORANGE, 2 + level * 5.0f, {9, 13}, {-2, 2});
        // A floor's top is level with its posts' top: level 0 has posts from 2 to 7 and a plate
        // from 6 to 7.
        b.Plate({5, 5}, ORANGE, {11, 6 + level * 5.0f, 0});
    }
    for (int arm = 0; arm < 3; ++arm) b.Block({5, 0.8f, 1.5f}, GREY, {6, 14.0f + arm * 12, 0});
    return p;
}

DemoProduct MoonRover() {
    auto p = Product("1008", "space", "Moon Rover", "Mondfahrzeug", 20);
    p.animated = false;
    Builder b{p.model};
    b.Block({10, 2, 18}, GREY, {0, 3, 0});
    b.Axles(2.6f, 2, 6, {-6.5f, 0, 6.5f});
    b.Block({8, 4, 8}, WHITE, {0, 5, 2});
    b.Block({8.2f, 2, 3}, GLASS, {0, 6.5f, -2});
    b.Plate({12, 6}, BLUE, {0, 9, 5});
    b.Round(0.4f, 6, GREY, {-3, 9, -5});
    b.Point(3, 1.5f, WHITE, {-3, 15, -5});
    b.Block({2, 2, 2}, ORANGE, {3, 5, -7});
    return p;
}

DemoProduct Satellite() {
    auto p = Product("1009", "space", "Star Satellite", "Sternensatellit", 26);
    Builder b{p.model};
    b.Round(1, 4, GREY, {0, 0, 0});
    b.Block({6, 8, 6}, GOLD, {0, 4, 0});
    b.Block({16, 0.4f, 1}, GREY, {0, 7.8f, 0});
    for (float x : {-12.0f, -7.0f, 7.0f, 12.0f}) b.Block({4.8f, 6, 0.6f}, BLUE, {x, 5, 0});
    b.Round(0.5f, 3, GREY, {0, 12, 0});
    b.Point(4, 2, WHITE, {0, 15, 0});
    b.Block({1, 1, 1}, RED, {0, 17.5f, 0});
    return p;
}

DemoProduct Tractor() {
    auto p = Product("1010", "farm", "Farm Tractor", "Traktor vom Bauernhof", 22);
    Builder b{p.model};
    // Two calls, as the wheels differ in size: each axle then lies at its own radius, 4.5 and 2.5,
    // and all four wheels touch the ground.
    b.Axles(4.5f, 3, 5.5f, {5});
    b.Axles(2.5f, 2, 4.5f, {-7});
    b.Block({7, 3, 18}, GREEN, {0, 3, -1});
    b.Block({7, 4, 9}, GREEN, {0, 6, -5.5f});
    b.Block({7.2f, 1, 1}, YELLOW, {0, 7, -10});
    b.Round(0.6f, 6, BLACK, {2, 10, -7});
    b.Block({8, 0.8f, 7}, YELLOW, {0, 15, 4});
    b.Posts({0.6f, 9, 0.6f}, BLACK, 6, {-3.6f, 3.6f}, {1, 7});
    b.Block({6.4f, 1, 6}, GREEN, {0, 6, 4});
    b.Block({2, 2, 2}, BROWN, {0, 7, 4});
    return p;
}

DemoProduct Barn() {
    auto p = Product("1011", "farm", "Red Barn", "Rote Scheune", 30);
    p.animated = false;
    p.displayFix = true;
    Builder b{p.model};
    b.Plate({26, 22}, LIME, {0, 0, 0});
    b.Block({18, 10, 14}, RED, {0, 1, 0});
    b.GableRoof({18, 6, 14}, DARK_GREY, {0, 11, 0});
    b.Block({7, 8, 0.6f}, WHITE, {0, 1, -7.2f});
    // Its front is at -7.65, before the white block's at -7.5, so the white shows as a border 0.7
    // wide at the sides.
    b.Block({5.6f, 6.6f, 0.7f}, BROWN, {0, 1, -7.3f});
    b.Block({3, 3, 0.6f}, WHITE, {0, 12, -7.2f});
    b.Posts({0.6f, 10, 0.6f}, WHITE, 1, {-9, 9}, {-7});
    for (int bale = 0; bale < 3; ++bale) b.Round(1.8f, 3, GOLD, {-10.0f + bale * 4.0f, 1, -10});
    return p;
}

DemoProduct Windmill() {
    auto p = Product("1012", "farm", "Windmill by the Fields", "Windmuehle am Feld", 34);
    Builder b{p.model};
    b.Plate({16, 16}, LIME, {0, 0, 0});
    const float y = b.Rings(5, 5.5f, 0.6f, 4, WHITE, TAN, 1);
    b.Block({2.5f, 3.5f, 0.6f}, BROWN, {0, 1, -5.4f});
    b.Point(3.8f, 5, RED, {0, y, 0});
    b.Round(0.8f, 1, BLACK, {0, y + 0.5f, -3.8f});
    b.Block({1.2f, 1.2f, 3}, DARK_GREY, {0, y, -3});
    // The sails: two long crossed plates standing in front of the cap.
    b.Block({2.5f, 28, 0.4f}, WHITE, {0, y - 14 + 0.6f, -4.8f});
    b.Name("sails");
    // Its middle is at `y` + 0.6, like the upright sail's and the axle's, so all three are centred
    // on one line. It lies 0.4 further out, directly in front of the other sail.
    b.Block({28, 2.5f, 0.4f}, WHITE, {0, y - 0.65f, -5.2f});
    return p;
}

}  // namespace

// The order matters: a theme's picture shows its first product in this list, and the contact sheet
// follows it too.
std::vector<DemoProduct> DemoProducts() {
    std::vector<DemoProduct> products;
    for (auto make : {Lighthouse, SailingBoat, HarbourCrane, FireEngine, Ambulance, Helicopter, Rocket, MoonRover,
                      Satellite, Tractor, Barn, Windmill}) {
        products.push_back(make());
    }
    return products;
}

}  // namespace KIVO::Content
