#pragma once
// Sound through the system's audio device (SDL2_mixer). Clips are decoded when first played and
// kept for the run, except a long one (the music), which is streamed as it plays. SDL's "dummy"
// audio driver (SDL_AUDIODRIVER=dummy) opens no real device, which is how tests run this driver on
// machines without sound.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_driver.h"
#include "engine/audio/sdl_music_stream.h"

struct Mix_Chunk;

namespace facet::engine {

class SdlAudioDriver final : public AudioDriver {
  public:
    // Nothing, with the reason in `error`, when no audio device can be opened.
    static std::unique_ptr<SdlAudioDriver> Open(std::string* error = nullptr);
    ~SdlAudioDriver() override;
    SdlAudioDriver(const SdlAudioDriver&) = delete;
    SdlAudioDriver& operator=(const SdlAudioDriver&) = delete;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;

  private:
    SdlAudioDriver() = default;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(VoiceId voice) const;
    int FreeChannel();

    struct Decoded {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        VoiceId voice = 0;
        float volume = 1;
    };
    std::map<const AudioClip*, Decoded> decoded_;
    std::unique_ptr<SdlMusicStream> music_;  // closed before the device is
    std::vector<Channel> channels_;
    bool paused_ = false;
    bool ownsSubsystem_ = false;
};

}  // namespace facet::engine
