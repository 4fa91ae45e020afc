/*
 * Builds a mono 440 Hz sine tone as a complete WAV file: a 44-byte header, then the samples, with
 * numbers written low byte first.
 */
#pragma once
// A small 16-bit PCM WAV file in memory, for tests that need a real clip.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace facet::test {

// PutLe(out, 0x1234, 2) appends 0x34, then 0x12; higher bytes are dropped.
inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFFu));
}

inline std::vector<uint8_t> MakeWav(double seconds, int sampleRate = 22050) {
    // A fraction of a frame is cut off.
    const auto frames = static_cast<uint32_t>(seconds * sampleRate);
    std::vector<uint8_t> out;
    const auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    out.reserve(44 + frames * 2);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    PutLe(out, 36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, static_cast<uint32_t>(sampleRate), 4);
    PutLe(out, static_cast<uint32_t>(sampleRate) * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    tag("data");
    PutLe(out, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double s = 0.3 * std::sin(2 * 3.14159265358979 * 440.0 * i / sampleRate);
        // The mask drops the sign extension of negative samples.
        PutLe(out, static_cast<uint32_t>(static_cast<int16_t>(s * 32767)) & 0xFFFFu, 2);
    }
    return out;
}

}  // namespace facet::test
