/*
 * The whole file is built in memory, a 44-byte header and then the samples, and written in one go.
 * The sizes in the header come from the sample count, at two bytes each.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace facet::sound {

namespace {

// Lowest byte first, as WAV requires, whatever the byte order of the host.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFFu));
}

// The array of 5 is four characters and the terminating zero, which is not written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

bool WriteWav(const SampleBuffer& buffer, const std::filesystem::path& file, std::string& error) {
    const auto dataBytes = static_cast<uint32_t>(buffer.Size() * 2);
    const auto rate = static_cast<uint32_t>(buffer.SampleRate());
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the first 8 bytes of the file: 44 - 8 = 36.
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // integer PCM
    Put(out, 1, 2);  // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (const float s : buffer.Samples()) {
        // Clamped before narrowing, so an overload of 1.2 becomes 32767 and doesn't wrap to a
        // negative value.
        const long q = std::clamp(std::lround(s * 32767.0f), -32768L, 32767L);
        Put(out, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFFu, 2);
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(out.data()),
                 static_cast<std::streamsize>(out.size()));
    // A failed open also leaves the stream in a failed state, so it is caught here too.
    if (!stream) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace facet::sound
