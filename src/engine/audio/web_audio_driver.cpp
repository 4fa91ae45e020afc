/*
 * Runs playback in JavaScript, with the C++ class passing it clip bytes, ids and settings. Play
 * starts a clip's decoding on first use and registers a voice, which sounds at once if the buffer
 * is ready and otherwise when the decoding callback runs. The JavaScript functions share one
 * Module.facetAudio object, which Open creates and the destructor clears. A voice counts as
 * playing for as long as its entry stays in the voices map, so one still waiting for its clip does
 * too.
 */
#include "engine/audio/web_audio_driver.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/core/log.h"

namespace facet::engine {

namespace {

// clang-format off
EM_JS(int, facet_audio_open, (), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context)
        return 0;
    const audio = Module.facetAudio = {
        context: new Context(),
        buffers: new Map(),   // clip id -> AudioBuffer, or the list of voices waiting for it
        voices: new Map(),    // voice id -> {source, gain, clip, loop, volume}
        paused: false,
    };
    // Browsers start audio suspended until the player acts on the page.
    const unlock = () => {
        if (!audio.paused && audio.context.state !== "running")
            audio.context.resume();
    };
    for (const type of ["pointerdown", "touchend", "keydown", "mousedown"])
        document.addEventListener(type, unlock, {capture: true, passive: true});
    return 1;
});

// Decoding is asynchronous, so a clip's entry in buffers starts as a list of waiting voice ids and
// becomes an AudioBuffer, or null after a failure. The bytes are copied out of the WebAssembly
// heap because decodeAudioData detaches the array it is given; the caller's pointer is needed only
// during this call.
EM_JS(void, facet_audio_load, (int clip, const unsigned char* bytes, int size), {
    const audio = Module.facetAudio;
    const data = HEAPU8.slice(bytes, bytes + size).buffer;
    audio.buffers.set(clip, []);
    audio.context.decodeAudioData(data, (buffer) => {
        const waiting = audio.buffers.get(clip) || [];
        audio.buffers.set(clip, buffer);
        for (const voice of waiting)
            Module.facetAudioStart(voice);
    }, () => {
        const waiting = audio.buffers.get(clip) || [];
        audio.buffers.set(clip, null);
        for (const voice of waiting)
            audio.voices.delete(voice);
        console.warn("sound: clip " + clip + " cannot be decoded");
    });
    Module.facetAudioStart = (id) => {
        const voice = audio.voices.get(id);
        const buffer = voice && audio.buffers.get(voice.clip);
        if (!(buffer instanceof AudioBuffer))
            return;
        voice.source = audio.context.createBufferSource();
        voice.source.buffer = buffer;
        voice.source.loop = voice.loop;
        voice.gain = audio.context.createGain();
        voice.gain.gain.value = voice.volume;
        voice.source.connect(voice.gain).connect(audio.context.destination);
        voice.source.onended = () => {
            if (audio.voices.get(id) === voice)
                audio.voices.delete(id);
        };
        voice.source.start();
    };
});

// The clip must have gone through facet_audio_load first, so that its entry exists. Only a clip
// already known to have failed gives 0; a voice that has to wait gives 1 and is removed later if
// decoding fails.
EM_JS(int, facet_audio_play, (int clip, double id, int loop, float volume), {
    const audio = Module.facetAudio;
    const buffer = audio.buffers.get(clip);
    if (buffer === null)
        return 0;
    audio.voices.set(id, {clip, loop: !!loop, volume, source: null, gain: null});
    if (buffer instanceof AudioBuffer)
        Module.facetAudioStart(id);
    else
        buffer.push(id);
    return 1;
});

// Removing the entry also cancels a voice that is still waiting: its id stays in the clip's list,
// but facetAudioStart then finds no voice and returns.
EM_JS(void, facet_audio_stop, (double id), {
    const audio = Module.facetAudio;
    const voice = audio.voices.get(id);
    audio.voices.delete(id);
    if (voice && voice.source) {
        try { voice.source.stop(); } catch (e) {}
    }
});

EM_JS(int, facet_audio_playing, (double id), {
    return Module.facetAudio.voices.has(id) ? 1 : 0;
});

// The volume is stored as well as applied, so a change made before the gain node exists takes
// effect when the voice starts.
EM_JS(void, facet_audio_volume, (double id, float volume), {
    const voice = Module.facetAudio.voices.get(id);
    if (!voice)
        return;
    voice.volume = volume;
    if (voice.gain)
        voice.gain.gain.value = volume;
});

// The flag is what stops a tap or key during the game's pause from resuming the context through
// unlock.
EM_JS(void, facet_audio_pause, (int paused), {
    const audio = Module.facetAudio;
    audio.paused = !!paused;
    if (paused)
        audio.context.suspend();
    else
        audio.context.resume();
});

EM_JS(void, facet_audio_close, (), {
    const audio = Module.facetAudio;
    if (audio) {
        audio.context.close();
        Module.facetAudio = null;
    }
});
// clang-format on

}  // namespace

std::unique_ptr<WebAudioDriver> WebAudioDriver::Open() {
    if (facet_audio_open() == 0)
        return nullptr;
    return std::unique_ptr<WebAudioDriver>(new WebAudioDriver());
}

WebAudioDriver::~WebAudioDriver() {
    facet_audio_close();
}

int WebAudioDriver::ClipIdFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = clips_.find(clip.get()); it != clips_.end())
        return it->second.id;
    const int id = nextClipId_++;
    const auto& bytes = clip->bytes();
    // A clip that fails to decode keeps its id, so later plays find the null entry and the file is
    // not decoded again.
    facet_audio_load(id, bytes.data(), static_cast<int>(bytes.size()));
    clips_.emplace(clip.get(), Handed{clip, id});
    return id;
}

VoiceId WebAudioDriver::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                             float volume) {
    if (!clip)
        return 0;
    const VoiceId id = NextVoiceId();
    // ClipIdFor is evaluated before the call, so the clip's entry is in place when the voice is
    // registered. The voice id crosses as a double, which holds whole numbers exactly up to 2^53.
    if (facet_audio_play(ClipIdFor(clip), static_cast<double>(id), loop ? 1 : 0,
                         std::clamp(volume, 0.0f, 1.0f)) == 0) {
        Log::Error("sound: {} cannot be played", clip->name());
        return 0;
    }
    return id;
}

void WebAudioDriver::Stop(VoiceId voice) {
    facet_audio_stop(static_cast<double>(voice));
}

bool WebAudioDriver::IsPlaying(VoiceId voice) const {
    return voice != 0 && facet_audio_playing(static_cast<double>(voice)) != 0;
}

void WebAudioDriver::SetVolume(VoiceId voice, float volume) {
    facet_audio_volume(static_cast<double>(voice), std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioDriver::SetPaused(bool paused) {
    // paused_ begins false, so a first SetPaused(false) does not touch the context.
    if (paused == paused_)
        return;
    paused_ = paused;
    facet_audio_pause(paused ? 1 : 0);
}

}  // namespace facet::engine
