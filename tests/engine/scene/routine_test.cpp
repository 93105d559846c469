/*
 * Checks when coroutines run, wait and end. Runner's routines write notes that begin with the
 * frame number, so one list shows both the order and the frame of what happened. StartRoutine runs
 * a routine at once up to its first wait, which is why notes of frame 0 appear before any Step.
 */
#include "engine/frame.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

namespace KIVO {
namespace {

using testing::ElementsAre;

class Runner : public Component {
public:
    Routine Outer() {
        co_await Inner(false);
        co_await Until([] { return true; });
        Note("no frame lost");
        co_await Inner(true);
        Note("outer");
        try {
            co_await Fail();
        } catch (const std::runtime_error&) {
            Note("caught");
        }
    }

    Routine Count() {
        for (;;) {
            Note("tick");
            co_await NextFrame();
        }
    }

    // The pointer is taken by value, so the routine's frame holds a share of it and the use count
    // reveals when that frame is freed.
    Routine CloseAndCallBack(std::shared_ptr<int> held) {
        co_await NextFrame();
        Object().SetActive(false);
        Note("called back");
        co_await NextFrame();
        // Must not be reached: the object was deactivated before the wait above.
        ++*held;
    }

    std::vector<std::string> notes;

private:
    Routine Inner(bool waits) {
        if (waits) co_await Seconds(0.5f);
        Note("inner");
    }

    static Routine Fail() {
        co_await NextFrame();
        throw std::runtime_error("failed");
    }

    void Note(const std::string& what) { notes.push_back(std::to_string(Time().frameCount) + " " + what); }
};

class RoutineTest : public Testing::EngineTest {
protected:
    Runner& runner = SceneObject::Create("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, AnAwaitedRoutineCostsOnlyItsOwnWaitsAndPassesOnWhatItThrows) {
    const RoutineHandle handle = runner.StartRoutine(runner.Outer());
    Step(40);

    // The half second takes 30 frames. The inner routine and its caller both note frame 30, so
    // returning to the caller costs no extra frame; the exception arrives one frame later, after
    // Fail's own wait.
    EXPECT_THAT(runner.notes, ElementsAre("0 inner", "0 no frame lost", "30 inner", "30 outer", "31 caught"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StopsWithItsObjectButNotWithItsComponent) {
    runner.StartRoutine(runner.Count());
    runner.SetEnabled(false);
    Step();
    runner.Object().SetActive(false);
    // Started on an inactive object, so it does not run, and it does not begin later when the
    // object is active again.
    runner.StartRoutine(runner.Count());
    runner.Object().SetActive(true);
    Step();

    EXPECT_THAT(runner.notes, ElementsAre("0 tick", "1 tick"));
}

TEST_F(RoutineTest, OneThatDeactivatesItsOwnObjectRunsToItsNextWaitAndIsFreed) {
    const auto held = std::make_shared<int>(0);
    runner.StartRoutine(runner.CloseAndCallBack(held));
    Step(3);

    EXPECT_THAT(runner.notes, ElementsAre("1 called back"));
    EXPECT_EQ(*held, 0);
    // The test's own pointer is the last one left, so the stopped routine was destroyed and not
    // just left waiting.
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(RoutineTest, EndsWithItsOwner) {
    auto owner = std::make_unique<Lifetime>();
    StartRoutine(*owner, runner.Count());
    // The runner and its object live on, so it is the end of the owner that stops the second tick.
    owner.reset();
    Step();

    EXPECT_THAT(runner.notes, ElementsAre("0 tick"));
}

}  // namespace
}  // namespace KIVO
