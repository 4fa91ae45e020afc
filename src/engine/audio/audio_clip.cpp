/*
 * Checks encoded sound bytes and reads their format, rate, channels and length without decoding
 * any samples. Load fetches the bytes and passes them to FromBytes, which picks ReadWav or ReadOgg
 * by the first four bytes. A reader returns either a filled description or nothing plus a reason;
 * FromBytes puts the clip's name before that reason, and Load logs it. The clip is created after
 * these checks succeed and then takes over the bytes unchanged.
 */
#include "engine/audio/audio_clip.h"

#include <fmt/format.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace facet::engine {

namespace {

uint32_t Le32(const uint8_t* p) {
    // Assembling single bytes gives the same value on any host byte order and needs no alignment
    // of p.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint64_t Le64(const uint8_t* p) {
    return static_cast<uint64_t>(Le32(p)) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}

struct SoundInfo {
    AudioClip::Format format;
    int sampleRate = 0;
    int channels = 0;
    double length = 0;
};

// Walks the RIFF chunks for "fmt " and "data"; only integer PCM and IEEE float are played.
std::optional<SoundInfo> ReadWav(const std::vector<uint8_t>& b, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return std::nullopt;
    }
    SoundInfo info{AudioClip::Format::Wav};
    int bytesPerFrame = 0;
    std::size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= b.size()) {
        const uint32_t size = Le32(b.data() + at + 4);
        const uint8_t* body = b.data() + at + 8;
        // The loop condition guarantees at + 8 fits, so the subtraction cannot wrap. Past this
        // check the whole chunk body may be read.
        if (size > b.size() - at - 8) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "the format chunk is too short";
                return std::nullopt;
            }
            const uint16_t tag = Le16(body);
            info.channels = Le16(body + 2);
            info.sampleRate = static_cast<int>(Le32(body + 4));
            const int bits = Le16(body + 14);
            if (tag != 1 && tag != 3 && tag != 0xFFFE) {
                error = fmt::format("the sample format {} is not PCM", tag);
                return std::nullopt;
            }
            // A rate too large for int turns negative in the cast and fails the lower bound. The
            // limits also keep bytesPerFrame at 1 or more, which the division for the length
            // relies on.
            if (info.channels < 1 || info.channels > 8 || info.sampleRate < 1000 ||
                info.sampleRate > 192000 || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                error = "the format chunk holds impossible values";
                return std::nullopt;
            }
            bytesPerFrame = info.channels * bits / 8;
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (!haveFormat) {
                error = "the sound data comes before its format";
                return std::nullopt;
            }
            // Whole frames divided by the rate: 176400 bytes of 16-bit stereo are 44100 frames of
            // 4 bytes, which last 1 second at 44100 Hz. An incomplete last frame is not counted.
            info.length =
                static_cast<double>(size / static_cast<uint32_t>(bytesPerFrame)) / info.sampleRate;
            return info;
        }
        // Chunks are padded to an even size, and the padding is not part of the stored size: a
        // body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    error = haveFormat ? "no sound data" : "no format chunk";
    return std::nullopt;
}

// The identification header gives the rate; the last page's granule position the length.
std::optional<SoundInfo> ReadOgg(const std::vector<uint8_t>& b, std::string& error) {
    SoundInfo info{AudioClip::Format::Ogg};
    constexpr std::size_t kPageHeader = 27;
    if (b.size() < kPageHeader + 1) {
        error = "the Ogg file is too short";
        return std::nullopt;
    }
    // Byte 26 counts the entries of the segment table, one byte each, that sits between the page
    // header and the first packet. With one entry the packet begins at 28.
    const std::size_t segments = b[26];
    const std::size_t packet = kPageHeader + segments;
    // The 16 bytes cover what is read below: the packet type, the word vorbis, a 4-byte version,
    // the channel count and the 4-byte rate. The size test must come first, as it guards the
    // indexing.
    if (b.size() < packet + 16 || b[packet] != 1 ||
        std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0) {
        error = "the Ogg file does not hold Vorbis sound";
        return std::nullopt;
    }
    info.channels = b[packet + 11];
    info.sampleRate = static_cast<int>(Le32(b.data() + packet + 12));
    if (info.channels < 1 || info.sampleRate < 1000 || info.sampleRate > 192000) {
        error = "the Vorbis header holds impossible values";
        return std::nullopt;
    }
    // The granule position ends 14 bytes into a page header.
    for (std::size_t at = b.size() - 13; at-- > 0;) {
        // Searching backwards makes the first match the last page. The start leaves 14 bytes from
        // at, enough for the granule position.
        if (std::memcmp(b.data() + at, "OggS", 4) == 0) {
            const uint64_t granule = Le64(b.data() + at + 6);
            // All bits set means that no packet ends on this page, so the length stays 0.
            // Otherwise 132300 samples at 44100 Hz give 3 seconds.
            if (granule != ~uint64_t{0})
                info.length = static_cast<double>(granule) / info.sampleRate;
            break;
        }
    }
    return info;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                      std::string* error) {
    std::string fault;
    std::optional<SoundInfo> info;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        info = ReadWav(bytes, fault);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        info = ReadOgg(bytes, fault);
    else
        fault = "neither a WAV nor an Ogg Vorbis file";
    if (!info) {
        if (error != nullptr)
            *error = fmt::format("{}: {}", name, fault);
        return nullptr;
    }
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->format_ = info->format;
    clip->bytes_ = std::move(bytes);
    clip->sampleRate_ = info->sampleRate;
    clip->channels_ = info->channels;
    clip->length_ = info->length;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
    auto bytes = Resources::LoadBytes(resourcePath);
    if (!bytes) {
        Log::Error("sound: no sound resource {}", resourcePath);
        return nullptr;
    }
    std::string error;
    auto clip = FromBytes(std::string(resourcePath), std::move(*bytes), &error);
    if (!clip)
        Log::Error("sound: {}", error);
    return clip;
}

}  // namespace facet::engine
