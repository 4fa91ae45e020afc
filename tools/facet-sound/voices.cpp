/*
 * Each voice turns its start time into a first sample index, then computes one value per sample
 * from a sum of sines, an envelope and a gain, and mixes it in through SampleBuffer::Add. Because
 * Add sums, voices can overlap and be called in any order, and a tail past the end wraps or is
 * dropped as the buffer decides. Times are in seconds and frequencies in hertz.
 */
#include "voices.h"

#include <array>
#include <cmath>
#include <numbers>

namespace facet::sound {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kAttack = 0.006;  // seconds; long enough not to click, short enough to strike

std::size_t SampleAt(const SampleBuffer& buffer, double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * buffer.SampleRate()));
}

// A smooth 0 -> 1 rise (half a cosine).
double Rise(double t, double length) {
    // Holds at 1 after the rise, and also keeps a zero length from reaching the division below.
    if (t >= length)
        return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

}  // namespace

double NoteFrequency(int midiNote) {
    // Twelve semitones double the frequency, so note 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

void AddPluck(SampleBuffer& buffer, double start, double frequency, double gain, double decay) {
    struct Partial {
        double ratio;
        double level;
        double decayScale;
    };
    // A touch of a mallet: the upper partials die away much faster than the fundamental.
    constexpr std::array<Partial, 4> kPartials{
        {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.45}, {3.0, 0.12, 0.3}, {4.0, 0.05, 0.2}}};
    const double rate = buffer.SampleRate();
    const auto first = SampleAt(buffer, start);
    // The fundamental has fallen to 1/1000 of its level by here, so cutting the note off is
    // inaudible.
    const auto count = static_cast<std::size_t>(decay * rate);
    const double ln1000 = std::log(1000.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        for (const auto& p : kPartials) {
            // At 22050 Hz the limit is 9922.5 Hz, so a 4000 Hz note keeps its partials at 4000 and
            // 8000 and loses those at 12000 and 16000, which would come close to the limit or fold
            // back as false tones.
            if (frequency * p.ratio > rate * 0.45)
                continue;  // keep every partial below the Nyquist limit
            v += p.level * std::exp(-ln1000 * t / (decay * p.decayScale)) *
                 std::sin(kTwoPi * frequency * p.ratio * t);
        }
        buffer.Add(first + i, static_cast<float>(v * Rise(t, kAttack) * gain));
    }
}

void AddPad(SampleBuffer& buffer, double start, double duration, double frequency, double gain,
            double attack, double release) {
    constexpr std::array<double, 3> kDetune{0.997, 1.0, 1.003};
    const double rate = buffer.SampleRate();
    const auto first = SampleAt(buffer, start);
    const auto count = static_cast<std::size_t>((duration + release) * rate);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double envelope = Rise(t, attack);
        // The duration counts from the start and includes the attack. Multiplying, not replacing,
        // the envelope avoids a jump if release begins before the attack is done.
        if (t > duration)
            envelope *= 1.0 - Rise(t - duration, release);
        double v = 0;
        for (const double d : kDetune)
            v += std::sin(kTwoPi * frequency * d * t) / 3.0;
        v += 0.18 * std::sin(kTwoPi * frequency * 2.0 * t);
        buffer.Add(first + i, static_cast<float>(v * envelope * gain));
    }
}

void AddGlideChime(SampleBuffer& buffer, double start, double fromFrequency, double toFrequency,
                   double glide, double gain, double decay) {
    const double rate = buffer.SampleRate();
    const auto first = SampleAt(buffer, start);
    const auto count = static_cast<std::size_t>(decay * rate);
    const double ln1000 = std::log(1000.0);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double k = std::min(1.0, t / glide);
        // Eases out: halfway through a glide from 400 to 800 Hz the pitch is already 700 Hz.
        const double f = fromFrequency + (toFrequency - fromFrequency) * (k * (2.0 - k));
        // The phase is accumulated because the frequency changes; sin(2 * pi * f * t) with a
        // moving f would give the wrong pitch during the glide.
        phase += kTwoPi * f / rate;
        const double envelope = Rise(t, kAttack) * std::exp(-ln1000 * t / decay);
        const double v = std::sin(phase) + 0.25 * std::sin(2.0 * phase) * std::exp(-4.0 * t);
        buffer.Add(first + i, static_cast<float>(v * envelope * gain));
    }
}

}  // namespace facet::sound
