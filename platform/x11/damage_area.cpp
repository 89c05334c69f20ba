#include "platform/x11/damage_area.h"

#include <algorithm>
#include <cstdint>

namespace velk::x11 {
namespace {

// Appends `a` less `hole` to `into`: up to four pieces, the bands above and
// below the hole across a's width, then those left and right of it.
void AppendDifference(const forms::Rect& a, const forms::Rect& hole,
                      std::vector<forms::Rect>& into) {
    const forms::Rect common = Intersection(a, hole);
    if (common.Empty()) {
        into.push_back(a);
        return;
    }
    if (a.top < common.top) into.push_back({a.left, a.top, a.right, common.top});
    if (a.left < common.left) into.push_back({a.left, common.top, common.left, common.bottom});
    if (common.right < a.right) into.push_back({common.right, common.top, a.right, common.bottom});
    if (common.bottom < a.bottom) into.push_back({a.left, common.bottom, a.right, a.bottom});
}

}  // namespace

forms::Rect Intersection(const forms::Rect& a, const forms::Rect& b) {
    const forms::Rect common{std::max(a.left, b.left), std::max(a.top, b.top),
                             std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return common.Empty() ? forms::Rect{} : common;
}

bool Covers(std::span<const forms::Rect> rects, const forms::Rect& area) {
    if (area.Empty()) return true;
    // Disjoint pieces cover the area when their parts inside it add up to it.
    int64_t covered = 0;
    for (const forms::Rect& r : rects) {
        const forms::Rect common = Intersection(r, area);
        covered += int64_t{common.Width()} * common.Height();
    }
    return covered == int64_t{area.Width()} * area.Height();
}

void Subtract(std::span<const forms::Rect> from, std::span<const forms::Rect> holes,
              std::vector<forms::Rect>& into, std::vector<forms::Rect>& scratch) {
    into.assign(from.begin(), from.end());
    for (const forms::Rect& hole : holes) {
        if (hole.Empty()) continue;
        scratch.clear();
        for (const forms::Rect& piece : into) AppendDifference(piece, hole, scratch);
        into.swap(scratch);
    }
}

// Room for what a storm of exposures needs, made once: without it the
// buffers would still grow at the odd later tick whose places overlap in a
// way not seen before.
DamageArea::DamageArea() {
    rectangles_.reserve(kMostRectangles);
    added_.reserve(kMostRectangles);
    scratch_.reserve(kMostRectangles);
}

bool DamageArea::Meets(const forms::Rect& area) const {
    return std::any_of(rectangles_.begin(), rectangles_.end(),
                       [&](const forms::Rect& r) { return !Intersection(r, area).Empty(); });
}

void DamageArea::Add(const forms::Rect& area) {
    if (area.Empty()) return;
    const forms::Rect one[] = {area};
    Subtract(one, rectangles_, added_, scratch_);
    if (rectangles_.size() + added_.size() <= kMostRectangles) {
        rectangles_.insert(rectangles_.end(), added_.begin(), added_.end());
        return;
    }
    forms::Rect bounds = area;
    for (const forms::Rect& r : rectangles_) {
        bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                  std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
    }
    rectangles_.assign(1, bounds);
}

}  // namespace velk::x11
