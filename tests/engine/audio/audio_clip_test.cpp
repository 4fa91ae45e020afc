/*
 * Turns bytes into audio clips and checks what is read from their headers, which input is refused
 * and how clips load by resource name. The sounds are made in memory, by MakeWav or byte by byte,
 * and the broken ones are paired with the error text they must cause. The loading test writes
 * files to a temporary folder and points the global resource root there.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/wav_bytes.h"
#include "engine/resources/resources.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace facet::engine {
namespace {

TEST(AudioClip, ReadsTheFormatAndLengthOfAWav) {
    std::string error;
    auto clip = AudioClip::FromBytes("beep", test::MakeWav(0.5), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->format(), AudioClip::Format::Wav);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 0.5, 1e-4);
}

TEST(AudioClip, ReadsTheRateAndLengthOfAnOggVorbisFile) {
    // First page with the identification header, then a last page whose granule is 44100.
    std::vector<uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0,
                                0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 1, 30};
    // The rate is little-endian: 0x44, 0xAC reads as 0xAC44, which is 44100.
    const std::vector<uint8_t> ident = {1, 'v', 'o', 'r',  'b',  'i', 's', 0, 0,
                                        0, 0,   2,   0x44, 0xAC, 0,   0};  // 2 channels, 44100 Hz
    ogg.insert(ogg.end(), ident.begin(), ident.end());
    // Pads the 16 identification bytes to the 30 that the page header's last byte announces, so
    // that the next page starts where a reader expects it.
    ogg.resize(ogg.size() + 14, 0);
    const std::vector<uint8_t> last = {'O', 'g', 'g', 'S', 0, 4, 0x44, 0xAC, 0, 0, 0, 0, 0, 0,
                                       0,   0,   0,   0,   0, 0, 0,    0,    0, 0, 0, 0, 0};
    ogg.insert(ogg.end(), last.begin(), last.end());
    std::string error;
    auto clip = AudioClip::FromBytes("music", ogg, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->format(), AudioClip::Format::Ogg);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->channels(), 2);
    // The last granule over the sample rate gives the length: 44100 / 44100 = 1 s.
    EXPECT_NEAR(clip->length(), 1.0, 1e-9);
}

// The name serves twice, as the clip's name and as text the error must contain, so that a message
// tells which sound failed.
struct BadSound {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* expected;
};

TEST(AudioClip, RefusesFilesThatAreNotSoundsWeCanPlay) {
    auto truncated = test::MakeWav(0.1);
    // The sizes stated in the header stay as they were while the data behind them is cut off.
    truncated.resize(60);
    auto notPcm = test::MakeWav(0.1);
    notPcm[20] = 2;  // ADPCM
    const std::vector<BadSound> cases = {
        {"Empty", {}, "neither a WAV nor an Ogg"},
        {"Text", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an Ogg"},
        {"Truncated", truncated, "runs past the end"},
        {"NotPcm", notPcm, "is not PCM"},
        {"OggWithoutVorbis",
         {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
          0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "does not hold Vorbis"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromBytes(c.name, c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
}

TEST(AudioClip, LoadsFromTheResourcesByNameWithoutExtension) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Sounds");
    const auto wav = test::MakeWav(0.25);
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // Load reads them.
    std::ofstream(dir / "Sounds/back.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(dir / "Sounds/broken.wav", std::ios::binary) << "RIFF nonsense";
    // The root is global, so the old one is kept here and put back at the end.
    const auto previous = Resources::Root();
    Resources::SetRoot(dir.path());
    test::LogCapture log;
    auto clip = AudioClip::Load("Sounds/back");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Sounds/back");
    EXPECT_FALSE(AudioClip::Load("Sounds/missing"));
    EXPECT_TRUE(log.ContainsError("Sounds/missing"));
    EXPECT_FALSE(AudioClip::Load("Sounds/broken"));
    EXPECT_TRUE(log.ContainsError("Sounds/broken"));
    Resources::SetRoot(previous);
}

}  // namespace
}  // namespace facet::engine
