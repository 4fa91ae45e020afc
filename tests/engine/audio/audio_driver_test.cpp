/*
 * Exercises the silent and the SDL audio driver and the global Audio front. The silent driver
 * keeps time only through Update, so its tests end sounds by handing it seconds. The SDL tests use
 * loops or clips long enough to outlast their checks. Both drivers return a VoiceId from Play, and
 * the tests follow a sound by that id through pause, stop and overlap.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/audio/sdl_audio_driver.h"
#include "engine/audio/sdl_music_stream.h"
#include "engine/audio/silent_audio_driver.h"
#include "engine/audio/wav_bytes.h"

namespace facet::engine {
namespace {

std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
    return AudioClip::FromBytes(name, test::MakeWav(seconds));
}

TEST(SilentAudioDriver, RecordsPlaysAndEndsOneShotsAfterTheirLength) {
    SilentAudioDriver driver;
    const auto back = Clip("back", 0.5);
    const auto music = Clip("bgmusic", 1.0);
    const VoiceId shot = driver.Play(back, false, 1.0f);
    const VoiceId loop = driver.Play(music, true, 0.5f);
    EXPECT_EQ(driver.PlayedClips(), (std::vector<std::string>{"back", "bgmusic"}));
    // 0.4 + 0.2 = 0.6 s passes the end of the 0.5 s one-shot, while the loop outlives its 1 s clip
    // several times over.
    driver.Update(0.4);
    EXPECT_TRUE(driver.IsPlaying(shot));
    driver.Update(0.2);
    EXPECT_FALSE(driver.IsPlaying(shot));
    driver.Update(5.0);
    EXPECT_TRUE(driver.IsPlaying(loop));
    EXPECT_FLOAT_EQ(driver.VolumeOf(loop), 0.5f);
    driver.Stop(loop);
    EXPECT_FALSE(driver.IsPlaying(loop));
    // Id 0 stands for no voice, which is what a null clip gets.
    EXPECT_EQ(driver.Play(nullptr, false, 1.0f), VoiceId{0});
}

TEST(SilentAudioDriver, ThePauseHoldsVoicesAndMarksPlaysUnheard) {
    SilentAudioDriver driver;
    const auto back = Clip("back", 0.5);
    const VoiceId before = driver.Play(back, false, 1.0f);
    driver.SetPaused(true);
    const VoiceId during = driver.Play(back, false, 1.0f);
    // Ten paused seconds are not counted, so both voices keep their full 0.5 s; the 0.6 s after
    // the pause end them.
    driver.Update(10.0);
    EXPECT_TRUE(driver.IsPlaying(before));
    EXPECT_TRUE(driver.IsPlaying(during));
    ASSERT_EQ(driver.plays().size(), 2u);
    // Whether a play is audible is settled when it starts: the first stays marked as heard
    // although the pause came during it.
    EXPECT_TRUE(driver.plays()[0].audible);
    EXPECT_FALSE(driver.plays()[1].audible);
    driver.SetPaused(false);
    driver.Update(0.6);
    EXPECT_FALSE(driver.IsPlaying(before));
    EXPECT_FALSE(driver.IsPlaying(during));
}

TEST(Audio, TheGlobalPauseCarriesOverToANewDriver) {
    Audio::UseDriver(nullptr);
    // The pause is set before the new driver exists, so Audio has to remember it and hand it on.
    Audio::SetPaused(true);
    EXPECT_TRUE(Audio::IsPaused());
    Audio::UseDriver(std::make_unique<SilentAudioDriver>());
    ASSERT_NE(Audio::Silent(), nullptr);
    EXPECT_TRUE(Audio::Silent()->IsPaused());
    Audio::SetPaused(false);
    EXPECT_FALSE(Audio::Silent()->IsPaused());
    Audio::UseDriver(nullptr);
}

// SDL's dummy audio driver opens no real device, so this runs on machines without sound.
class SdlAudio : public testing::Test {
  protected:
    void SetUp() override {
        // Has to be set before Open, since SDL reads the variable when its audio starts. The skip
        // below also keeps the test body from running, so the tests can use driver_ without a null
        // check.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        driver_ = SdlAudioDriver::Open(&error);
        if (!driver_)
            GTEST_SKIP() << "no SDL audio: " << error;
    }
    std::unique_ptr<SdlAudioDriver> driver_;
};

TEST_F(SdlAudio, PlaysPausesAndStopsVoices) {
    const auto clip = Clip("upgrade", 2.0);
    const VoiceId voice = driver_->Play(clip, true, 0.8f);
    ASSERT_NE(voice, VoiceId{0});
    EXPECT_TRUE(driver_->IsPlaying(voice));
    driver_->SetPaused(true);
    EXPECT_TRUE(driver_->IsPlaying(voice));
    const VoiceId held = driver_->Play(clip, false, 1.0f);
    EXPECT_TRUE(driver_->IsPlaying(held));
    driver_->SetPaused(false);
    driver_->Stop(voice);
    EXPECT_FALSE(driver_->IsPlaying(voice));
    EXPECT_TRUE(driver_->IsPlaying(held));
}

TEST_F(SdlAudio, GrowsItsChannelsWhenManySoundsOverlap) {
    const auto clip = Clip("reward", 2.0);
    std::vector<VoiceId> voices;
    // All 40 are started before the first check, so a voice that lost its channel to a later one
    // would show up.
    for (int i = 0; i < 40; ++i)
        voices.push_back(driver_->Play(clip, true, 0.1f));
    for (const VoiceId v : voices)
        EXPECT_TRUE(driver_->IsPlaying(v));
}

TEST_F(SdlAudio, StreamsALongClipAndDecodesASecondOneWhileTheStreamIsTaken) {
    const auto music = Clip("bgmusic", 12.0);
    const auto other = Clip("long", 11.0);
    ASSERT_TRUE(SdlMusicStream::ShouldStream(*music));
    driver_->SetPaused(true);
    const VoiceId streamed = driver_->Play(music, true, 0.45f);
    ASSERT_NE(streamed, VoiceId{0});
    EXPECT_TRUE(driver_->IsPlaying(streamed)) << "held by the pause, not ended";
    driver_->SetPaused(false);
    EXPECT_TRUE(driver_->IsPlaying(streamed));
    driver_->SetVolume(streamed, 0.2f);

    const VoiceId decoded = driver_->Play(other, false, 1.0f);
    ASSERT_NE(decoded, VoiceId{0}) << "the stream is taken: the second clip is decoded";
    EXPECT_TRUE(driver_->IsPlaying(decoded));
    driver_->Stop(streamed);
    EXPECT_FALSE(driver_->IsPlaying(streamed));
    EXPECT_TRUE(driver_->IsPlaying(decoded)) << "stopping the stream leaves the channels";

    // With the stream stopped, the same clip can play again under a new id; the old id must not
    // come back to life with it.
    const VoiceId again = driver_->Play(music, false, 1.0f);
    EXPECT_NE(again, streamed);
    EXPECT_TRUE(driver_->IsPlaying(again));
    EXPECT_FALSE(driver_->IsPlaying(streamed));
    driver_->Stop(decoded);
    EXPECT_TRUE(driver_->IsPlaying(again)) << "stopping a channel leaves the stream";
}

TEST_F(SdlAudio, AClipItCannotDecodeIsNotPlayed) {
    auto bytes = test::MakeWav(0.1);
    bytes[34] = 12;  // 12 bits per sample: our reader takes it for nonsense
    // The refusal comes from FromBytes, so there is no clip to hand to the driver.
    EXPECT_FALSE(AudioClip::FromBytes("odd", bytes));
}

}  // namespace
}  // namespace facet::engine
