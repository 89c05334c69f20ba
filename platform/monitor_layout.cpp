#include "platform/monitor_layout.h"

#include <algorithm>

namespace velk::forms {
namespace {

bool Contains(const std::vector<Rect>& areas, const Rect& area) {
    return std::find(areas.begin(), areas.end(), area) != areas.end();
}

}  // namespace

std::optional<size_t> PrimaryMonitor(std::span<const Monitor> monitors) {
    if (monitors.empty()) return std::nullopt;
    const auto index = [&](auto found) { return static_cast<size_t>(found - monitors.begin()); };
    const auto marked = std::find_if(monitors.begin(), monitors.end(),
                                     [](const Monitor& monitor) { return monitor.primary; });
    if (marked != monitors.end()) return index(marked);
    const auto atOrigin = std::find_if(monitors.begin(), monitors.end(), [](const Monitor& monitor) {
        return monitor.area.left == 0 && monitor.area.top == 0;
    });
    return atOrigin != monitors.end() ? index(atOrigin) : 0;
}

std::vector<Rect> OtherMonitorAreas(const std::vector<Monitor>& monitors) {
    std::vector<Rect> primaries;
    for (const Monitor& monitor : monitors) {
        if (monitor.primary) primaries.push_back(monitor.area);
    }
    std::vector<Rect> areas;
    for (const Monitor& monitor : monitors) {
        if (monitor.primary || monitor.area.Empty()) continue;
        if (Contains(primaries, monitor.area) || Contains(areas, monitor.area)) continue;
        areas.push_back(monitor.area);
    }
    return areas;
}

CoverPlan PlanCovers(const std::vector<Rect>& open, const std::vector<Rect>& needed) {
    std::vector<bool> windowPlaced(open.size(), false);
    std::vector<bool> areaCovered(needed.size(), false);
    for (size_t a = 0; a < needed.size(); ++a) {
        for (size_t w = 0; w < open.size(); ++w) {
            if (!windowPlaced[w] && open[w] == needed[a]) {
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
