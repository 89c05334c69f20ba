// A window's damaged area as disjoint rectangles, and the background's part
// of it: the area less the pictures that lie on it. Pure arithmetic in
// buffers that are kept from one paint to the next, so that a steady
// repaint (a picture's old and new place) makes no allocation, where Xlib's
// regions allocate at every operation.
#pragma once

#include <span>
#include <vector>

#include "platform/rect.h"

namespace velk::x11 {

// The pixels both rectangles cover; empty when they do not meet.
forms::Rect Intersection(const forms::Rect& a, const forms::Rect& b);

// Whether the disjoint rectangles `rects` cover every pixel of `area`.
bool Covers(std::span<const forms::Rect> rects, const forms::Rect& area);

// `from` (disjoint rectangles) less every rectangle of `holes`, as disjoint
// rectangles in `into` (replaced); `scratch` is a buffer of the caller's.
void Subtract(std::span<const forms::Rect> from, std::span<const forms::Rect> holes,
              std::vector<forms::Rect>& into, std::vector<forms::Rect>& scratch);

class DamageArea {
public:
    DamageArea();

    // Adds the part of `area` not damaged yet, so that no pixel is listed
    // twice. Past kMostRectangles pieces (a storm of exposures), the area
    // becomes its bounding box: a few more pixels painted, once each.
    void Add(const forms::Rect& area);
    bool Empty() const { return rectangles_.empty(); }
    bool Meets(const forms::Rect& area) const;
    std::span<const forms::Rect> Rectangles() const { return rectangles_; }
    void Clear() { rectangles_.clear(); }

    static constexpr size_t kMostRectangles = 64;

private:
    std::vector<forms::Rect> rectangles_;
    std::vector<forms::Rect> added_, scratch_;
};

}  // namespace velk::x11
