#pragma once
// Interchangeable per-colour transforms. The picture conversion inverts the colour of the
// mirrored copy of two-prism models with a Difference against white.

#include "engine/core/color.h"

namespace facet {

class IColorModifier {
  public:
    virtual ~IColorModifier() = default;
    virtual engine::Color GetNewColor(engine::Color c) const = 0;
};

// |c - color| per channel, alpha kept.
class Difference : public IColorModifier {
  public:
    Difference(engine::Color color, float opacity) : _color(color), _opacity(opacity) {}
    engine::Color GetNewColor(engine::Color c) const override;

  private:
    engine::Color _color;
    float _opacity;  // kept for the blend it names; no formula uses it
};

// c / color per channel (a zero channel divides by 0.0001), capped at 1, alpha 1.
class Divide : public IColorModifier {
  public:
    Divide(engine::Color color, float opacity) : _color(color), _opacity(opacity) {}
    engine::Color GetNewColor(engine::Color c) const override;

  private:
    engine::Color _color;
    float _opacity;  // kept for the blend it names; no formula uses it
};

// Turns the hue by `shift` (a fraction of the colour wheel, wrapping once past 1), alpha 1.
class HueShift : public IColorModifier {
  public:
    explicit HueShift(float shift) : _shift(shift) {}
    engine::Color GetNewColor(engine::Color c) const override;

  private:
    float _shift;
};

// Adds `value` to the saturation without clamping, alpha 1.
class AddSaturation : public IColorModifier {
  public:
    explicit AddSaturation(float value) : _value(value) {}
    engine::Color GetNewColor(engine::Color c) const override;

  private:
    float _value;
};

}  // namespace facet
