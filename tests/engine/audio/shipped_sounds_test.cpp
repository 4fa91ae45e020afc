// The sounds we ship and a real Ogg Vorbis file (made from one of them with sox) are read with
// the right format and length, and SDL_mixer, the decoder the game plays them with, accepts
// every one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sdl_audio_driver.h"

namespace facet::engine {
namespace {

// The sounds folder is found from FACET_SOURCE_DIR, a string macro the build has to define.
const std::filesystem::path kSounds = std::filesystem::path(FACET_SOURCE_DIR) / "resources/Sounds";

// A file that cannot be opened yields an empty byte vector, so a wrong path shows up as a refused
// clip with its error text. The EXPECT only records that failure and the null clip is still
// returned, so callers must assert on it before using it.
std::shared_ptr<const AudioClip> ReadClip(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::string error;
    auto clip = AudioClip::FromBytes(file.filename().string(), std::move(bytes), &error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

// Both bounds are in seconds and inclusive.
struct ShippedSound {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

TEST(ShippedSounds, EveryGameSoundIsAShortMonoWavAndTheMusicAFullLoop) {
    const std::vector<ShippedSound> sounds{{"bgmusic", 20, 40},
                                           {"back", 0.1, 1},
                                           {"menu", 0.1, 1},
                                           {"reward", 0.3, 3},
                                           {"upgrade", 0.2, 2}};
    for (const auto& sound : sounds) {
        const auto clip = ReadClip(kSounds / (std::string(sound.name) + ".wav"));
        ASSERT_TRUE(clip) << sound.name;
        EXPECT_EQ(clip->format(), AudioClip::Format::Wav);
        EXPECT_EQ(clip->channels(), 1) << sound.name;
        EXPECT_EQ(clip->sampleRate(), 22050) << sound.name;
        EXPECT_GE(clip->length(), sound.minSeconds) << sound.name;
        EXPECT_LE(clip->length(), sound.maxSeconds) << sound.name;
    }
}

TEST(ShippedSounds, AnOggVorbisFileGivesItsRateAndLength) {
    const auto clip = ReadClip(std::filesystem::path(FACET_TEST_DATA_DIR) / "audio/upgrade.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format(), AudioClip::Format::Ogg);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    // 17640 samples / 22050 per second = 0.8 s; the tolerance of 1 ms is about 22 samples.
    EXPECT_NEAR(clip->length(), 0.8, 1e-3);  // sox: 17640 samples
}

TEST(ShippedSounds, SdlMixerDecodesAndPlaysEveryOne) {
    // The driver must be chosen before Open starts SDL audio. The last argument replaces a value
    // already set, so the test needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto driver = SdlAudioDriver::Open(&error);
    if (!driver)
        GTEST_SKIP() << "no SDL audio: " << error;
    std::vector<std::filesystem::path> files{std::filesystem::path(FACET_TEST_DATA_DIR) /
                                             "audio/upgrade.ogg"};
    for (const char* name : {"bgmusic", "back", "menu", "reward", "upgrade"})
        files.push_back(kSounds / (std::string(name) + ".wav"));
    for (const auto& file : files) {
        const auto clip = ReadClip(file);
        ASSERT_TRUE(clip);
        // Nothing here stops the earlier voices, so six have been started on one driver by the
        // last file.
        const VoiceId voice = driver->Play(clip, true, 0.5f);
        EXPECT_NE(voice, VoiceId{0}) << file;
        EXPECT_TRUE(driver->IsPlaying(voice)) << file;
    }
}

}  // namespace
}  // namespace facet::engine
