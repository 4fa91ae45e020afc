/*
 * Checks coroutine routines started on a component: in which frame and at which point of it they
 * resume, and what stops them. Host supplies the routine bodies, and its notes carry the frame
 * number, so the journal shows both order and timing. StartRoutine runs a body at once up to its
 * first co_await; after that the world's steps resume it, with NextFrame and WaitSeconds before
 * LateUpdate and EndOfFrame after rendering. The clock starts at frame 0, so a routine started
 * before any step notes "@0". Stopping a routine destroys its locals immediately, which the tests
 * observe through a counter.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>

#include "recorder.h"
#include "support/log_capture.h"

namespace facet::engine::test {
namespace {

// Adds the current frame number, so "waited" in frame 10 becomes "waited@10". The number is read
// at the time of the call: a test asking for At("h.waited") asks about the present frame only.
std::string At(const std::string& what) {
    return what + "@" + std::to_string(Time::frameCount());
}

// Counts live instances, to see that a stopped routine's locals are released.
struct Sentinel {
    explicit Sentinel(int* live) : live_(live) { ++*live_; }
    ~Sentinel() { --*live_; }
    // A copy would lower the counter in its destructor without ever having raised it.
    Sentinel(const Sentinel&) = delete;
    Sentinel& operator=(const Sentinel&) = delete;
    int* live_;
};

// A Recorder whose frame calls carry the frame number and whose other lifecycle calls are
// silenced, so the journal is left to the routines and the update passes.
class Host : public Recorder {
  public:
    using Recorder::Recorder;

    Routine WaitThenNote(float seconds) {
        co_await WaitSeconds{seconds};
        Note(At("waited"));
    }
    Routine Frames() {
        Note(At("begin"));
        co_await NextFrame{};
        Note(At("next"));
        co_await EndOfFrame{};
        Note(At("end"));
    }
    Routine Child() {
        Note(At("child"));
        co_await NextFrame{};
        Note(At("child done"));
    }
    Routine Parent() {
        co_await Child();
        Note(At("parent after child"));
        co_await Child();
        Note(At("parent done"));
    }
    Routine Holding(int* live) {
        Sentinel s(live);
        // Far longer than any test steps (1000 frames of 0.1 s), so the sentinel is released only
        // when the routine is stopped, not because it finished.
        co_await WaitSeconds{100};
    }
    Routine StopsItself() {
        Note(At("stopping"));
        // Stops the routine that is executing this very line. It still runs on to the next
        // co_await, but is not resumed from there.
        StopAllRoutines();
        co_await NextFrame{};
        Note(At("never"));
    }
    Routine Throws() {
        // Suspends first, so the exception comes up while the world is stepping and not inside
        // StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("broken file");
    }

  protected:
    void Update() override { Note(At("Update")); }
    void LateUpdate() override { Note(At("LateUpdate")); }
    void Awake() override {}
    void OnEnable() override {}
    void Start() override {}
    void OnDisable() override {}
    void OnDestroy() override {}
};

class RoutineTest : public SceneTest {
  protected:
    RoutineTest() {
        node = world.CreateNode("Host");
        host = node->AddComponent<Host>(&journal, "h");
        // Marks the point of rendering, which lets the tests tell what runs before it from what
        // runs after it.
        world.AddHook(FramePhase::Render, [this] { journal.push_back(At("render")); });
    }
    // Steps until the journal holds `what` (or gives up), returning the frame it was seen.
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step();
    }
    bool Saw(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    Node* node = nullptr;
    Host* host = nullptr;
};

TEST_F(RoutineTest, NextFrameResumesAfterUpdatesAndEndOfFrameAfterRendering) {
    world.Step();  // frame 1
    journal.clear();
    host->StartRoutine(host->Frames());  // between frames: "now" is frame 1
    StepFrames(1);
    EXPECT_EQ(journal, (Journal{"h.begin@1", "h.Update@2", "h.next@2", "h.LateUpdate@2", "render@2",
                                "h.end@2"}));
}

struct TableCase {
    const char* label;
    float seconds;
    float step;
    // The first frame in which the summed steps reach the wait, and at least 1. With 2 s and steps
    // of 0.3 s, six steps give 1.8 s, which is short, so the seventh is expected.
    int expectedFrame;
};
// GoogleTest finds this overload by its name and argument type and prints the label for a failing
// case instead of the struct's raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.label;
}

class WaitTable : public RoutineTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(WaitTable, WaitSecondsResumesInTheFrameWhereTheTimeIsUp) {
    const TableCase c = GetParam();
    // Replaces the fixture's step of 0.1 s; the fixture's destructor clears it again.
    Time::SetFixedStep(c.step);
    host->StartRoutine(host->WaitThenNote(c.seconds));  // before frame 1
    int seenAt = -1;
    // The limit ends the loop if the routine never resumes, in which case seenAt stays -1 and the
    // check fails.
    for (int i = 0; i < 400 && seenAt < 0; ++i) {
        world.Step();
        if (Saw(At("h.waited")))
            seenAt = Time::frameCount();
    }
    EXPECT_EQ(seenAt, c.expectedFrame);
}

// The last argument names each case after its label, so labels must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(FixedSteps, WaitTable,
                         ::testing::Values(TableCase{"OneSecondInTenths", 1.0f, 0.1f, 10},
                                           TableCase{"OneSecondAt60", 1.0f, 1.0f / 60.0f, 60},
                                           TableCase{"HalfSecondAt30", 0.5f, 1.0f / 30.0f, 15},
                                           // 2.1 s is the first step past 2 s
                                           TableCase{"TwoSecondsInLongSteps", 2.0f, 0.3f, 7},
                                           TableCase{"ZeroWaitsOneFrame", 0.0f, 0.1f, 1}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(RoutineTest, WaitSecondsStandsStillAtTimeScaleZero) {
    host->StartRoutine(host->WaitThenNote(0.5f));
    StepFrames(3);  // 0.3 s
    Time::SetTimeScale(0.0f);
    StepFrames(50);
    EXPECT_FALSE(Saw(At("h.waited")));
    // The check above covers the present frame only; this one looks for the entry in any frame by
    // its prefix.
    EXPECT_FALSE(std::any_of(journal.begin(), journal.end(),
                             [](const std::string& s) { return s.rfind("h.waited", 0) == 0; }));
    Time::SetTimeScale(1.0f);
    // Brings the scaled time to 0.4 s, since the 50 frames at scale zero added nothing.
    StepFrames(1);
    EXPECT_FALSE(Saw(At("h.waited")));
    StepFrames(1);  // 0.5 s of scaled time are now over
    EXPECT_TRUE(Saw(At("h.waited")));
}

TEST_F(RoutineTest, HalfTimeScaleDoublesTheWait) {
    Time::SetTimeScale(0.5f);
    host->StartRoutine(host->WaitThenNote(1.0f));
    // Each frame now counts for 0.05 s, so 19 frames make 0.95 s and the 20th completes the
    // second.
    StepFrames(19);
    EXPECT_FALSE(Saw(At("h.waited")));
    StepFrames(1);
    EXPECT_TRUE(Saw(At("h.waited")));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd) {
    host->StartRoutine(host->Parent());
    StepFrames(3);
    std::erase_if(journal, [](const std::string& s) {
        return s.find("Update") != std::string::npos || s.find("render") != std::string::npos;
    });
    // When the child ends in frame 1, the parent goes on in that same frame and the second child
    // begins at once; awaiting a routine costs no frame of its own. The third step adds nothing.
    EXPECT_EQ(journal, (Journal{"h.child@0", "h.child done@1", "h.parent after child@1",
                                "h.child@1", "h.child done@2", "h.parent done@2"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    int live = 0;
    const RoutineHandle a = host->StartRoutine(host->Holding(&live));
    EXPECT_TRUE(host->IsRoutineRunning(a));
    node->SetActive(false);  // deactivating the node stops them
    // The locals are gone as soon as SetActive returns, with no step in between. Disabling the
    // component and destroying the node are held to the same rule below.
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(host->IsRoutineRunning(a));
    node->SetActive(true);
    host->StartRoutine(host->Holding(&live));
    host->SetEnabled(false);  // so does disabling the component
    EXPECT_EQ(live, 0);
    host->SetEnabled(true);
    host->StartRoutine(host->Holding(&live));
    world.Destroy(node);  // and destroying it
    EXPECT_EQ(live, 0);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleStopsOnlyThatRoutine) {
    int live = 0;
    const RoutineHandle a = host->StartRoutine(host->Holding(&live));
    // The same routine body on the same owner, so only the handles tell the two apart.
    const RoutineHandle b = host->StartRoutine(host->Holding(&live));
    EXPECT_EQ(live, 2);
    host->StopRoutine(a);
    EXPECT_EQ(live, 1);
    EXPECT_TRUE(host->IsRoutineRunning(b));
    host->StopRoutine(a);  // a stale handle is harmless
    host->StopAllRoutines();
    EXPECT_EQ(live, 0);
}

// Freeing a stopped routine runs its locals' destructors, which may reach the scheduler again.
struct Reentrant {
    Host* host;
    ~Reentrant() {
        // Each destructor stops the Frames routine that the one before it started, then starts a
        // new one, so after three of them a single one is left.
        host->StopAllRoutines();
        host->StartRoutine(host->Frames());
    }
};

TEST_F(RoutineTest, LocalsThatStopAndStartRoutinesWhileBeingFreedAreSafe) {
    struct Local : Component {
        Host* host = nullptr;
        Routine Hold() {
            Reentrant r{host};
            co_await WaitSeconds{100};
        }
    };
    auto* local = node->AddComponent<Local>();
    local->host = host;
    for (int i = 0; i < 3; ++i)
        local->StartRoutine(local->Hold());
    local->StopAllRoutines();
    StepFrames(2);
    // The surviving routine began in frame 0, so it passes NextFrame and EndOfFrame in frame 1 and
    // has finished by the second step, leaving nothing running.
    EXPECT_TRUE(Saw("h.next@1"));
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    host->StartRoutine(host->StopsItself());
    StepFrames(2);
    EXPECT_TRUE(Saw("h.stopping@0"));
    EXPECT_FALSE(std::any_of(journal.begin(), journal.end(),
                             [](const std::string& s) { return s.rfind("h.never", 0) == 0; }));
}

TEST_F(RoutineTest, AFailingRoutineIsStoppedAndLogged) {
    facet::test::LogCapture log;
    const RoutineHandle h = host->StartRoutine(host->Throws());
    StepFrames(1);
    EXPECT_FALSE(host->IsRoutineRunning(h));
    EXPECT_TRUE(log.ContainsError("failed and was stopped: broken file"));
    StepFrames(1);  // the world goes on
}

TEST_F(RoutineTest, StartingOnAnInactiveOwnerIsRefused) {
    facet::test::LogCapture log;
    node->SetActive(false);
    // Calling Frames() only creates the routine. As the start is refused, its body does not run
    // even to the first co_await, so no "begin" note appears.
    EXPECT_FALSE(host->StartRoutine(host->Frames()).valid());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.ContainsError("was not started"));
}

TEST_F(RoutineTest, EndOfFrameAwaitedAtTheEndOfAFrameWaitsForTheNextOne) {
    struct Chain : Component {
        Journal* j = nullptr;
        Routine Run() {
            // Started from Start in frame 1, so this first wait ends after that frame's rendering.
            // The second wait then begins while the end of the frame is being handled and must not
            // be met in the same pass, or both notes would fall in frame 1.
            co_await EndOfFrame{};
            j->push_back(At("first end"));
            co_await EndOfFrame{};
            j->push_back(At("second end"));
        }
        void Start() override { StartRoutine(Run()); }
    };
    world.CreateNode("C")->AddComponent<Chain>()->j = &journal;
    StepFrames(2);
    // Drops the fixture host's update notes; the chain's own entries have no "h." prefix and stay.
    std::erase_if(journal, [](const std::string& s) { return s.rfind("h.", 0) == 0; });
    EXPECT_EQ(journal, (Journal{"render@1", "first end@1", "render@2", "second end@2"}));
}

}  // namespace
}  // namespace facet::engine::test
