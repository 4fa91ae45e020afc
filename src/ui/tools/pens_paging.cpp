/*
 * Stateless arithmetic for the pens tab; pens and pages count from zero.
 */
#include "ui/tools/pens_paging.h"

#include <algorithm>
#include <cmath>

namespace facet::pens_paging {

int PageCount(int pens, int pageSize) {
    if (pens <= 0 || pageSize <= 0)
        return 0;
    // Rounds up: 21 pens at 10 a page need 3 pages.
    return static_cast<int>(std::ceil(static_cast<float>(pens) / static_cast<float>(pageSize)));
}

int PageOfPen(int penIndex, int pageSize) {
    return pageSize > 0 ? penIndex / pageSize : 0;
}

int FirstPenOnPage(int page, int pageSize) {
    return page * pageSize;
}

int LastPenOnPage(int page, int pens, int pageSize) {
    // With 23 pens, page 2 ends at min(22, 29) = 22.
    return std::min(pens - 1, (page + 1) * pageSize - 1);
}

float StripXForPage(float pageX) {
    return kStripOffset - pageX;
}

GlideStepResult GlideStep(float x, float target) {
    // From 0 towards 100 the steps give 25, then 43.75, slowing until the snap.
    const float next = x + (target - x) * kGlideFactor;
    if (std::fabs(next - target) < kGlideSnap)
        return {target, true};
    return {next, false};
}

int SwipeTarget(int currentPage, int pages, float startX, float endX, double seconds) {
    const float moved = startX - endX;
    int target = currentPage;
    if (seconds < kSwipeSeconds && std::fabs(moved) > kSwipeDistance)
        target = moved > 0.0f ? currentPage + 1 : currentPage - 1;
    // Must precede the clamp, whose upper bound would otherwise fall below zero.
    if (pages <= 0)
        return 0;
    return std::clamp(target, 0, pages - 1);
}

}  // namespace facet::pens_paging
