#pragma once
// The motion rules of a scroll view, on one axis at a time: how far content that is dragged past
// its edge actually follows the finger, how it springs back, and how a fling slows down.

namespace facet::engine {

// Dragged `overStretch` past the edge of a view `viewSize` long, the content moves this much
// less than the pointer: it follows closely at first and ever more reluctantly.
float RubberBand(float overStretch, float viewSize);

// A critically damped spring from `current` towards `target`, reaching it in about
// `smoothTime` seconds without overshooting. Updates `velocity` (units per second).
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt);

// How far content spanning [contentMin, contentMax] must move so that it covers the view
// [viewMin, viewMax] (content shorter than the view keeps to its leading edge through
// `contentPivot`); 0 when it already does.
float EdgeCorrection(float contentMin, float contentMax, float viewMin, float viewMax,
                     float contentPivot);

}  // namespace facet::engine
