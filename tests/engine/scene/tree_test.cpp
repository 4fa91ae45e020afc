#include <gtest/gtest.h>

#include <functional>

#include "recorder.h"
#include "support/log_capture.h"

namespace facet::engine::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

std::vector<std::string> Names(Node* parent) {
    std::vector<std::string> names;
    for (Node* c : parent->children())
        names.push_back(c->name());
    return names;
}

struct Marker : Component {};

// Root
//   A
//     Target (1)      <- deeper, but in the first child's subtree
//   B
//     Target (2)
//   Inner
//     Target (3, has Marker)
class FindTest : public SceneTest {
  protected:
    FindTest() {
        root = world.CreateNode("Root");
        Node* a = root->CreateChild("A");
        a->CreateChild("X")->CreateChild("Target")->tag = "1";
        root->CreateChild("B")->CreateChild("Target")->tag = "2";
        Node* inner = root->CreateChild("Inner");
        Node* third = inner->CreateChild("Target");
        third->tag = "3";
        third->AddComponent<Marker>();
    }
    Node* root = nullptr;
};

TEST_F(FindTest, DeepFindPrefersADirectChildThenWalksSubtreesInOrder) {
    EXPECT_EQ(root->FindDeepChild("Target")->tag, "1");
    root->CreateChild("Target")->tag = "direct";
    EXPECT_EQ(root->FindDeepChild("Target")->tag, "direct");
    EXPECT_EQ(root->FindDeepChild("Missing"), nullptr);
}

TEST_F(FindTest, DeepFindOfTypeGivesTheFoundNodesComponentOnly) {
    // The first node named "Target" has no Marker, so nothing is found even though a later one
    // carries it.
    EXPECT_EQ(root->FindDeepChildOfType<Marker>("Target"), nullptr);
    EXPECT_NE(root->Find("Inner")->FindDeepChildOfType<Marker>("Target"), nullptr);
}

TEST_F(FindTest, FindTakesDirectChildrenAndPathsIncludingInactiveNodes) {
    root->Find("B")->SetActive(false);
    EXPECT_EQ(root->Find("B/Target")->tag, "2");
    EXPECT_EQ(root->Find("A/X/Target")->tag, "1");
    EXPECT_EQ(root->Find("Target"), nullptr);
    EXPECT_EQ(root->Find("A/Missing/Target"), nullptr);
    EXPECT_EQ(world.Find("Root/Inner/Target")->tag, "3");
    EXPECT_EQ(world.Find("Root/Inner/Target")->Path(), "Root/Inner/Target");
}

TEST_F(FindTest, ComponentSearchesSkipInactiveNodesUnlessAsked) {
    root->Find("Inner")->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
    Node* deep = root->Find("Inner/Target");
    root->AddComponent<Marker>();
    EXPECT_EQ(deep->GetComponentInParent<Marker>(true), deep->GetComponent<Marker>());
    deep->GetComponent<Marker>()->SetEnabled(false);
    EXPECT_EQ(deep->GetComponentInParent<Marker>(true), deep->GetComponent<Marker>());
}

