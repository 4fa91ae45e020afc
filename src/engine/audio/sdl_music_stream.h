#pragma once
// The one long sound SDL2_mixer plays as it reads it (its "music"), for the SDL driver. A long
// clip decoded whole before its first play held up that frame by tens of milliseconds (the
// game's music: a megabyte of 22 kHz mono, resampled to the device's rate on the frame that
// starts it); streamed, it is read and converted a little at a time on the mixer's own thread.
// There is a single stream: while its voice plays, another long clip is the driver's to decode.

#include <map>
#include <memory>

#include "engine/audio/audio_driver.h"

struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

namespace facet::engine {

class SdlMusicStream {
  public:
    // Clips at least this long are streamed; a shorter one decodes in well under a frame.
    static constexpr double kStreamedSeconds = 10.0;

    SdlMusicStream() = default;
    ~SdlMusicStream();
    SdlMusicStream(const SdlMusicStream&) = delete;
    SdlMusicStream& operator=(const SdlMusicStream&) = delete;

    static bool ShouldStream(const AudioClip& clip) { return clip.length() >= kStreamedSeconds; }

    // Starts `clip` as voice `voice` from its beginning; false when the stream's own voice is
    // still playing or the clip cannot be streamed. During the pause it starts silent and held.
    bool Start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
               bool paused);
    bool Owns(VoiceId voice) const { return voice != 0 && voice == voice_; }
    void Stop();
    // True while the stream's voice plays or is held by the pause.
    bool IsPlaying() const;
    void SetVolume(float volume, bool paused);
    void SetPaused(bool paused);

  private:
    Mix_Music* MusicFor(const std::shared_ptr<const AudioClip>& clip);

    struct Opened {
        std::shared_ptr<const AudioClip> clip;  // the bytes the stream reads from
        Mix_Music* music = nullptr;
    };
    std::map<const AudioClip*, Opened> opened_;
    VoiceId voice_ = 0;
    float volume_ = 1;
};

}  // namespace facet::engine
