/*
 * Tests the two components that bring outside events to the main thread: the dispatcher, which
 * runs queued actions during a frame, and the processor, which handles app resumes and login
 * replies. Time moves only when a test calls Step() or StepFor(), so each check states what must
 * have happened by that frame.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "core/utilities/async_processor.h"
#include "core/utilities/thread_dispatcher.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using Core::Utilities::ThreadDispatcher;

class DispatcherTest : public EngineTest {
protected:
    // The component has to be in the scene before a test queues its first action.
    DispatcherTest() { SceneObject::Create("Dispatcher").AddComponent<ThreadDispatcher>(); }
};

TEST_F(DispatcherTest, RunsWhatOtherThreadsQueueOnTheMainThreadInTheirOrder) {
    constexpr int THREADS = 4, EACH = 200;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(THREADS);  // touched on the main thread only
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        // The thread number is copied because the loop changes it. The other locals are captured
        // by reference, and outlive the threads and the actions they queue.
        threads.emplace_back([&, t] {
            for (int i = 0; i < EACH; ++i) {
                ThreadDispatcher::RunOnMainThread([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    for (int frame = 0; frame < 100 && !threads.empty(); ++frame) Step();  // drains while they queue
    // After the joins nothing more can be queued, so the single step that follows drains the rest
    // before the results are read.
    for (auto& thread : threads) thread.join();
    Step();
    EXPECT_TRUE(allOnMain);
    for (int t = 0; t < THREADS; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(EACH));
        // Order is promised within each thread only; how the four threads interleave is left open.
        EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end()));
    }
}

TEST_F(DispatcherTest, AnActionQueuedByAnActionRunsInTheSamePass) {
    std::vector<std::string> order;
    ThreadDispatcher::RunOnMainThread([&] {
        order.push_back("first");
        ThreadDispatcher::RunOnMainThread([&] { order.push_back("queued by first"); });
    });
    ThreadDispatcher::RunOnMainThread([&] { order.push_back("second"); });
    Step();
    // The nested action joins the end of the queue, behind "second", yet still runs within the one
    // Step().
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "queued by first"}));
}

TEST_F(DispatcherTest, AThrowingActionRunsOnceAndThoseBehindItWaitAFrame) {
    int failures = 0, behind = 0;
    ThreadDispatcher::RunOnMainThread([&] {
        ++failures;
        throw std::runtime_error("broken action");
    });
    ThreadDispatcher::RunOnMainThread([&] { ++behind; });
    // The exception ends this pass. The action has already left the queue, so the next step runs
    // only the one behind it.
    Step();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(behind, 0);
    EXPECT_TRUE(log.Contains("broken action"));
    log.Clear();
    Step();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(behind, 1);
}

TEST_F(DispatcherTest, AResumeWithTheBrowserOpenClosesTheViewASecondLater) {
    // The object's name matters: SendMessage below finds its target by it.
    auto& processor = SceneObject::Create("AsyncProcessor").AddComponent<Core::Utilities::AsyncProcessor>();
    int closed = 0;
    std::vector<std::string> replies;
    processor.OnViewClosedEvent.Subscribe(Owner::Forever(), [&] { ++closed; });
    processor.OnAuthEvent.Subscribe(Owner::Forever(), [&](const std::string& reply) { replies.push_back(reply); });

    // A pause event of false is a resume.
    host.Post(PauseEvent{false});
    StepFor(2);
    EXPECT_EQ(closed, 0);  // no browser, no wait

    processor.OpenNativeBrowserView();
    host.Post(PauseEvent{false});
    Step();
    SendMessage("AsyncProcessor", "OnAuthReply", "code=secret&state=1");
    EXPECT_TRUE(processor.nativeBrowserViewOpened);  // a reply does not close the view
    StepFor(0.5f);
    EXPECT_EQ(closed, 0);
    // Together with the earlier 0.5 this makes at least 1.1 seconds since the resume, past the
    // one-second wait.
    StepFor(0.6f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(processor.nativeBrowserViewOpened);
    EXPECT_EQ(replies, std::vector<std::string>{"code=secret&state=1"});
    // Subscribers get the whole reply, but its login code must stay out of the log.
    EXPECT_FALSE(log.Contains("code=secret"));
}

}  // namespace
}  // namespace KIVO::Testing