TEST_F(SceneTest, SiblingIndexMovesAndClamps) {
    Node* p = world.CreateNode("P");
    for (const char* n : {"a", "b", "c", "d"})
        p->CreateChild(n);
    p->Find("d")->SetSiblingIndex(1);
    EXPECT_EQ(Names(p), (std::vector<std::string>{"a", "d", "b", "c"}));
    p->Find("a")->SetSiblingIndex(99);
    EXPECT_EQ(Names(p), (std::vector<std::string>{"d", "b", "c", "a"}));
    p->Find("c")->SetSiblingIndex(-5);
    EXPECT_EQ(Names(p), (std::vector<std::string>{"c", "d", "b", "a"}));
    p->Find("d")->SetAsLastSibling();
    EXPECT_EQ(Names(p), (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_EQ(p->Find("a")->GetSiblingIndex(), 2);
}

TEST_F(SceneTest, SetParentKeepsWorldOrLocalTransformAsAsked) {
    Node* holder = world.CreateNode("Holder");
    holder->SetLocalPosition({10, 0, 0});
    holder->SetLocalScale({2, 2, 2});
    holder->SetLocalEulerAngles({0, 0, 90});
    Node* n = world.CreateNode("N");
    n->SetLocalPosition({1, 2, 3});

    n->SetParent(holder, true);
    ExpectNear(n->position(), {1, 2, 3});
    ExpectNear(n->lossyScale(), {1, 1, 1});
    ExpectNear(n->localPosition(), {1, 4.5f, 1.5f});

    Node* m = world.CreateNode("M");
    m->SetLocalPosition({1, 0, 0});
    m->SetParent(holder, false);
    ExpectNear(m->localPosition(), {1, 0, 0});
    ExpectNear(m->position(), {10, 2, 0});
}

TEST_F(SceneTest, StructureVersionMovesWithEveryChangeOfTheTree) {
    Node* p = world.CreateNode("P");
    Node* a = p->CreateChild("a");
    p->CreateChild("b");
    uint64_t v = world.structureVersion();
    const std::vector<std::function<void()>> changes = {
        [&] { a->SetAsLastSibling(); },
        [&] { a->SetActive(false); },
        [&] { a->SetParent(nullptr); },
        [&] { world.CreateNode("c"); },
        [&] {
            world.Destroy(a);
            world.CollectDestroyed();
        },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_GT(world.structureVersion(), v);
        v = world.structureVersion();
    }
    p->SetLocalPosition({1, 2, 3});  // a move is not a change of structure
    EXPECT_EQ(world.structureVersion(), v);
}

TEST_F(SceneTest, PathVersionMovesOnlyWhenAPathCouldLeadElsewhere) {
    Node* p = world.CreateNode("P");
    Node* a = p->CreateChild("a");
    p->CreateChild("b");
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool moves;
    };
    const std::vector<Change> changes = {
        {"rename", [&] { a->SetName("a2"); }, true},
        {"reorder", [&] { a->SetAsLastSibling(); }, true},
        {"new parent", [&] { a->SetParent(nullptr); }, true},
        {"new node", [&] { world.CreateNode("c"); }, true},
        {"hide", [&] { a->SetActive(false); }, false},
        {"move",
         [&] {
             a->SetLocalPosition({1, 2, 3});
         },
         false},
        {"new component", [&] { a->AddComponent<Marker>(); }, false},
        {"node freed",
         [&] {
             world.Destroy(a);
             world.CollectDestroyed();
         },
         true},
    };
    for (const Change& change : changes) {
        const uint64_t before = world.pathVersion();
        change.apply();
        EXPECT_EQ(world.pathVersion() > before, change.moves) << change.what;
    }
}

TEST_F(SceneTest, TreeVersionMovesWithChangesInsideTheTreeOnly) {
    Node* ui = world.CreateNode("HUD");
    Node* deep = ui->CreateChild("Panel")->CreateChild("Button");
    Node* other = world.CreateNode("PolyPicture");
    Node* spark = other->CreateChild("Particle");
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool inside;
    };
    const std::vector<Change> changes = {
        {"shown elsewhere", [&] { spark->SetActive(false); }, false},
        {"new node elsewhere", [&] { other->CreateChild("Pen"); }, false},
        {"hidden deep inside", [&] { deep->SetActive(false); }, true},
        {"new component", [&] { deep->AddComponent<Marker>(); }, true},
        {"moved out", [&] { deep->SetParent(other); }, true},
        {"moved in", [&] { spark->SetParent(ui); }, true},
        {"reordered", [&] { spark->SetAsFirstSibling(); }, true},
        {"freed",
         [&] {
             world.Destroy(spark);
             world.CollectDestroyed();
         },
         true},
    };
    for (const Change& change : changes) {
        const uint64_t before = world.treeVersion(*ui);
        change.apply();
        EXPECT_EQ(world.treeVersion(*ui) > before, change.inside) << change.what;
    }
}

TEST_F(SceneTest, SetParentRefusesACycle) {
    facet::test::LogCapture log;
    Node* a = world.CreateNode("A");
    Node* b = a->CreateChild("B");
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(log.ContainsError("its own subtree"));
}

