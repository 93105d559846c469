/*
 * Checks the life of scene objects: the order of steps in a frame, waking, copying, destroying,
 * unloading, parenting and input. Probe writes a line to a log in each of its callbacks, and
 * TakeCalls returns that log and empties it, so an expectation covers just the calls since the
 * last one. The log belongs to the engine and starts empty when the engine is restarted. Posted
 * events and Destroy take effect during a Step, while SetActive and DestroyImmediate act at once.
 */
#include "engine/frame.h"
#include "engine/input/input.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/tween/tweens.h"
#include "support/engine/engine_test.h"

namespace KIVO {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Calls : std::vector<std::string> {};

void Note(std::string call) {
    EngineLocal<Calls>().push_back(std::move(call));
}
std::vector<std::string> TakeCalls() {
    return std::exchange(EngineLocal<Calls>(), {});
}

class Probe : public Component {
public:
    explicit Probe(int order = 0) : _order(order) {}
    int ExecutionOrder() const override { return _order; }

    Ref<SceneObject> partner;
    std::function<void()> onUpdate;

private:
    void Awake() override { Note(Name() + ".Awake"); }
    void OnEnable() override { Note(Name() + ".OnEnable"); }
    void Start() override { Note(Name() + ".Start"); }
    void Update() override {
        Note(Name() + ".Update");
        // Runs after the note, so the update is in the log even when the function throws or
        // destroys the component.
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note(Name() + ".OnDisable"); }
    void OnDestroy() override { Note(Name() + ".OnDestroy"); }
    bool OnMessage(const std::string& method, const std::string& text) override {
        Note(method + ":" + text);
        return true;
    }
    std::unique_ptr<Component> Copy() const override { return std::make_unique<Probe>(*this); }
    // Copy duplicates the members as they are, which leaves partner pointing into the source. This
    // call then redirects it to the matching copied object.
    void Relink(const CopyMap& copies) override { copies.Relink(partner); }

