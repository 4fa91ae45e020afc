/*
 * Ties at most one driver voice to a component and passes its settings on when that voice starts.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"

namespace facet::engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      playOnAwake_(other.playOnAwake_) {}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0)
        Audio::Driver().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    // Stopping first keeps an earlier voice from playing on with its id lost.
    Stop();
    if (clip_)
        voice_ = Audio::Driver().Play(clip_, loop_, volume_);
}

void AudioSource::Stop() {
    if (voice_ != 0) {
        Audio::Driver().Stop(voice_);
        voice_ = 0;
    }
}

bool AudioSource::IsPlaying() const {
    // The id stays set after a sound ends by itself, so the driver has to be asked.
    return voice_ != 0 && Audio::Driver().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace facet::engine
