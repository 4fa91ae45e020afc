/*
 * Plays small clips on nodes in a test world and checks what they write to the scene, then checks
 * the parsers that read clips and controllers from JSON. Each world step advances the clock by 0.1
 * s; an animator moves its state's time by that much times its speed, samples the clip's tracks
 * and writes the values to nodes found by path below its own. Normalized time is state time
 * divided by clip length, which is how the expected numbers here are worked out. Parsers return an
 * empty result on a fault and describe it in the error string.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>

#include "anim_fixture.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "support/log_capture.h"

namespace facet::engine::test {
namespace {

// One track with a key at each end, aimed at a child called Content. The node that carries the
// animator therefore needs such a child for the clip to show any effect.
std::shared_ptr<AnimationClip> ScaleClip(std::string name, float length, bool loop, Vec3 from,
                                         Vec3 to) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->tracks.push_back(
        AnimationTrack::Vector("Content", AnimProperty::LocalScale, {{0.0f, from}, {length, to}}));
    return clip;
}

// Stands in for the interface's image: takes "color" from animations.
struct Tint : Component {
    Color color;
    bool SetAnimatedProperty(std::string_view property, std::span<const float> v) override {
        // Returning false refuses the property. The count has to be checked before the four values
        // are read from the span.
        if (property != "color" || v.size() != 4)
            return false;
        color = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

// The first state added, idle, is the one the animator starts in, and it has no clip, so nothing
// touches the scale until a test plays another state. popup_show runs from 0 to 1 in half a second
// and stops; pulse loops from 1 to 3 in one second.
class PopupTest : public AnimTest {
  protected:
    PopupTest() {
        popup = world.CreateNode("Popup");
        content = popup->CreateChild("Content");
        animator = popup->AddComponent<Animator>();
        animator->AddState("idle", nullptr);
        animator->AddState("popup_show", ScaleClip("show", 0.5f, false, Vec3::Zero(), Vec3::One()));
        animator->AddState("pulse", ScaleClip("pulse", 1.0f, true, {1, 1, 1}, {3, 3, 3}));
    }
    Node* popup = nullptr;
    Node* content = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PopupTest, ClampedStateInterpolatesThenHoldsItsLastKey) {
    content->SetLocalScale(Vec3::Zero());
    animator->Play("popup_show");
    // Two steps are 0.2 s of a 0.5 s clip, so both the normalized time and the scale are 0.4.
    Steps(2);
    ExpectNear(content->localScale(), {0.4f, 0.4f, 0.4f});
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.4f, 1e-5f);
    Steps(10);
    // Compared exactly: past its end the state holds the last key itself, and its time stays at 1
    // however many steps follow.
    EXPECT_EQ(content->localScale(), Vec3::One());
    EXPECT_EQ(animator->GetCurrentStateNormalizedTime(), 1.0f);
}

TEST_F(PopupTest, PlayAtNormalizedTimeOneWithSpeedZeroShowsTheLastFrame) {
    animator->Play("popup_show", -1, 1.0f);
    // Speed zero stops the time but not the sampling, so the steps still write the pose at the
    // chosen time.
    animator->SetSpeed(0.0f);
    Steps(3);
    EXPECT_EQ(content->localScale(), Vec3::One());
    EXPECT_EQ(animator->GetCurrentStateNormalizedTime(0), 1.0f);
}

TEST_F(PopupTest, LoopingStateWrapsAndCountsCycles) {
    animator->Play("pulse", 0, 0.0f);
    Steps(13);
    // The whole part counts finished cycles and the fraction is the place in the clip: 0.3 of the
    // way from 1 to 3 is 1.6.
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 1.3f, 1e-4f);
    ExpectNear(content->localScale(), {1.6f, 1.6f, 1.6f});
}

TEST_F(PopupTest, SpeedScalesTheStateTime) {
    animator->SetSpeed(2.0f);
    animator->Play("popup_show");
    // One step at double speed is 0.2 s of state time, and 0.2 / 0.5 = 0.4.
    Steps(1);
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.4f, 1e-5f);
}

TEST_F(PopupTest, UnknownStateIsLoggedAndIgnored) {
    // The capture has to exist before the failing Play, whose error it collects. A refused Play
    // returns false and leaves the current state running.
    facet::test::LogCapture log;
    animator->Play("pulse");
    EXPECT_FALSE(animator->Play("popup_hide"));
    EXPECT_TRUE(animator->IsInState("pulse"));
    EXPECT_TRUE(log.ContainsError("Animator on 'Popup' has no state 'popup_hide'"));
}

TEST_F(PopupTest, ReactivationReturnsToTheDefaultState) {
    animator->Play("pulse");
    popup->SetActive(false);
    popup->SetActive(true);
    EXPECT_TRUE(animator->IsInState("idle"));
}

// Both clips hold a constant scale, 1 or 2, so the scale alone tells which one was sampled. The
// parameter is changed while the state is running and no Play follows, so the choice has to be
// made again as the state goes on.
TEST_F(AnimTest, BoolParameterPicksTheStatesClipAndIsReadable) {
    Node* n = world.CreateNode("Widget");
    n->CreateChild("Content");
    auto* a = n->AddComponent<Animator>();
    AnimatorState state;
    state.name = "pattern";
    state.clip = ScaleClip("off", 0.1f, false, {1, 1, 1}, {1, 1, 1});
    state.boolParameter = "Icon-Pattern_2";
    state.clipWhenTrue = ScaleClip("on", 0.1f, false, {2, 2, 2}, {2, 2, 2});
    a->AddState(state);
    EXPECT_FALSE(a->GetBool("Icon-Pattern_2"));
    Steps(1);
    EXPECT_EQ(n->Find("Content")->localScale(), Vec3(1, 1, 1));
    a->SetBool("Icon-Pattern_2", true);
    EXPECT_TRUE(a->GetBool("Icon-Pattern_2"));
    Steps(1);
    EXPECT_EQ(n->Find("Content")->localScale(), Vec3(2, 2, 2));
}

TEST_F(AnimTest, TracksDriveActivityAndCustomColourOfChildren) {
    Node* root = world.CreateNode("Root");
    Node* flash = root->CreateChild("Flash");
    auto* tint = root->CreateChild("Icon")->AddComponent<Tint>();
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.0f;
    clip->tracks.push_back(AnimationTrack::Activity("Flash", {{0.0f, false}, {0.5f, true}}));
    clip->tracks.push_back(
        AnimationTrack::Colour("Icon", {{0.0f, Color(1, 1, 1, 0)}, {1.0f, Color(1, 1, 1, 1)}}));
    auto* a = root->AddComponent<Animator>();
    a->AddState("glow", clip);
    // At 0.4 s the switch key at 0.5 is still ahead, so Flash is off, while the colour's alpha is
    // already blended to 0.4. The next step reaches the key.
    Steps(4);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_NEAR(tint->color.a, 0.4f, 1e-5f);
    Steps(1);
    EXPECT_TRUE(flash->activeSelf());  // a switch at its key, not a blend
}

TEST_F(AnimTest, APropertySetterTakesACustomPropertyBeforeTheComponents) {
    Node* root = world.CreateNode("Root");
    auto* tint = root->AddComponent<Tint>();
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.0f;
    // An empty path means the animator's own node. The 1 is the number of values in each key.
    clip->tracks.push_back(
        AnimationTrack::Custom("", "alpha", 1, {{0.0f, {0.0f}}, {1.0f, {1.0f}}}));
    clip->tracks.push_back(AnimationTrack::Colour("", {{0.0f, Color(0, 1, 0, 1)}}));
    auto* a = root->AddComponent<Animator>();
    float alpha = -1.0f;
    // The lambda holds references to locals of the test, so they must outlive the last step. alpha
    // starts at -1, outside the clip's range, so a setter that was never called would show.
    a->SetPropertySetter("alpha", [&](Node& target, std::span<const float> v) {
        EXPECT_EQ(&target, root);
        alpha = v[0];
    });
    a->AddState("fade", clip);
    Steps(3);
    EXPECT_NEAR(alpha, 0.3f, 1e-5f);
    EXPECT_EQ(tint->color, Color(0, 1, 0, 1));  // "color" still reaches the component
}

TEST_F(AnimTest, LayersPlayIndependentlyAndMinusOnePlaysOnEveryLayerWithTheState) {
    Node* n = world.CreateNode("Hud");
    n->CreateChild("Content");
    auto* a = n->AddComponent<Animator>();
    const int second = a->AddLayer();
    auto clip = ScaleClip("draw", 1.0f, false, {0, 0, 0}, {1, 1, 1});
    a->AddState("show_draw_ui", clip, 0);
    a->AddState("show_draw_ui", clip, second);
    a->AddState("other", clip, second);
    // Moves the second layer off show_draw_ui, the first state added there. Without this the layer
    // would already be in that state, and the checks below could not tell whether -1 had reached
    // it.
    a->Play("other", second);
    a->Play("show_draw_ui", -1, 1.0f);
    EXPECT_TRUE(a->IsInState("show_draw_ui", 0));
    EXPECT_TRUE(a->IsInState("show_draw_ui", 1));
    EXPECT_EQ(a->GetCurrentStateNormalizedTime(1), 1.0f);
}

TEST_F(AnimTest, ClonedAnimatorAnimatesTheClonesChildren) {
    Node* marker = world.CreateNode("Marker");
    marker->CreateChild("Content");
    auto* a = marker->AddComponent<Animator>();
    a->AddState("spin", ScaleClip("s", 1.0f, false, {0, 0, 0}, {2, 2, 2}));
    // The copy is made before any step, so both animators start at time 0 and reach the middle of
    // the clip together. Playing the copy to its end must then leave the original on its own time:
    // after a sixth step it is at 0.6 × 2 = 1.2.
    Node* copy = marker->Clone();
    Steps(5);
    ExpectNear(copy->Find("Content")->localScale(), {1, 1, 1});
    ExpectNear(marker->Find("Content")->localScale(), {1, 1, 1});
    copy->GetComponent<Animator>()->Play("spin", 0, 1.0f);
    Steps(1);
    EXPECT_EQ(copy->Find("Content")->localScale(), Vec3(2, 2, 2));
    ExpectNear(marker->Find("Content")->localScale(), {1.2f, 1.2f, 1.2f});
}

// For a bad clip, fault is a piece of the message the error must contain, not the whole text.
struct ParseCase {
    const char* label;
    const char* json;
    const char* fault;  // nullptr: parses
};
// GoogleTest finds this function through the parameter's namespace, so it has to stay in the same
// one as ParseCase.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.label;
}

class ClipParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ClipParsing, AcceptsGoodClipsAndNamesTheFaultOfBadOnes) {
    std::string error;
    const auto clip = ParseAnimationClip(GetParam().json, "anims/popup.json", error);
    if (GetParam().fault == nullptr) {
        ASSERT_TRUE(clip.has_value()) << error;
    } else {
        EXPECT_FALSE(clip.has_value());
        // The error must name the file as well as the fault, since the parser is given only text
        // and the path serves for the message.
        EXPECT_NE(error.find("anims/popup.json"), std::string::npos) << error;
        EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
    }
}

// A key is its time followed by its values, so [0,1,1] carries two values where localScale needs
// three. The labels become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, ClipParsing,
    ::testing::Values(
        ParseCase{"ScaleTrack", R"({"name":"popup_show","length":0.25,"tracks":[{"path":"Content",
                    "property":"localScale","keys":[[0,0,0,0],[0.25,1,1,1]]}]})",
                  nullptr},
        ParseCase{"CustomAlpha",
                  R"({"name":"fade","length":1,"loop":true,"tracks":[{"property":"alpha",
                    "keys":[[0,0],[1,1]]}]})",
                  nullptr},
        ParseCase{"WrongValueCount", R"({"name":"x","length":1,"tracks":[{"property":"localScale",
                    "keys":[[0,1,1]]}]})",
                  "have 3 values, not 2"},
        ParseCase{"BackwardsKeys", R"({"name":"x","length":1,"tracks":[{"property":"active",
                    "keys":[[1,1],[0,0]]}]})",
                  "backwards"},
        ParseCase{"NegativeLength", R"({"name":"x","length":-1})", "\"length\""},
        ParseCase{"NoName", R"({"length":1})", "\"name\""},
        ParseCase{"NotAnObject", R"([1,2])", "not a JSON object"},
        ParseCase{"NoProperty", R"({"name":"x","length":1,"tracks":[{"keys":[[0,1]]}]})",
                  "\"property\""},
        ParseCase{"Truncated", "{\"name\":", "not a JSON object"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(ClipParsingValues, ParsedClipSamplesAsWritten) {
    std::string error;
    const auto clip = ParseAnimationClip(
        R"({"name":"a","length":2,"tracks":[{"path":"A/B","property":"color",
            "keys":[[0,0,0,0,0],[2,1,1,1,1]]}]})",
        "a.json", error);
    ASSERT_TRUE(clip);
    const AnimationTrack& t = clip->tracks[0];
    // The property color has no enum value of its own here: it becomes a custom property that
    // keeps its name and takes four values.
    EXPECT_EQ(t.property, AnimProperty::Custom);
    EXPECT_EQ(t.customName, "color");
    EXPECT_EQ(t.valueCount, 4);
    EXPECT_EQ(t.path, "A/B");
    // Halfway between the keys at 0 and 2 the value is 0.5; after the last key it stays at that
    // key's value.
    EXPECT_FLOAT_EQ(t.Sample(1.0f)[3], 0.5f);
    EXPECT_FLOAT_EQ(t.Sample(5.0f)[0], 1.0f);
}

}  // namespace
}  // namespace facet::engine::test

namespace facet::engine::test {
namespace {

TEST_F(AnimTest, ControllerFromJsonSetsUpLayersStatesAndDefaults) {
    std::string error;
    const auto controller = ParseAnimatorController(R"({"layers": [
        {"default": "tools_hide", "states": [
            {"name": "tools_show", "clip": {"name": "s", "length": 0.2,
              "tracks": [{"path": "Content", "property": "localPosition",
                          "keys": [[0, 0, -100, 0], [0.2, 0, 0, 0]]}]}},
            {"name": "tools_hide", "speed": 2, "clip": null}]},
        {"states": [{"name": "notification", "clip": null}]}]})",
                                                    "anims/tools.json", error);
    ASSERT_TRUE(controller) << error;
    Node* panel = world.CreateNode("ToolsPanel");
    panel->CreateChild("Content");
    auto* a = panel->AddComponent<Animator>();
    controller->Apply(*a);
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_TRUE(a->IsInState("tools_hide", 0));
    EXPECT_TRUE(a->IsInState("notification", 1));
    a->Play("tools_show");
    Steps(1);
    ExpectNear(panel->Find("Content")->localPosition(), {0, -50, 0});
}

// Layers and states are counted from 0 in the messages. A fault inside a clip is reported with the
// place of the state that holds it.
TEST(ControllerParsing, NamesTheFaultyPlace) {
    std::string error;
    EXPECT_FALSE(ParseAnimatorController(
        R"({"layers": [{"default": "missing", "states": [{"name": "a", "clip": null}]}]})",
        "anims/x.json", error));
    EXPECT_NE(error.find("anims/x.json: layer 0: the default state \"missing\""), std::string::npos)
        << error;
    // The same error string is used again, but the check looks for the second file's name, so text
    // left from the first parse cannot satisfy it.
    EXPECT_FALSE(ParseAnimatorController(
        R"({"layers": [{"states": [{"name": "a", "clip": {"name": "c", "length": -2}}]}]})",
        "anims/y.json", error));
    EXPECT_NE(error.find("anims/y.json: layer 0, state 0: \"length\""), std::string::npos) << error;
}

}  // namespace
}  // namespace facet::engine::test
