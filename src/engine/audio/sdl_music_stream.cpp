#include "engine/audio/sdl_music_stream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/sdl_mixer_volume.h"
#include "engine/core/log.h"

namespace facet::engine {

SdlMusicStream::~SdlMusicStream() {
    Mix_HaltMusic();
    for (auto& [key, opened] : opened_)
        if (opened.music != nullptr)
            Mix_FreeMusic(opened.music);
}

Mix_Music* SdlMusicStream::MusicFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = opened_.find(clip.get()); it != opened_.end())
        return it->second.music;
    // Opening reads only the header; the stream owns the reader and reads the clip's bytes
    // (kept alive here) as it plays.
    const auto& bytes = clip->bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (music == nullptr)
        Log::Error("sound: {} cannot be streamed: {}", clip->name(), Mix_GetError());
    // A clip that failed is remembered too: it is decoded whole instead, and logged once.
    opened_.emplace(clip.get(), Opened{clip, music});
    return music;
}

bool SdlMusicStream::Start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop,
                           float volume, bool paused) {
    if (voice_ != 0 && IsPlaying())
        return false;
    Mix_Music* music = MusicFor(clip);
    if (music == nullptr)
        return false;
    // During the pause the music starts silent and is held at once, so not a sample is heard.
    Mix_VolumeMusic(paused ? 0 : MixerVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 0) < 0) {
        Log::Error("sound: {} cannot be played: {}", clip->name(), Mix_GetError());
        return false;
    }
    if (paused)
        Mix_PauseMusic();
    voice_ = voice;
    volume_ = volume;
    return true;
}

void SdlMusicStream::Stop() {
    Mix_HaltMusic();
    voice_ = 0;
}

bool SdlMusicStream::IsPlaying() const {
    // Held music counts as playing.
    return voice_ != 0 && Mix_PlayingMusic() != 0;
}

void SdlMusicStream::SetVolume(float volume, bool paused) {
    volume_ = volume;
    if (!paused)
        Mix_VolumeMusic(MixerVolume(volume));
}

void SdlMusicStream::SetPaused(bool paused) {
    if (paused) {
        Mix_PauseMusic();
        Mix_VolumeMusic(0);
    } else {
        Mix_VolumeMusic(MixerVolume(volume_));
        Mix_ResumeMusic();
    }
}

}  // namespace facet::engine
