#include "platform/monitor_layout.h"

#include <algorithm>

namespace velk::forms {
namespace {

bool IsEmpty(const NativeRect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Contains(const std::vector<NativeRect>& areas, const NativeRect& area) {
    return std::any_of(areas.begin(), areas.end(),
                       [&](const NativeRect& a) { return SameArea(a, area); });
}

}  // namespace

bool SameArea(const NativeRect& a, const NativeRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::vector<NativeRect> OtherMonitorAreas(const std::vector<Monitor>& monitors) {
    std::vector<NativeRect> primaries;
    for (const Monitor& monitor : monitors) {
        if (monitor.primary) primaries.push_back(monitor.area);
    }
    std::vector<NativeRect> areas;
    for (const Monitor& monitor : monitors) {
        if (monitor.primary || IsEmpty(monitor.area)) continue;
        if (Contains(primaries, monitor.area) || Contains(areas, monitor.area)) continue;
        areas.push_back(monitor.area);
    }
    return areas;
}

CoverPlan PlanCovers(const std::vector<NativeRect>& open, const std::vector<NativeRect>& needed) {
    std::vector<bool> windowPlaced(open.size(), false);
    std::vector<bool> areaCovered(needed.size(), false);
    for (size_t a = 0; a < needed.size(); ++a) {
        for (size_t w = 0; w < open.size(); ++w) {
            if (!windowPlaced[w] && SameArea(open[w], needed[a])) {
                windowPlaced[w] = areaCovered[a] = true;
                break;
            }
        }
    }
    CoverPlan plan;
    size_t spare = 0;
    for (size_t a = 0; a < needed.size(); ++a) {
        if (areaCovered[a]) continue;
        while (spare < open.size() && windowPlaced[spare]) ++spare;
        if (spare < open.size()) {
            windowPlaced[spare] = true;
            plan.moves.push_back({spare, needed[a]});
        } else {
            plan.opens.push_back(needed[a]);
        }
    }
    for (size_t w = 0; w < open.size(); ++w) {
        if (!windowPlaced[w]) plan.closes.push_back(w);
    }
    return plan;
}

}  // namespace velk::forms
