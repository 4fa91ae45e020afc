#pragma once
// What plays sounds. A driver starts voices (one playing of a clip), stops them and answers
// whether they still play; the global pause holds every voice, and voices started while it is
// on begin held, so a looping music that starts during the pause is heard once it is lifted.

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace facet::engine {

// 0 is no voice. Ids are unique for the whole run, across drivers.
using VoiceId = uint64_t;

class AudioDriver {
  public:
    virtual ~AudioDriver() = default;

    // Nothing (0) when the clip cannot be played.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // A voice held by the pause is still playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Called once a frame with the real seconds that passed.
    virtual void Update(double seconds) { (void)seconds; }

  protected:
    static VoiceId NextVoiceId();
};

}  // namespace facet::engine
