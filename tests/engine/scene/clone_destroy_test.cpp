/*
 * Exercises how nodes and components are copied, destroyed and swept away by a scene load. The
 * clone cases share a fixture whose inactive template points both into its own subtree and out of
 * it, so a copy can be checked for what it remaps and what it shares. Most other cases attach
 * Recorder components, clear the journal once the setup calls are in it, act on the world and
 * compare the journal with an exact list, so a missing, extra or misplaced callback fails.
 * Destruction has two stages: Destroy takes effect on state and lookups at once, while OnDestroy
 * and the removal wait for the end of Step or for CollectDestroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/component_ref.h"
#include "recorder.h"
#include "support/log_capture.h"

namespace facet::engine::test {
namespace {

// Counts its Awake calls, so a test can tell a component that still sleeps (0) from one that woke
// once (1).
struct PenMarkerLike : Component {
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

// Holds references into its own subtree and one outside it.
struct PenLike : Component {
    std::vector<PenMarkerLike*> markers;
    Node* tip = nullptr;
    Node* picture = nullptr;  // outside the pen: must stay shared
    float speed = 1.0f;
    // Gives the copy its own references. A target that was cloned along is replaced by its
    // counterpart, so tip and markers end up inside the new subtree; picture has no counterpart
    // and keeps its value. A further pointer into the subtree needs its own line here, or the copy
    // would go on pointing at the template's nodes.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(markers);
        map.Remap(tip);
        map.Remap(picture);
    }
};

struct Unclonable : Component {
    // A unique_ptr member deletes the implicit copy constructor, which is what makes this
    // component impossible to clone.
    std::unique_ptr<int> owned = std::make_unique<int>(1);
};

// Builds Picture > PenTemplate > Tip, with a PenLike on the template and a marker on Tip.
class CloneTest : public SceneTest {
  protected:
    CloneTest() {
        picture = world.CreateNode("Picture");
        templ = picture->CreateChild("PenTemplate");
        // Switched off before any component is added, so nothing on the template ever wakes and
        // the marker's awakeCount stays 0 for the copies to start from.
        templ->SetActive(false);
        pen = templ->AddComponent<PenLike>();
        pen->picture = picture;
        pen->speed = 3.0f;
        pen->tip = templ->CreateChild("Tip");
        pen->markers.push_back(pen->tip->AddComponent<PenMarkerLike>());
        pen->tip->SetLocalPosition({0, 1, 0});
    }
    Node* picture = nullptr;
    Node* templ = nullptr;
    PenLike* pen = nullptr;
};

TEST_F(CloneTest, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
    Node* copy = templ->Clone(picture);
    auto* copyPen = copy->GetComponent<PenLike>();
    ASSERT_NE(copyPen, nullptr);
    EXPECT_NE(copyPen, pen);
    EXPECT_EQ(copyPen->speed, 3.0f);
    EXPECT_EQ(copyPen->tip, copy->Find("Tip"));
    ASSERT_EQ(copyPen->markers.size(), 1u);
    EXPECT_EQ(copyPen->markers[0], copy->Find("Tip")->GetComponent<PenMarkerLike>());
    EXPECT_EQ(copyPen->picture, picture);
    EXPECT_EQ(copy->parent(), picture);
    // The template is child 0 of Picture, so a copy appended after it has index 1.
    EXPECT_EQ(copy->GetSiblingIndex(), 1);
}

TEST_F(CloneTest, CloneOfAnInactiveTemplateWakesOnActivation) {
    Node* copy = templ->Clone(picture);
    auto* marker = copy->Find("Tip")->GetComponent<PenMarkerLike>();
    // The copy takes over the template's own inactive flag, so cloning alone wakes nothing; the
    // SetActive call below does it, at once and without a frame step.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(marker->awakeCount, 0);
    copy->SetActive(true);
    EXPECT_EQ(marker->awakeCount, 1);
    EXPECT_EQ(pen->markers[0]->awakeCount, 0);  // the template still sleeps
}

TEST_F(CloneTest, CloneIsIndependentOfTheOriginal) {
    Node* copy = templ->Clone(picture);
    copy->Find("Tip")->SetLocalPosition({5, 5, 5});
    copy->SetName("Pen1");
    copy->GetComponent<PenLike>()->speed = 9.0f;
    EXPECT_EQ(templ->Find("Tip")->localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(templ->name(), "PenTemplate");
    EXPECT_EQ(pen->speed, 3.0f);
    // A clone of a clone remaps again, to its own children.
    Node* second = copy->Clone();
    EXPECT_EQ(second->GetComponent<PenLike>()->tip, second->Find("Tip"));
    // Without a parent argument the clone becomes a root, even though the node it was made from
    // hangs under picture.
    EXPECT_EQ(second->parent(), nullptr);
}

TEST_F(CloneTest, InstantiatePlacesTheCopyBeforeItWakes) {
    struct WhereAmI : Component {
        Vec3 atAwake;
        // Keeps the position as it was during Awake. Were the copy moved only after waking, this
        // would not be the position passed to Instantiate, although the node would end up in the
        // right place.
        void Awake() override { atAwake = node()->position(); }
    };
    Node* src = world.CreateNode("Src");
    src->AddComponent<WhereAmI>();
    Node* copy = world.Instantiate(*src, {4, 5, 6}, Quat::Identity());
    EXPECT_EQ(copy->GetComponent<WhereAmI>()->atAwake, Vec3(4, 5, 6));
}

// One uncopyable component must not spoil the whole clone: it is dropped with an error, while the
// PenLike beside it is still copied.
TEST_F(CloneTest, AComponentThatCannotBeCopiedIsLeftOutWithAMessage) {
    facet::test::LogCapture log;
    templ->AddComponent<Unclonable>();
    Node* copy = templ->Clone();
    EXPECT_EQ(copy->GetComponent<Unclonable>(), nullptr);
    EXPECT_NE(copy->GetComponent<PenLike>(), nullptr);
    EXPECT_TRUE(log.ContainsError("cannot be copied"));
}

TEST_F(SceneTest, DestroyDuringUpdateTakesEffectAtTheFramesEnd) {
    struct Killer : Component {
        Node* victim = nullptr;
        size_t childrenSeen = 0;
        void Update() override {
            if (!victim)
                return;
            // Only marks the victim and disables it. The node stays in its parent's list until the
            // frame ends, so the pointer may still be used on the next line.
            world().Destroy(victim);
            childrenSeen = victim->parent()->childCount();  // still there this frame
            // Makes the request a one-off; by the next frame the node is gone and the pointer
            // would dangle.
            victim = nullptr;
        }
    };
    Node* holder = world.CreateNode("Holder");
    Node* victim = holder->CreateChild("Victim");
    victim->AddComponent<Recorder>(&journal, "victim");
    auto* killer = world.CreateNode("Killer")->AddComponent<Killer>();
    world.CreateNode("Later")->AddComponent<Recorder>(&journal, "later");
    // A first frame with no victim set gets the Start calls out of the way, so the journal below
    // holds one ordinary frame. The victim was created before the killer, which is why its Update
    // still comes first.
    world.Step();
    journal.clear();
    killer->victim = victim;
    world.Step();
    EXPECT_EQ(killer->childrenSeen, 1u);
    EXPECT_EQ(holder->childCount(), 0u);
    // Disabled at once and no longer updated; destroyed at the end of the frame.
    EXPECT_EQ(journal, (Journal{"victim.Update", "victim.OnDisable", "later.Update",
                                "later.LateUpdate", "victim.OnDestroy"}));
}

TEST_F(SceneTest, DestroyingAComponentKeepsItsNode) {
    Node* n = world.CreateNode("N");
    auto* r = n->AddComponent<Recorder>(&journal, "r");
    const uint64_t id = r->instanceId();
    EXPECT_EQ(world.ComponentById(id), r);
    world.Destroy(r);
    // Both lookups, by type and by id, stop finding the component as soon as Destroy returns; the
    // step below then takes it off the node.
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.ComponentById(id), nullptr);
    world.Step();
    EXPECT_EQ(n->componentCount(), 0u);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(SceneTest, DestroyingAParentAndItsChildInOneFrameFreesBothOnce) {
    Node* p = world.CreateNode("P");
    Node* c = p->CreateChild("C");
    c->AddComponent<Recorder>(&journal, "c");
    world.Destroy(c);
    world.Destroy(p);
    // Asking again for a node already marked, directly or through its parent, changes nothing: the
    // journal has one OnDisable and one OnDestroy.
    world.Destroy(c);
    world.Step();
    EXPECT_EQ(world.rootCount(), 0u);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(SceneTest, SceneLoadKeepsPersistentRootsOnly) {
    Node* keeper = world.CreateNode("Receiver");
    keeper->AddComponent<Recorder>(&journal, "keeper");
    world.DontDestroyOnLoad(keeper->CreateChild("Inner"));  // marks the root
    world.CreateNode("Old")->AddComponent<Recorder>(&journal, "old");
    journal.clear();
    // Called between frames, the load runs before LoadScene returns. The old scene is torn down
    // first, so the builder already finds both of old's last calls in the journal. The keeper adds
    // no entry, since it is not even disabled.
    world.LoadScene("Main", [this](World& w) {
        w.CreateNode("New")->AddComponent<Recorder>(&journal, "new");
        EXPECT_EQ(journal, (Journal{"old.OnDisable", "old.OnDestroy"}));
    });
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_EQ(journal, (Journal{"old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable"}));
    EXPECT_NE(world.Find("Receiver"), nullptr);
    EXPECT_EQ(world.Find("Old"), nullptr);
}

TEST_F(SceneTest, SceneLoadAskedDuringAFrameRunsAtItsEnd) {
    struct Loader : Component {
        void Update() override {
            // The load removes the very node whose Update is running, so it is put off until the
            // frame is over. That is why "other" still gets its LateUpdate before it is disabled
            // and destroyed.
            world().LoadScene("Next", [](World& w) { w.CreateNode("NextRoot"); });
        }
    };
    world.CreateNode("Old")->AddComponent<Loader>();
    world.CreateNode("Other")->AddComponent<Recorder>(&journal, "other");
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"other.Start", "other.Update", "other.LateUpdate",
                                "other.OnDisable", "other.OnDestroy"}));
    EXPECT_EQ(world.rootCount(), 1u);
    EXPECT_EQ(world.activeSceneName(), "Next");
}

}  // namespace
}  // namespace facet::engine::test

namespace facet::engine::test {
namespace {

TEST_F(SceneTest, CloningDuringUpdateWakesTheCopyAtOnceAndUpdatesItNextFrame) {
    struct Cloner : Component {
        Node* templ = nullptr;
        Node* made = nullptr;
        void Update() override {
            // The guard limits this to one clone; without it every frame would add another copy
            // under the spawner.
            if (!made)
                made = templ->Clone(node());
        }
    };
    Node* templ = world.CreateNode("Template");
    templ->AddComponent<Recorder>(&journal, "t");
    templ->SetActive(false);
    journal.clear();
    auto* cloner = world.CreateNode("Spawner")->AddComponent<Cloner>();
    cloner->templ = templ;
    world.Step();
    ASSERT_NE(cloner->made, nullptr);
    EXPECT_TRUE(journal.empty());  // the template was inactive, so is the copy
    cloner->made->SetActive(true);
    world.Step();
    // The label is copied with the Recorder, so the copy also writes as "t". The template stays
    // inactive, so these entries can only come from the copy: it wakes in SetActive and starts in
    // the following step.
    EXPECT_EQ(journal, (Journal{"t.Awake", "t.OnEnable", "t.Start", "t.Update", "t.LateUpdate"}));
}

TEST_F(SceneTest, ANodeBeingDestroyedCannotBeMovedOutOfHarm) {
    facet::test::LogCapture log;
    Node* p = world.CreateNode("P");
    Node* c = p->CreateChild("C");
    Node* safe = world.CreateNode("Safe");
    world.Destroy(p);
    // Destroying a parent marks its whole subtree, so the child may no longer be moved. If
    // SetParent accepted it, the child would escape under a node that lives on.
    EXPECT_TRUE(c->isDestroyed());
    EXPECT_FALSE(c->SetParent(safe));
    EXPECT_TRUE(log.ContainsError("being destroyed"));
    // Frees what is marked without running a frame; only Safe is left as a root.
    world.CollectDestroyed();
    EXPECT_EQ(world.rootCount(), 1u);
}

TEST_F(SceneTest, ComponentsOfATypeAreListedInCreationOrder) {
    struct Panel : Component {};
    Node* a = world.CreateNode("A");
    auto* first = a->AddComponent<Panel>();
    Node* b = world.CreateNode("B");
    auto* second = b->AddComponent<Panel>();
    b->SetActive(false);
    // By default the search skips components on inactive nodes, here the one on B; passing true
    // includes them.
    EXPECT_EQ(world.FindComponentsOfType<Panel>(), (std::vector<Panel*>{first}));
    EXPECT_EQ(world.FindComponentsOfType<Panel>(true), (std::vector<Panel*>{first, second}));
    EXPECT_EQ(world.FindComponentOfType<Panel>(), first);
}

TEST_F(SceneTest, DestroyingAnInactiveBranchSendsOnlyOnDestroyToWhatWasAwake) {
    Node* p = world.CreateNode("P");
    p->AddComponent<Recorder>(&journal, "awake");
    p->SetActive(false);
    // Added while the node is inactive, so it never gets Awake and therefore no OnDestroy either.
    // The first recorder had its OnDisable when the node was switched off, before the journal was
    // cleared.
    p->AddComponent<Recorder>(&journal, "sleeper");  // never woke
    journal.clear();
    world.Destroy(p);
    world.CollectDestroyed();
    EXPECT_EQ(journal, (Journal{"awake.OnDestroy"}));
}

}  // namespace
}  // namespace facet::engine::test

namespace facet::engine::test {
namespace {

TEST_F(SceneTest, ComponentRefTurnsNullOnceTheComponentIsDestroyed) {
    Node* n = world.CreateNode("N");
    auto* r = n->AddComponent<Recorder>(&journal, "r");
    const ComponentRef<Recorder> ref(r);
    EXPECT_EQ(ref.get(), r);
    EXPECT_EQ(ref->label(), "r");
    world.Destroy(n);
    // The reference reads as null right after Destroy, before the frame end frees the component.
    // It must go on doing so after the step, when the raw pointer r no longer points at anything
    // valid.
    EXPECT_FALSE(ref);
    world.Step();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ComponentRef<Recorder>());
}

}  // namespace
}  // namespace facet::engine::test
