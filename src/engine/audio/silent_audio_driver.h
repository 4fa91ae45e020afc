#pragma once
// The driver of tests and headless runs: opens no sound device, keeps the time of each voice
// from the frames it is given, and records every play so a test can tell which sound was
// played and whether it could be heard.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_driver.h"

namespace facet::engine {

class SilentAudioDriver final : public AudioDriver {
  public:
    struct PlayRecord {
        std::string clip;
        bool loop = false;
        float volume = 1;
        bool audible = true;  // false when played during the global pause
    };

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    // A voice that does not loop ends once its clip's length has played (at once for a clip
    // of unknown length); the pause stops the clock.
    void Update(double seconds) override;

    bool IsPaused() const { return paused_; }
    const std::vector<PlayRecord>& plays() const { return plays_; }
    // The clip names of all plays in order.
    std::vector<std::string> PlayedClips() const;
    void ClearPlays() { plays_.clear(); }
    float VolumeOf(VoiceId voice) const;

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = 1;
        double elapsed = 0;
    };
    std::map<VoiceId, Voice> voices_;
    std::vector<PlayRecord> plays_;
    bool paused_ = false;
};

}  // namespace facet::engine
