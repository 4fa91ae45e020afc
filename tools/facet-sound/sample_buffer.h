#pragma once
// A mono sound being built, in floats. A looping buffer wraps what is written past its end back
// to its start, so a note that rings over the loop point is heard at the start of the next
// pass and the loop has no seam.

#include <cstddef>
#include <vector>

namespace facet::sound {

class SampleBuffer {
  public:
    SampleBuffer(int sampleRate, double seconds, bool looping);

    int SampleRate() const { return sampleRate_; }
    std::size_t Size() const { return samples_.size(); }
    bool Looping() const { return looping_; }
    double Seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }

    // Adds `value` at sample `index` (wrapped when looping, dropped past the end otherwise).
    void Add(std::size_t index, float value);
    const std::vector<float>& Samples() const { return samples_; }

    float Peak() const;
    // Scales the whole sound so its peak sits at `dbfs` (e.g. -1).
    void NormalizeTo(double dbfs);
    // Fades the last `seconds` to silence, so a one-shot ends without a click.
    void FadeOutTail(double seconds);

  private:
    int sampleRate_;
    bool looping_;
    std::vector<float> samples_;
};

}  // namespace facet::sound
