/*
 * Checks what events, promises of life and weak references do when handlers, owners or targets
 * vanish, including in the middle of a call.
 */
#include "base/event.h"

#include <gmock/gmock.h>

namespace KIVO {
namespace {

using testing::ElementsAre;

TEST(Event, CallsASnapshotOfItsHandlersInOrder) {
    Event<int> event;
    Lifetime first, second, late;
    std::vector<std::string> calls;
    // Raise(1) works on the handlers it began with: "second" still runs although it was just
    // unsubscribed, and "late" waits for Raise(2), which finds it alone.
    event.Subscribe(first, [&](int) {
        calls.emplace_back("first");
        event.Unsubscribe(first);
        event.Unsubscribe(second);
        event.Subscribe(late, [&](int) { calls.emplace_back("late"); });
    });
    event.Subscribe(second, [&](int) { calls.emplace_back("second"); });

    event.Raise(1);
    event.Raise(2);

    EXPECT_THAT(calls, ElementsAre("first", "second", "late"));
}

TEST(Event, AHandlerMayDestroyItsOwnerAndTheEvent) {
    struct Holder : Tracked {
        Event<> event;
    };
    auto holder = std::make_unique<Holder>();
    int calls = 0;
    // The count after the reset still goes through the closure, so a running handler must outlive
    // its event. The second handler is skipped, because its owner is gone.
    holder->event.Subscribe(*holder, [&] { holder.reset(), ++calls; });
    holder->event.Subscribe(*holder, [&] { ++calls; });

    holder->event.Raise();

    EXPECT_EQ(calls, 1);
}

TEST(Ref, TurnsNullWithItsTargetAndSilencesItsCallbacks) {
    auto target = std::make_unique<Lifetime>();
    const Ref<Lifetime> ref = *target;
    int calls = 0;
    const Callback<> callback(ref, [&] { ++calls; });
    callback();

    target.reset();
    callback();

    EXPECT_EQ(ref, nullptr);
    EXPECT_THROW((void)ref->IsAlive(), NullReferenceException);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace KIVO
