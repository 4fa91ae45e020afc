#include "recipes.h"

#include <array>

#include "voices.h"

namespace facet::sound {

namespace {

// A calm loop of four chords, two bars each at 80 beats a minute (24 s): warm pads, a soft bass
// and a mallet arpeggio over them. Every note is written into a wrapping buffer, so the pads
// and rings that cross the end sound at the start and the loop joins without a seam.
SampleBuffer BackgroundMusic() {
    constexpr double kBeat = 0.75;
    constexpr double kChordLength = 8 * kBeat;
    struct Chord {
        int bass;
        std::array<int, 4> notes;
    };
    constexpr std::array<Chord, 4> kChords{{
        {48, {60, 64, 67, 71}},  // C major seventh
        {45, {57, 60, 64, 67}},  // A minor seventh
        {41, {53, 57, 60, 64}},  // F major seventh
        {43, {55, 59, 62, 64}},  // G with a sixth
    }};
    constexpr std::array<int, 8> kArpeggio{0, 1, 2, 3, 2, 1, 2, 3};

    SampleBuffer buffer(kSampleRate, kChordLength * kChords.size(), true);
    for (std::size_t c = 0; c < kChords.size(); ++c) {
        const double start = kChordLength * static_cast<double>(c);
        const Chord& chord = kChords[c];
        for (const int note : chord.notes)
            AddPad(buffer, start, kChordLength, NoteFrequency(note), 0.11, 1.6, 1.8);
        AddPad(buffer, start, kChordLength, NoteFrequency(chord.bass), 0.16, 0.6, 1.2);
        for (int step = 0; step < 16; ++step) {
            // The second bar thins out to quarter notes, so the pattern breathes.
            if (step >= 8 && step % 2 == 1)
                continue;
            const int note = chord.notes[static_cast<std::size_t>(
                                 kArpeggio[static_cast<std::size_t>(step % 8)])] +
                             12;
            const double gain = step % 2 == 0 ? 0.10 : 0.065;
            AddPluck(buffer, start + step * kBeat / 2, NoteFrequency(note), gain, 1.6);
        }
    }
    buffer.NormalizeTo(kPeakDbfs);
    return buffer;
}

SampleBuffer OneShot(double seconds, const std::function<void(SampleBuffer&)>& notes) {
    SampleBuffer buffer(kSampleRate, seconds, false);
    notes(buffer);
    buffer.FadeOutTail(0.03);
    buffer.NormalizeTo(kPeakDbfs);
    return buffer;
}

// A soft falling pair of taps.
SampleBuffer Back() {
    return OneShot(0.45, [](SampleBuffer& b) {
        AddPluck(b, 0.0, NoteFrequency(88), 0.5, 0.35);
        AddPluck(b, 0.07, NoteFrequency(83), 0.45, 0.35);
    });
}

// A light rising pair with a faint glide: a panel sliding open or shut.
SampleBuffer Menu() {
    return OneShot(0.45, [](SampleBuffer& b) {
        AddGlideChime(b, 0.0, 600.0, 900.0, 0.12, 0.18, 0.3);
        AddPluck(b, 0.0, NoteFrequency(79), 0.45, 0.3);
        AddPluck(b, 0.06, NoteFrequency(86), 0.4, 0.3);
    });
}

// A bright rising arpeggio over a short chord: something was earned.
SampleBuffer Reward() {
    return OneShot(1.7, [](SampleBuffer& b) {
        for (const int note : {72, 76, 79})
            AddPad(b, 0.0, 0.5, NoteFrequency(note), 0.09, 0.05, 0.9);
        const std::array<int, 4> notes{84, 88, 91, 96};
        for (std::size_t i = 0; i < notes.size(); ++i)
            AddPluck(b, 0.09 * static_cast<double>(i), NoteFrequency(notes[i]), 0.32, 1.2);
    });
}

// A coin-like chime that climbs: money spent well.
SampleBuffer Upgrade() {
    return OneShot(0.8, [](SampleBuffer& b) {
        AddGlideChime(b, 0.0, 700.0, NoteFrequency(88), 0.09, 0.22, 0.55);
        AddPluck(b, 0.0, NoteFrequency(83), 0.4, 0.5);
        AddPluck(b, 0.08, NoteFrequency(88), 0.45, 0.65);
    });
}

}  // namespace

const std::vector<Recipe>& AllRecipes() {
    static const std::vector<Recipe> recipes{
        {"bgmusic", BackgroundMusic}, {"back", Back},       {"menu", Menu},
        {"reward", Reward},           {"upgrade", Upgrade},
    };
    return recipes;
}

}  // namespace facet::sound
