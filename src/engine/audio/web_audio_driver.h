#pragma once
// Sound through the browser's Web Audio: each clip's file is handed to the browser once and
// decoded there; each voice is one buffer source with its own gain. Browsers keep audio silent
// until the player first touches the page, so the driver resumes the audio on the first tap,
// click or key (unless the game's pause is on). The game's pause suspends the whole audio
// context, which holds every voice where it is.

#include <map>
#include <memory>

#include "engine/audio/audio_driver.h"

namespace facet::engine {

class WebAudioDriver final : public AudioDriver {
  public:
    // Nothing when the browser has no Web Audio.
    static std::unique_ptr<WebAudioDriver> Open();
    ~WebAudioDriver() override;
    WebAudioDriver(const WebAudioDriver&) = delete;
    WebAudioDriver& operator=(const WebAudioDriver&) = delete;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;

  private:
    WebAudioDriver() = default;
    int ClipIdFor(const std::shared_ptr<const AudioClip>& clip);

    struct Handed {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
        int id = 0;
    };
    std::map<const AudioClip*, Handed> clips_;
    int nextClipId_ = 1;
    bool paused_ = false;
};

}  // namespace facet::engine
