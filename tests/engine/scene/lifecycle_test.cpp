/*
 * Pins down when each lifecycle callback runs and in what order across components. Awake and
 * OnEnable come as soon as a component is active, Start waits for its first frame, and within a
 * frame each pass (Start, Update, LateUpdate) goes through the components in creation order before
 * the next pass begins. Most cases build nodes, clear the journal to drop the setup calls, then
 * step the world and compare the exact list of entries. The later ones cover pausing, phase hooks,
 * a throwing Update and the teardown of a whole world.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/time.h"
#include "recorder.h"
#include "support/log_capture.h"

namespace facet::engine::test {
namespace {

TEST_F(SceneTest, FirstFrameRunsStartUpdateAndLateUpdateInCreationOrder) {
    Node* a = world.CreateNode("A");
    a->AddComponent<Recorder>(&journal, "a");
    Node* b = world.CreateNode("B");
    b->AddComponent<Recorder>(&journal, "b");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                "b.LateUpdate"}));
    // The second frame shows that Start is not repeated.
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(SceneTest, CreationOrderWinsOverTreeOrder) {
    Node* parent = world.CreateNode("Parent");
    Node* child = parent->CreateChild("Child");
    // The child's component is added first, so it goes first in each pass although its node sits
    // below the parent.
    child->AddComponent<Recorder>(&journal, "child");
    parent->AddComponent<Recorder>(&journal, "parent");
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"child.Start", "parent.Start", "child.Update", "parent.Update",
                                "child.LateUpdate", "parent.LateUpdate"}));
}

TEST_F(SceneTest, UnderAnInactiveParentNothingRunsUntilActivation) {
    Node* parent = world.CreateNode("Parent");
    // Off before the child exists, so the recorder is added to a node that is inactive through its
    // parent. The child's own flag stays true, which is why switching on the parent alone is
    // enough to wake it.
    parent->SetActive(false);
    Node* child = parent->CreateChild("Child");
    child->AddComponent<Recorder>(&journal, "c");
    world.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // Awake and OnEnable run inside SetActive; Start has to wait for the next step.
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(SceneTest, ActivationCallbacksFollowEveryChangeButAwakeAndStartOnlyOnce) {
    Node* n = world.CreateNode("N");
    n->AddComponent<Recorder>(&journal, "n");
    world.Step();
    journal.clear();
    n->SetActive(false);
    n->SetActive(false);  // no change, no call
    world.Step();
    n->SetActive(true);
    world.Step();
    // The step taken while the node was off left no entry, and after reactivation there is neither
    // a second Awake nor a second Start.
    EXPECT_EQ(journal, (Journal{"n.OnDisable", "n.OnEnable", "n.Update", "n.LateUpdate"}));
}

TEST_F(SceneTest, DisablingAComponentStopsItsCallsOnly) {
    Node* n = world.CreateNode("N");
    auto* r = n->AddComponent<Recorder>(&journal, "r");
    n->AddComponent<Recorder>(&journal, "other");
    world.Step();
    journal.clear();
    r->SetEnabled(false);
    world.Step();
    EXPECT_EQ(journal, (Journal{"r.OnDisable", "other.Update", "other.LateUpdate"}));
    EXPECT_TRUE(n->activeInHierarchy());
    EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(SceneTest, ReparentingUnderAnInactiveNodeDisables) {
    Node* off = world.CreateNode("Off");
    off->SetActive(false);
    Node* n = world.CreateNode("N");
    n->AddComponent<Recorder>(&journal, "n");
    journal.clear();
    n->SetParent(off);
    EXPECT_EQ(journal, (Journal{"n.OnDisable"}));
    // A null parent makes the node a root again, out from under the inactive one, so it is enabled
    // without any SetActive call.
    n->SetParent(nullptr);
    EXPECT_EQ(journal, (Journal{"n.OnDisable", "n.OnEnable"}));
}

TEST_F(SceneTest, BuildScopeWakesEverythingInCreationOrderAtItsEnd) {
    Recorder* second = nullptr;
    {
        World::BuildScope scope(world);
        Node* a = world.CreateNode("A");
        a->AddComponent<Recorder>(&journal, "a");
        Node* hidden = world.CreateNode("Hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Recorder>(&journal, "hidden");
        second = a->AddComponent<Recorder>(&journal, "b");
        // A disabled component on an active node still gets Awake, just no OnEnable, so "b"
        // appears once in the final list. "hidden" does not appear, because its node itself is
        // inactive.
        second->SetEnabled(false);
        EXPECT_TRUE(journal.empty());  // references are set before anything wakes
    }
    // The calls go component by component: "a" gets both of its calls before "b" wakes.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake"}));
}

TEST_F(SceneTest, ComponentsAddedDuringAFrameJoinTheNextFrame) {
    struct Spawner : Component {
        Journal* journal = nullptr;
        bool spawned = false;
        void Update() override {
            if (spawned)
                return;
            spawned = true;
            // The new component wakes at once, in the middle of the update pass, but is left out
            // of the rest of this frame; its Start, Update and LateUpdate all come in the next
            // one.
            world().CreateNode("Spawned")->AddComponent<Recorder>(journal, "new");
        }
    };
    auto* s = world.CreateNode("S")->AddComponent<Spawner>();
    s->journal = &journal;
    world.Step();
    EXPECT_EQ(journal, (Journal{"new.Awake", "new.OnEnable"}));
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"new.Start", "new.Update", "new.LateUpdate"}));
}

TEST_F(SceneTest, PauseAndResumeReachActiveEnabledComponents) {
    world.CreateNode("A")->AddComponent<Recorder>(&journal, "a");
    Node* off = world.CreateNode("Off");
    off->AddComponent<Recorder>(&journal, "off");
    off->SetActive(false);
    journal.clear();
    world.SetPaused(true);
    world.SetPaused(true);  // repeated: not a second pause
    EXPECT_TRUE(world.paused());
    world.SetPaused(false);
    // The inactive node's recorder hears neither call, and the repeated SetPaused(true) adds no
    // second Pause.
    EXPECT_EQ(journal, (Journal{"a.Pause", "a.Resume"}));
}

TEST_F(SceneTest, HooksRunInTheirPhasesAroundTheComponentPasses) {
    world.CreateNode("A")->AddComponent<Recorder>(&journal, "a");
    world.Step();
    journal.clear();
    // The hooks are added in a shuffled order on purpose: their phase decides when they run, not
    // the order of registration. Routines and Animation fall between Update and LateUpdate.
    world.AddHook(FramePhase::Render, [&] { journal.push_back("render"); });
    world.AddHook(FramePhase::Input, [&] { journal.push_back("input"); });
    // AddHook returns an id, kept here because RemoveHook needs it below.
    const int anim = world.AddHook(FramePhase::Animation, [&] { journal.push_back("animate"); });
    world.AddHook(FramePhase::Routines, [&] { journal.push_back("tweens"); });
    world.Step();
    EXPECT_EQ(journal,
              (Journal{"input", "a.Update", "tweens", "animate", "a.LateUpdate", "render"}));
    journal.clear();
    world.RemoveHook(anim);
    world.Step();
    EXPECT_EQ(journal, (Journal{"input", "a.Update", "tweens", "a.LateUpdate", "render"}));
}

TEST_F(SceneTest, AFailingUpdateIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void Update() override { throw std::runtime_error("bad config line 3"); }
    };
    facet::test::LogCapture log;
    world.CreateNode("Broken")->AddComponent<Faulty>();
    // Created after the faulty component, so its Update comes later in the same pass and would be
    // lost if the exception escaped from that pass.
    world.CreateNode("Fine")->AddComponent<Recorder>(&journal, "fine");
    journal.clear();
    world.Step();
    EXPECT_TRUE(log.ContainsError("Update on 'Broken' failed: bad config line 3"));
    EXPECT_EQ(journal, (Journal{"fine.Start", "fine.Update", "fine.LateUpdate"}));
}

// A scene singleton that clears its Instance on destruction and looks at another object.
struct Singleton : Component {
    // Static, so it outlives any world; OnDestroy has to reset it or it would be left pointing at
    // a freed component.
    static inline Singleton* Instance = nullptr;
    Node* other = nullptr;
    std::string seenName;
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        seenName = other->name();  // the other node must still exist
        Instance = nullptr;
    }
};

TEST_F(SceneTest, TeardownNotifiesEveryComponentBeforeFreeingAny) {
    std::string seen;
    {
        // A world of its own, in an inner block, so that its destructor runs inside the test and
        // the results can be checked afterwards. They land in seen and journal, which both outlive
        // it.
        World local;
        Node* a = local.CreateNode("Controller");
        auto* s = a->AddComponent<Singleton>();
        s->other = local.CreateNode("Other");
        local.CreateNode("Late")->AddComponent<Recorder>(&journal, "late");
        EXPECT_EQ(Singleton::Instance, s);
        journal.clear();
        struct Spy : Component {
            Singleton* s = nullptr;
            std::string* seen = nullptr;
            // Reads from the Singleton during teardown, so this works only if that component was
            // notified earlier and has not been freed yet. The value travels on through the
            // pointer, as the spy dies with its world.
            void OnDestroy() override { *seen = s->seenName; }
        };
        auto* spy = s->other->AddComponent<Spy>();
        spy->s = s;
        spy->seen = &seen;
    }
    EXPECT_EQ(Singleton::Instance, nullptr);
    EXPECT_EQ(seen, "Other");
    EXPECT_EQ(journal, (Journal{"late.OnDisable", "late.OnDestroy"}));
}

}  // namespace
}  // namespace facet::engine::test
