#pragma once
// A sound on a scene node: a clip with its loop flag and volume, played from the start on
// request (and by itself when the node becomes active, with play-on-awake). The game knows
// sources by their node's name ("bgmusic", "back", ...). Disabling the node stops the sound.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_driver.h"
#include "engine/scene/component.h"

namespace facet::engine {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    // A copy has the settings, not the playing sound.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to 0..1; applies to the sound already playing too.
    void SetVolume(float volume);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from its beginning (stopping this source's sound if it plays). During
    // the global pause the sound starts held and is heard once the pause is lifted.
    void Play();
    void Stop();
    // True while the sound plays or is held by the global pause.
    bool IsPlaying() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playOnAwake_ = false;
    VoiceId voice_ = 0;
};

}  // namespace facet::engine
