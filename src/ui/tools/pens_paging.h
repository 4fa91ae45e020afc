#pragma once
// The arithmetic of the pens tab's page strip: how many pages the pens fill, which page holds a
// pen, where the strip stands for a page, the per-frame glide and the swipe rule. Kept apart
// from the component so the rules can be checked without a scene.

namespace facet::pens_paging {

// The strip is placed so that a page's left edge sits this far right of the strip's origin.
inline constexpr float kStripOffset = 300.0f;
// Part of the remaining distance the glide closes each frame.
inline constexpr float kGlideFactor = 0.25f;
// Closer than this and the glide snaps to its target.
inline constexpr float kGlideSnap = 1.0f;
// A swipe must be quicker than this (seconds) and longer than kSwipeDistance (strip units).
inline constexpr double kSwipeSeconds = 1.0;
inline constexpr float kSwipeDistance = 10.0f;

// Pages for `pens` icons, `pageSize` to a page (the last may be partly filled).
int PageCount(int pens, int pageSize);
// The page that holds the pen at catalogue position `penIndex`.
int PageOfPen(int penIndex, int pageSize);
// First and last pen positions shown on `page`.
int FirstPenOnPage(int page, int pageSize);
int LastPenOnPage(int page, int pens, int pageSize);
// The strip's local x that shows the page whose local x is `pageX`.
float StripXForPage(float pageX);

struct GlideStepResult {
    float x = 0.0f;
    bool arrived = false;
};
// One frame of the glide from `x` towards `target`.
GlideStepResult GlideStep(float x, float target);

// The page a drag ends on: the next or previous page for a quick, long enough drag (the strip
// moved left: next), clamped to the pages; otherwise the current page.
int SwipeTarget(int currentPage, int pages, float startX, float endX, double seconds);

}  // namespace facet::pens_paging
