#include "platform/repaint.h"

#include <algorithm>

namespace velk::forms {
namespace {

void AddOnce(std::vector<Rect>& areas, const Rect& area) {
    if (area.Empty() || std::find(areas.begin(), areas.end(), area) != areas.end()) return;
    areas.push_back(area);
}

}  // namespace

bool LooksSame(const ImageOnScreen& was, const ImageOnScreen& now) {
    if (!was.shown || !now.shown) return was.shown == now.shown;
    return was.stretch == now.stretch && was.bounds == now.bounds;
}

void NetChange(const std::vector<ImageOnScreen>& was, const std::vector<ImageOnScreen>& now,
               std::vector<Rect>& areas) {
    areas.clear();
    const size_t count = std::min(was.size(), now.size());
    for (size_t i = 0; i < count; ++i) {
        if (LooksSame(was[i], now[i])) continue;
        if (was[i].shown) AddOnce(areas, was[i].bounds);
        if (now[i].shown) AddOnce(areas, now[i].bounds);
    }
}

std::vector<Rect> NetChange(const std::vector<ImageOnScreen>& was,
                            const std::vector<ImageOnScreen>& now) {
    std::vector<Rect> areas;
    NetChange(was, now, areas);
    return areas;
}

}  // namespace velk::forms
