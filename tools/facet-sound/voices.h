#pragma once
// The instruments the sounds are made of: soft mallet plucks, slow pads and a gliding chime.
// All are sums of sines under smooth envelopes, so nothing is harsh and nothing clicks.

#include "sample_buffer.h"

namespace facet::sound {

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(int midiNote);

// A mallet note: a fundamental with a few quickly fading partials, decaying exponentially
// (`decay` = seconds to fall by 60 dB).
void AddPluck(SampleBuffer& buffer, double start, double frequency, double gain, double decay);

// A held pad: three slightly detuned sines and a soft octave, rising over `attack` seconds,
// held, then falling over `release` seconds after `duration`.
void AddPad(SampleBuffer& buffer, double start, double duration, double frequency, double gain,
            double attack, double release);

// A chime whose pitch glides from `fromFrequency` to `toFrequency` over `glide` seconds.
void AddGlideChime(SampleBuffer& buffer, double start, double fromFrequency, double toFrequency,
                   double glide, double gain, double decay);

}  // namespace facet::sound
