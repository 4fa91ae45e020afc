// The frame calls only the components whose class defines a callback: these cases make sure
// no class that does define one is left out, however it defines it, and that the start pass
// keeps the order a walk over every component would have had.

#include <gtest/gtest.h>

#include <string>

#include "recorder.h"

namespace facet::engine::test {
namespace {

// Notes the frame callbacks of each kind of class below.
class Noting : public Component {
  public:
    Noting(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    Noting(const Noting&) = default;

  protected:
    void Note(const char* what) const { journal_->push_back(label_ + "." + what); }

  private:
    Journal* journal_;
    std::string label_;
};

class PublicUpdate : public Noting {
  public:
    using Noting::Noting;
    void Update() override { Note("Update"); }
};

class PrivateLateUpdate : public Noting {
  public:
    using Noting::Noting;

  private:
    void LateUpdate() override { Note("LateUpdate"); }
};

// Defines nothing itself: its Update comes from the class above it.
class InheritedUpdate : public PublicUpdate {
  public:
    using PublicUpdate::PublicUpdate;
};

class StartOnly : public Noting {
  public:
    using Noting::Noting;

  protected:
    void Start() override { Note("Start"); }
};

TEST_F(SceneTest, EveryWayOfDefiningACallbackIsCalled) {
    Node* n = world.CreateNode("N");
    n->AddComponent<Noting>(&journal, "none");
    n->AddComponent<PublicUpdate>(&journal, "public");
    n->AddComponent<PrivateLateUpdate>(&journal, "private");
    n->AddComponent<InheritedUpdate>(&journal, "inherited");
    n->AddComponent<StartOnly>(&journal, "start");
    world.Step();
    world.Step();
    EXPECT_EQ(journal,
              (Journal{"start.Start", "public.Update", "inherited.Update", "private.LateUpdate",
                       "public.Update", "inherited.Update", "private.LateUpdate"}));
}

TEST_F(SceneTest, ACloneGetsTheCallbacksItsClassDefines) {
    Node* original = world.CreateNode("Original");
    original->AddComponent<PrivateLateUpdate>(&journal, "late");
    original->AddComponent<Noting>(&journal, "none");
    original->CreateChild("Child")->AddComponent<StartOnly>(&journal, "start");
    original->SetActive(false);
    Node* copy = original->Clone();
    copy->SetActive(true);
    world.Step();
    EXPECT_EQ(journal, (Journal{"start.Start", "late.LateUpdate"}));
}

// Enables `target` from its Start, as a menu might show a panel.
class Enabler : public Component {
  public:
    Component* target = nullptr;

  protected:
    void Start() override { target->SetEnabled(true); }
};

TEST_F(SceneTest, OneEnabledByAStartStartsThisFrameOnlyWhenItComesLater) {
    Node* n = world.CreateNode("N");
    auto* earlier = n->AddComponent<Recorder>(&journal, "earlier");
    earlier->SetEnabled(false);
    auto* first = n->AddComponent<Enabler>();
    auto* later = n->AddComponent<Recorder>(&journal, "later");
    later->SetEnabled(false);
    auto* second = n->AddComponent<Enabler>();
    first->target = later;
    second->target = earlier;
    journal.clear();

    world.Step();
    EXPECT_EQ(journal, (Journal{"later.OnEnable", "later.Start", "earlier.OnEnable", "later.Update",
                                "later.LateUpdate"}));
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"earlier.Start", "earlier.Update", "later.Update",
                                "earlier.LateUpdate", "later.LateUpdate"}));
}

TEST_F(SceneTest, DisabledBeforeItsFirstFrameItStartsWhenEnabledAgain) {
    Node* n = world.CreateNode("N");
    auto* r = n->AddComponent<Recorder>(&journal, "r");
    r->SetEnabled(false);
    world.Step();
    r->SetEnabled(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(SceneTest, OneDestroyedBeforeItStartedIsForgotten) {
    Node* keep = world.CreateNode("Keep");
    keep->AddComponent<Recorder>(&journal, "keep");
    Node* gone = world.CreateNode("Gone");
    auto* doomed = gone->AddComponent<Recorder>(&journal, "gone");
    world.Destroy(doomed);
    world.Destroy(world.CreateNode("AlsoGone"));
    world.CollectDestroyed();
    journal.clear();
    world.Step();
    world.Step();
    EXPECT_EQ(journal, (Journal{"keep.Start", "keep.Update", "keep.LateUpdate", "keep.Update",
                                "keep.LateUpdate"}));
}

}  // namespace
}  // namespace facet::engine::test