    int _order;
};

// The text is taken by value because the routine outlives the call that started it, and a
// reference to a temporary would dangle after the first wait.
Routine NoteAfter(RoutineWait wait, std::string call) {
    co_await wait;
    Note(call);
}

using SceneTest = Testing::EngineTest;

TEST_F(SceneTest, AFrameRunsItsStepsInOrder) {
    auto& probe = SceneObject::Create("a").AddComponent<Probe>();
    Frame().publish.Subscribe(probe, [] { Note("publish"); });
    Frame().uiInput.Subscribe(probe, [] { Note("ui"); });
    Frame().animate.Subscribe(probe, [] { Note("animate"); });
    Frame().layout.Subscribe(probe, [] { Note("layout"); });
    Frame().render.Subscribe(probe, [] { Note("render"); });
    probe.StartRoutine(NoteAfter(EndOfFrame(), "end of frame"));
    probe.StartRoutine(NoteAfter(NextFrame(), "routine"));
    Tweens::DelayedCall(probe, 0, [] { Note("tween"); });
    host.Post(MessageEvent{"a", "Hello", "there"});
    // Destruction waits for the end of the frame, so the object still starts, updates and runs its
    // subscriptions first, and its OnDisable and OnDestroy come last.
    Destroy(probe.Object());
    EXPECT_THAT(TakeCalls(), ElementsAre("a.Awake", "a.OnEnable"));

    Step();

    EXPECT_THAT(TakeCalls(), ElementsAre("Hello:there", "publish", "a.Start", "ui", "a.Update", "routine", "tween",
                                         "animate", "layout", "render", "end of frame", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(SceneTest, ATemplateIsBuiltWholeThenWokenByPriorityAndInTreeOrder) {
    RegisterTemplate("Things/Tree", [](SceneObject& root) {
        auto& first = root.CreateChild("first");
        root.CreateChild("second").AddComponent<Probe>();
        root.CreateChild("urgent").AddComponent<Probe>(-5);
        // Added after the probe on "second", yet it wakes earlier because its object comes first
        // in the tree. The probe with order -5 precedes both.
        first.AddComponent<Probe>();
        root.CreateChild("hidden").AddComponent<Probe>().Object().SetActive(false);
        // Noted before any Awake, which shows that components do not wake while the template
        // function is still running.
        Note("built");
    });

    auto& tree = Resources().Load<Template>("Things/Tree")->Instantiate();

    EXPECT_THAT(TakeCalls(), ElementsAre("built", "urgent.Awake", "urgent.OnEnable", "first.Awake", "first.OnEnable",
                                         "second.Awake", "second.OnEnable"));
    // Its probe was inactive when the tree was woken, so Awake was put off until this moment.
    tree.FindDescendant("hidden")->SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("hidden.Awake", "hidden.OnEnable"));
    EXPECT_EQ(Resources().Load<Template>("Things/Other"), nullptr);
}

TEST_F(SceneTest, AComponentWakesAndStartsOnceHoweverOftenItIsShown) {
    auto& parent = SceneObject::Create("parent");
    parent.CreateChild("a").AddComponent<Probe>();
    Step();
    TakeCalls();

    parent.SetActive(false);
    Step();
    parent.SetActive(true);
    Step();

    // No second Awake or Start appears, and the step taken while the parent was hidden adds no
    // Update.
    EXPECT_THAT(TakeCalls(), ElementsAre("a.OnDisable", "a.OnEnable", "a.Update"));
}

TEST_F(SceneTest, TheFrameGoesOnAfterAComponentThrowsOrDestroysItself) {
    SceneObject::Create("a").AddComponent<Probe>().onUpdate = [] { throw std::runtime_error("broken"); };
    const Ref<Probe> b = SceneObject::Create("b").AddComponent<Probe>();
    // The function holds a Ref to the component that owns it. A Ref does not keep its target
    // alive: it turns false once the object is destroyed.
    b->onUpdate = [b] { DestroyImmediate(b->Object()); };
    SceneObject::Create("c").AddComponent<Probe>();

    Step();

    EXPECT_THAT(TakeCalls(), testing::IsSupersetOf({"b.OnDestroy", "c.Update"}));
    EXPECT_FALSE(b);
    EXPECT_EQ(log.Count("broken"), 1);
    log.Clear();
}

TEST_F(SceneTest, ACopyRefersToItsOwnChildren) {
    auto& source = SceneObject::Create("row");
    source.AddComponent<Probe>().partner = source.CreateChild("label");

    auto& copy = Instantiate(source);

    EXPECT_EQ(copy.Name(), "row (copy)");
    // Without the relinking, the copy's partner would still be the label of the source row.
    EXPECT_EQ(copy.GetComponent<Probe>()->partner, copy.FindDescendant("label"));
}

TEST_F(SceneTest, UnloadingSparesWhatIsKeptAndANewEngineStartsAfresh) {
    const Ref<SceneObject> kept = SceneObject::Create("kept"), other = SceneObject::Create("other");
    kept->KeepAcrossScenes();
    UnloadScene();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(other);

    Note("static state");
    // A restart goes further than unloading a scene: it also drops the object that was kept and
    // the log written just before.
    RestartEngine();

    EXPECT_FALSE(kept);
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPlacement) {
    auto& parent = SceneObject::Create("parent").GetTransform();
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vec3(2));
    auto& child = SceneObject::Create("child", &parent).GetTransform();
    child.SetLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0) and
    // moved by (1, 2, 3), which gives (3, 2, 3).
    EXPECT_LT(glm::distance(child.Position(), Vec3(3, 2, 3)), 1e-5f);

    child.SetParent(nullptr);

    EXPECT_LT(glm::distance(child.LocalPosition(), Vec3(3, 2, 3)), 1e-5f);
    EXPECT_LT(glm::distance(child.LocalScale(), Vec3(2)), 1e-5f);
    EXPECT_NEAR(child.LocalEulerAngles().y, 90, 1e-3);
    child.SetParent(&parent);
    // The parent would become a descendant of its own child. The line above has to restore the
    // link first, or this would be a legal move.
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

TEST(Math, EulerAnglesAreAppliedAboutZThenXThenYAndReadBack) {
    // The turn about z takes right to up, the one about x takes up to forward, and the one about y
    // takes forward back to right. Another order would end elsewhere.
    EXPECT_LT(glm::distance(Euler({90, 90, 90}) * VEC_RIGHT, VEC_RIGHT), 1e-5f);
    // At 90 and 270 degrees about x, the turns about y and z share an axis and cannot be told
    // apart. The last two cases have z = 0, the form in which such a rotation is read back.
    for (const Vec3& angles : {Vec3(10, 200, 30), Vec3(300, 0, 359), Vec3(90, 40, 0), Vec3(270, 40, 0)}) {
        EXPECT_LT(glm::distance(EulerAngles(Euler(angles)), angles), 0.05f);
    }
}

TEST_F(SceneTest, ATapBetweenTwoFramesShowsItsBeginningAndItsEnd) {
    host.Post(TouchEvent{0, TouchPhase::Began, {10, 10}});
    host.Post(TouchEvent{0, TouchPhase::Ended, {12, 10}});
    host.PressKey(Key::Escape);

    // Both touch events are already waiting, but a frame shows one phase of a finger, so the end
    // is held over to the next step. The key counts as pressed down for a single frame.
    Step();
    EXPECT_EQ(Input().Touches().at(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input().KeyDown(Key::Escape));
    Step();
    EXPECT_EQ(Input().Touches().at(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input().KeyDown(Key::Escape));
    Step();
    EXPECT_THAT(Input().Touches(), IsEmpty());
}

}  // namespace
}  // namespace KIVO
