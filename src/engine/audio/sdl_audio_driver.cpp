/*
 * Plays clips through SDL_mixer, either on the music stream or as decoded chunks on mixer
 * channels. Play tries the stream for clips that qualify and otherwise takes a cached chunk and a
 * free channel, then notes the voice id and volume in the slot of that channel. The other calls
 * ask the stream first whether it owns the voice and then search the slots. The slot list must
 * stay as long as the mixer's channel list, since one index serves both.
 */
#include "engine/audio/sdl_audio_driver.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/sdl_mixer_volume.h"
#include "engine/core/log.h"

namespace facet::engine {

namespace {

constexpr int kFirstChannelCount = 16;

}  // namespace

std::unique_ptr<SdlAudioDriver> SdlAudioDriver::Open(std::string* error) {
    std::unique_ptr<SdlAudioDriver> driver(new SdlAudioDriver());
    const auto fail = [&](const char* step) {
        if (error != nullptr)
            *error = std::string(step) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return fail("no audio subsystem");
        driver->ownsSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the clean-up calls, which could replace the library's last
        // error.
        std::string reason = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        if (driver->ownsSubsystem_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            // The driver's destructor still runs on this return and would otherwise quit the
            // subsystem a second time.
            driver->ownsSubsystem_ = false;
        }
        if (error != nullptr)
            *error = reason;
        return nullptr;
    }
    driver->channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannelCount)));
    driver->music_ = std::make_unique<SdlMusicStream>();
    return driver;
}

SdlAudioDriver::~SdlAudioDriver() {
    // Playback ends before the chunks are freed, and the chunks are freed before the device
    // closes, so the mixer never reads released samples.
    music_.reset();
    Mix_HaltChannel(-1);
    for (auto& [key, decoded] : decoded_)
        Mix_FreeChunk(decoded.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsSubsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDriver::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = decoded_.find(clip.get()); it != decoded_.end())
        return it->second.chunk;
    const auto& bytes = clip->bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The argument 1 makes the mixer close rw itself, also when loading fails.
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr)
        Log::Error("sound: {} cannot be decoded: {}", clip->name(), Mix_GetError());
    // A clip that failed is remembered too, so the fault is logged once, not on every play.
    decoded_.emplace(clip.get(), Decoded{clip, chunk});
    return chunk;
}

int SdlAudioDriver::FreeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const int ch = static_cast<int>(i);
        // A paused channel still counts as playing, so voices held by the pause keep their
        // channels.
        if (Mix_Playing(ch) == 0)
            return ch;
    }
    const int before = static_cast<int>(channels_.size());
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(before * 2)));
    // The first added channel is the old count: growing from 16 to 32 returns 16. If the mixer
    // adds none, the result is -1 and Play returns 0.
    return static_cast<int>(channels_.size()) > before ? before : -1;
}

int SdlAudioDriver::ChannelOf(VoiceId voice) const {
    // Stopped slots hold 0, so searching for voice 0 would find a channel that belongs to nobody.
    if (voice == 0)
        return -1;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice == voice)
            return static_cast<int>(i);
    }
    return -1;
}

VoiceId SdlAudioDriver::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                             float volume) {
    if (!clip)
        return 0;
    if (music_ && SdlMusicStream::ShouldStream(*clip)) {
        const VoiceId id = NextVoiceId();
        // If the stream refuses the clip, playing falls through to a decoded chunk under a new id.
        if (music_->Start(id, clip, loop, volume, paused_))
            return id;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    const int ch = chunk != nullptr ? FreeChannel() : -1;
    if (ch < 0)
        return 0;
    // During the pause the voice starts silent and is held at once, so not a sample is heard.
    Mix_Volume(ch, paused_ ? 0 : MixerVolume(volume));
    // The loop argument counts repeats after the first pass: 0 plays once, -1 repeats without end.
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        Log::Error("sound: {} cannot be played: {}", clip->name(), Mix_GetError());
        return 0;
    }
    if (paused_)
        Mix_Pause(ch);
    const VoiceId id = NextVoiceId();
    // Overwriting the slot also retires the id of the voice that ended here, so ChannelOf no
    // longer finds it.
    channels_[static_cast<std::size_t>(ch)] = Channel{id, volume};
    return id;
}

void SdlAudioDriver::Stop(VoiceId voice) {
    if (music_ && music_->Owns(voice)) {
        music_->Stop();
        return;
    }
    if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channels_[static_cast<std::size_t>(ch)].voice = 0;
    }
}

bool SdlAudioDriver::IsPlaying(VoiceId voice) const {
    if (music_ && music_->Owns(voice))
        return music_->IsPlaying();
    const int ch = ChannelOf(voice);
    // A voice that ran out keeps its slot until reuse, so finding the channel does not yet prove
    // that it sounds.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioDriver::SetVolume(VoiceId voice, float volume) {
    if (music_ && music_->Owns(voice)) {
        music_->SetVolume(volume, paused_);
        return;
    }
    if (const int ch = ChannelOf(voice); ch >= 0) {
        // During a pause the volume is just stored; SetPaused applies it on release.
        channels_[static_cast<std::size_t>(ch)].volume = volume;
        if (!paused_)
            Mix_Volume(ch, MixerVolume(volume));
    }
}

void SdlAudioDriver::SetPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    if (music_)
        music_->SetPaused(paused);
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const int ch = static_cast<int>(i);
        if (paused) {
            Mix_Pause(ch);
            Mix_Volume(ch, 0);
        } else {
            // The volume returns before the channel resumes, so no samples pass at volume 0.
            Mix_Volume(ch, MixerVolume(channels_[i].volume));
            Mix_Resume(ch);
        }
    }
}

}  // namespace facet::engine
