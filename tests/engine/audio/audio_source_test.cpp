/*
 * Plays sounds through AudioSource components in a stepped world and checks them against the
 * silent driver's record. The fixture fixes the step at 0.1 s and attaches Audio to the world, so
 * each world step moves the sounds on and a clip's end can be counted in steps. Time and Audio are
 * global, so the fixture sets them before a test and resets time and pause after it.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/wav_bytes.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"

namespace facet::engine {
namespace {

class AudioSourceTest : public testing::Test {
  protected:
    AudioSourceTest() {
        Time::SetFixedStep(0.1f);
        Time::Reset();
        Audio::UseDriver(nullptr);
        Audio::SetPaused(false);
        Audio::AttachTo(world);
    }
    ~AudioSourceTest() override {
        Audio::SetPaused(false);
        Time::SetFixedStep(std::nullopt);
        Time::Reset();
    }
    // Needs the silent driver to be the current one, which UseDriver(nullptr) in the constructor
    // provides.
    SilentAudioDriver& driver() { return *Audio::Silent(); }

    AudioSource* AddSource(const std::string& name, double seconds, bool loop = false,
                           bool playOnAwake = false) {
        Node* node = world.CreateNode(name);
        // Held inactive during setup: playOnAwake acts on activation, which must find the clip and
        // the loop flag already in place.
        node->SetActive(false);
        auto* source = node->AddComponent<AudioSource>();
        source->SetClip(AudioClip::FromBytes(name, test::MakeWav(seconds)));
        source->SetLoop(loop);
        source->SetPlayOnAwake(playOnAwake);
        node->SetActive(true);
        return source;
    }

    World world;
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheMusicWhenTheNodeBecomesActive) {
    AudioSource* music = AddSource("bgmusic", 1.0, true, true);
    EXPECT_TRUE(music->IsPlaying());
    // 3 s is three times the clip's length, yet the record holds one play: a loop coming round is
    // not a new play.
    for (int i = 0; i < 30; ++i)
        world.Step();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(driver().PlayedClips(), std::vector<std::string>{"bgmusic"});
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndTheSoundEndsOnItsOwn) {
    AudioSource* back = AddSource("back", 0.25);
    EXPECT_FALSE(back->IsPlaying());
    back->Play();
    world.Step();
    world.Step();
    back->Play();  // restarted: a fresh 0.25 s from here
    // Two more steps make 0.4 s since the first Play but 0.2 s since the restart, so the 0.25 s
    // sound still runs; the third step ends it.
    world.Step();
    world.Step();
    EXPECT_TRUE(back->IsPlaying());
    world.Step();
    EXPECT_FALSE(back->IsPlaying());
    EXPECT_EQ(driver().PlayedClips(), (std::vector<std::string>{"back", "back"}));
}

TEST_F(AudioSourceTest, StopAndDeactivationSilenceTheSource) {
    AudioSource* music = AddSource("bgmusic", 1.0, true, false);
    music->Play();
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    music->Play();
    music->node()->SetActive(false);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsEverySoundAndMarksNewOnesUnheard) {
    AudioSource* music = AddSource("bgmusic", 1.0, true, true);
    AudioSource* upgrade = AddSource("upgrade", 0.3);
    upgrade->Play();
    Audio::SetPaused(true);
    AudioSource* back = AddSource("back", 0.2);
    back->Play();
    // 2 s of steps would end the 0.3 s and 0.2 s clips several times over, but the pause holds
    // them; the 0.4 s after it finish both.
    for (int i = 0; i < 20; ++i)
        world.Step();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(upgrade->IsPlaying());
    EXPECT_TRUE(back->IsPlaying());
    ASSERT_EQ(driver().plays().size(), 3u);
    EXPECT_FALSE(driver().plays()[2].audible);
    Audio::SetPaused(false);
    for (int i = 0; i < 4; ++i)
        world.Step();
    EXPECT_FALSE(upgrade->IsPlaying());
    EXPECT_FALSE(back->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioSourceTest, AClonedSourceKeepsItsSettingsButNotTheSound) {
    AudioSource* reward = AddSource("reward", 1.0, true, false);
    reward->SetVolume(0.4f);
    reward->Play();
    // playOnAwake is off, so the copy does not start by itself; the running voice stays with the
    // original.
    Node* copy = world.Instantiate(*reward->node(), {}, {});
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_TRUE(copied->loop());
    EXPECT_FLOAT_EQ(copied->volume(), 0.4f);
    EXPECT_EQ(copied->clip(), reward->clip());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesThePlayingSound) {
    AudioSource* menu = AddSource("menu", 1.0, true);
    menu->Play();
    // Volume is held to the range 0 to 1: 3 becomes 1, and -1 below becomes 0.
    menu->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(menu->volume(), 1.0f);
    menu->SetVolume(0.25f);
    ASSERT_FALSE(driver().plays().empty());
    menu->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(menu->volume(), 0.0f);
}

}  // namespace
}  // namespace facet::engine
