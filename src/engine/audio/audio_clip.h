#pragma once
// A sound as loaded from the resources: the encoded bytes of a WAV or Ogg Vorbis file, checked
// when loaded, with its length read from the file's header. The sound driver decodes it when it
// is first played.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace facet::engine {

class AudioClip {
  public:
    enum class Format { Wav, Ogg };

    // "Sounds/back" finds "Sounds/back.wav" or "Sounds/back.ogg". Nothing (logged, naming the
    // file and the fault) when the resource is missing or not a sound we can play.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
    // The same from bytes in memory; `name` names the clip and its faults.
    static std::shared_ptr<const AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                      std::string* error = nullptr);

    const std::string& name() const { return name_; }
    Format format() const { return format_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Seconds; 0 when the file does not say.
    double length() const { return length_; }

  private:
    AudioClip() = default;
    std::string name_;
    Format format_ = Format::Wav;
    std::vector<uint8_t> bytes_;
    int sampleRate_ = 0;
    int channels_ = 0;
    double length_ = 0;
};

}  // namespace facet::engine
