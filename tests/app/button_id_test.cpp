/*
 * Checks that a tile reports a selection on pointer-up, and only if the pointer has stayed close
 * to where it went down.
 */
#include "app/screens/button_id.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using ButtonIdTest = EngineTest;

TEST_F(ButtonIdTest, APressSelectsOnlyWhenThePointerComesUpNearWhereItWentDown) {
    auto& button = SceneObject::Create("Tile").AddComponent<App::ButtonID>();
    button.SetID("harbour");
    std::vector<std::string> selected;
    Lifetime owner;
    button.OnSelect.Subscribe(owner, [&](App::ButtonID& b) { selected.push_back(b.id); });
    // The limit is 8 units, itself excluded: 7.9 selects, 8 does not. The move (6, 6) is under 8
    // on either axis but about 8.49 long, so it tells a distance check from a check per axis.
    const struct {
        Vec2 moved;
        bool selects;
    } cases[] = {{{0, 0}, true}, {{7, 0}, true}, {{0, -7.9f}, true}, {{8, 0}, false}, {{6, 6}, false}};
    for (const auto& press : cases) {
        selected.clear();
        UI::PointerEventData data;
        data.position = {300, 400};
        button.OnPointerDown(data);
        data.position += press.moved;
        button.OnPointerUp(data);
        EXPECT_EQ(selected.size(), press.selects ? 1u : 0u) << press.moved.x << "," << press.moved.y;
    }
}

}  // namespace
}  // namespace KIVO::Testing
