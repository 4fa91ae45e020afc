/*
 * Keeps voices in a map and makes no sound: Play adds a voice and a record, Update ages the voices
 * and drops those that are over, and Stop drops one early. The records are stored apart, so they
 * outlast the voices.
 */
#include "engine/audio/silent_audio_driver.h"

#include <atomic>

namespace facet::engine {

VoiceId AudioDriver::NextVoiceId() {
    // Counting from 1 leaves 0 free for a play that gave no voice; relaxed order is enough because
    // only the number's uniqueness matters.
    static std::atomic<VoiceId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

VoiceId SilentAudioDriver::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                float volume) {
    if (!clip)
        return 0;
    const VoiceId id = NextVoiceId();
    voices_.emplace(id, Voice{clip, loop, volume, 0});
    plays_.push_back(PlayRecord{clip->name(), loop, volume, !paused_});
    return id;
}

void SilentAudioDriver::Stop(VoiceId voice) {
    voices_.erase(voice);
}

bool SilentAudioDriver::IsPlaying(VoiceId voice) const {
    return voices_.contains(voice);
}

void SilentAudioDriver::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = volume;
}

float SilentAudioDriver::VolumeOf(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void SilentAudioDriver::Update(double seconds) {
    if (paused_)
        return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.elapsed += seconds;
        // A 0.5 s clip given two updates of 0.25 s ends on the second, as 0.5 >= 0.5.
        if (!v.loop && v.elapsed >= v.clip->length())
            it = voices_.erase(it);
        else
            ++it;
    }
}

std::vector<std::string> SilentAudioDriver::PlayedClips() const {
    std::vector<std::string> names;
    names.reserve(plays_.size());
    for (const auto& play : plays_)
        names.push_back(play.clip);
    return names;
}

}  // namespace facet::engine