TEST_F(SceneTest, WorldTransformFollowsParentChanges) {
    Node* p = world.CreateNode("P");
    Node* c = p->CreateChild("C");
    c->SetLocalPosition({1, 0, 0});
    ExpectNear(c->position(), {1, 0, 0});
    const uint64_t before = c->transformVersion();
    p->SetLocalPosition({0, 5, 0});
    ExpectNear(c->position(), {1, 5, 0});
    EXPECT_GT(c->transformVersion(), before);
    c->SetPosition({0, 0, 0});
    ExpectNear(c->localPosition(), {0, -5, 0});
    ExpectNear(c->InverseTransformPoint({0, 5, 0}), {0, 5, 0});
}

TEST_F(SceneTest, SettingTheSameTransformKeepsTheMatricesButANewParentDoesNot) {
    Node* p = world.CreateNode("P");
    Node* q = world.CreateNode("Q");
    q->SetLocalPosition({0, 0, 7});
    Node* c = p->CreateChild("C");
    Node* grandchild = c->CreateChild("G");
    c->SetLocalPosition({1, 2, 3});
    ExpectNear(grandchild->position(), {1, 2, 3});
    const uint64_t before = grandchild->transformVersion();
    c->SetLocalPosition({1, 2, 3});
    c->SetLocalScale(Vec3::One());
    c->SetLocalRotation(Quat::Identity());
    ExpectNear(grandchild->position(), {1, 2, 3});
    EXPECT_EQ(grandchild->transformVersion(), before) << "nothing moved";

    c->SetLocalPosition({1, 2, -0.0f});  // another zero is another value
    c->SetLocalPosition({1, 2, 3});
    ExpectNear(grandchild->position(), {1, 2, 3});
    EXPECT_GT(grandchild->transformVersion(), before);

    // Its local values stay as they were, but it now hangs under Q.
    c->SetParent(q, false);
    ExpectNear(c->localPosition(), {1, 2, 3});
    ExpectNear(grandchild->position(), {1, 2, 10});
}

TEST_F(SceneTest, RotateInOwnOrWorldAxesAndAroundAPoint) {
    Node* p = world.CreateNode("P");
    p->SetLocalEulerAngles({0, 0, 90});
    Node* n = p->CreateChild("N");
    n->Rotate({90, 0, 0}, Space::Self);  // about its own x, which the parent turned onto world y
    ExpectNear(n->rotation() * Vec3::Forward(), {1, 0, 0});
    Node* m = p->CreateChild("M");
    m->Rotate({90, 0, 0}, Space::World);  // about the world's x
    ExpectNear(m->rotation() * Vec3::Forward(), {0, -1, 0});

    Node* orbit = world.CreateNode("Orbit");
    orbit->SetPosition({2, 0, 0});
    orbit->RotateAround({1, 0, 0}, Vec3::Forward(), 90);
    ExpectNear(orbit->position(), {1, 1, 0});
    ExpectNear(orbit->right(), {0, 1, 0});
}

TEST_F(SceneTest, ChangingChildrenDuringAGuardedLoopIsRefusedWithTheFix) {
    facet::test::LogCapture log;
    Node* p = world.CreateNode("Panel");
    p->CreateChild("a");
    p->CreateChild("b");
    Node* elsewhere = world.CreateNode("Elsewhere");
    for (Node* c : p->children()) {
        EXPECT_FALSE(c->SetParent(elsewhere));
        EXPECT_EQ(p->CreateChild("extra"), nullptr);
        EXPECT_FALSE(c->SetSiblingIndex(0));
        c->SetActive(false);  // activity does not change the list: allowed
    }
    EXPECT_EQ(Names(p), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(log.ContainsError("collect the children into a list first"));
    EXPECT_TRUE(log.ContainsError("World::Destroy"));

    // The fix the message names: walk a snapshot, or destroy deferred.
    for (Node* c : p->ChildrenSnapshot())
        c->SetParent(elsewhere);
    EXPECT_EQ(p->childCount(), 0u);
    for (Node* c : elsewhere->children())
        world.Destroy(c);
    world.CollectDestroyed();
    EXPECT_EQ(elsewhere->childCount(), 0u);
}

}  // namespace
}  // namespace facet::engine::test
