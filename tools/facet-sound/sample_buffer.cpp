/*
 * Notes are summed into a zeroed float buffer, so overlapping ones may pass 1.0 until NormalizeTo
 * rescales the whole sound.
 */
#include "sample_buffer.h"

#include <algorithm>
#include <cmath>

namespace facet::sound {

SampleBuffer::SampleBuffer(int sampleRate, double seconds, bool looping)
    : sampleRate_(sampleRate),
      looping_(looping),
      samples_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f) {}

void SampleBuffer::Add(std::size_t index, float value) {
    if (looping_)
        index %= samples_.size();
    if (index < samples_.size())
        samples_[index] += value;
}

float SampleBuffer::Peak() const {
    float peak = 0;
    for (const float s : samples_)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void SampleBuffer::NormalizeTo(double dbfs) {
    const float peak = Peak();
    // A silent or empty buffer stays as it is, since the gain below divides by the peak.
    if (peak <= 0)
        return;
    // With a peak of 2.0 and -1 dBFS, the gain is 0.891 / 2.0, about 0.446.
    const auto gain = static_cast<float>(std::pow(10.0, dbfs / 20.0) / static_cast<double>(peak));
    for (float& s : samples_)
        s *= gain;
}

void SampleBuffer::FadeOutTail(double seconds) {
    const auto n = std::min(samples_.size(), static_cast<std::size_t>(seconds * sampleRate_));
    for (std::size_t i = 0; i < n; ++i) {
        // Counts back from the end: with n = 4 the last sample gets 0, then 0.25, 0.5 and 0.75.
        const float k = static_cast<float>(i) / static_cast<float>(n);
        samples_[samples_.size() - 1 - i] *= k;
    }
}

}  // namespace facet::sound
