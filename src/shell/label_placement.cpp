#include "shell/label_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kavren {

namespace {

// The eight places of a label around its point, `gap` from it, in the order of preference:
// below right first, as the curves rise to the right and leave room there.
std::array<Box, 8> placesAround(const LabelRequest& label, LabelGap gap) {
    const double x = label.at.x, y = label.at.y, w = label.width, h = label.height;
    const double dx = gap.across, dy = gap.up;
    const auto box = [&](double left, double top) { return Box{left, top, left + w, top + h}; };
    if (label.side != LabelRequest::Side::Any) {
        const double left = label.side == LabelRequest::Side::Right ? x + dx : x - dx - w;
        const double other = label.side == LabelRequest::Side::Right ? x - dx - w : x + dx;
        return {
            box(left, y - h / 2),       box(left, y - dy - h),  box(left, y + dy),
            box(x - w / 2, y - dy - h), box(x - w / 2, y + dy), box(other, y - h / 2),
            box(other, y - dy - h),     box(other, y + dy),
        };
    }
    return {
        box(x + dx, y + dy),          // below right
        box(x - dx - w, y - dy - h),  // above left
        box(x + dx, y - dy - h),      // above right
        box(x - dx - w, y + dy),      // below left
        box(x + dx, y - h / 2),       // right
        box(x - dx - w, y - h / 2),   // left
        box(x - w / 2, y - dy - h),   // above
        box(x - w / 2, y + dy),       // below
    };
}

// The places on the ring `ring` steps out from the nearest eight: every box whose corner
// nearest the point lies on the square `offset` from it, on a grid of `step`, nearest first.
std::vector<Box> placesOnRing(const LabelRequest& label, double offset, double step) {
    const double x = label.at.x, y = label.at.y, w = label.width, h = label.height;
    std::vector<Box> places;
    const int count = static_cast<int>(std::ceil(2 * offset / step));
    for (int i = 0; i <= count; ++i) {
        const double along = -offset + i * step;
        // The top and bottom sides, then the left and right ones.
        places.push_back({x + along, y + offset, x + along + w, y + offset + h});
        places.push_back({x + along - w, y - offset - h, x + along, y - offset});
        places.push_back({x + offset, y + along, x + offset + w, y + along + h});
        places.push_back({x - offset - w, y + along - h, x - offset, y + along});
    }
    const auto distance = [&](const Box& box) {
        return std::hypot((box.left + box.right) / 2 - x, (box.top + box.bottom) / 2 - y);
    };
    std::stable_sort(places.begin(), places.end(),
                     [&](const Box& a, const Box& b) { return distance(a) < distance(b); });
    return places;
}

bool crossesAny(const Box& box, const std::vector<std::vector<PicturePoint>>& lines) {
    for (const std::vector<PicturePoint>& line : lines) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (segmentCrosses(box, line[i - 1], line[i])) {
                return true;
            }
        }
    }
    return false;
}

bool isFree(const Box& box, const Box& area, const std::vector<Box>& taken) {
    return box.within(area) && std::none_of(taken.begin(), taken.end(),
                                            [&](const Box& other) { return box.overlaps(other); });
}

}  // namespace

std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests, const Box& area,
                                     std::vector<Box>& taken,
                                     const std::vector<std::vector<PicturePoint>>& lines,
                                     LabelGap gap) {
    std::vector<PlacedLabel> placed;
    for (const LabelRequest& label : requests) {
        const double step = std::max(label.height, 1.0);
        // Far enough out that every place of the last ring lies beyond the area.
        const double reach = std::max(area.right - area.left, area.bottom - area.top) +
                             std::max(label.width, label.height);
        const int rings = static_cast<int>(std::ceil(reach / step)) + 1;
        std::optional<PlacedLabel> found;
        for (int ring = 0; ring <= rings && !found; ++ring) {
            std::vector<Box> places;
            if (ring == 0) {
                const std::array<Box, 8> nearest = placesAround(label, gap);
                places.assign(nearest.begin(), nearest.end());
            } else {
                places = placesOnRing(label, std::max(gap.across, gap.up) + ring * step, step);
            }
            for (const bool avoidLines : {true, false}) {
                for (const Box& box : places) {
                    if (isFree(box, area, taken) && !(avoidLines && crossesAny(box, lines))) {
                        found = PlacedLabel{box, ring > 0};
                        break;
                    }
                }
                if (found) {
                    break;
                }
            }
        }
        if (!found) {
            found = PlacedLabel{placesAround(label, gap)[4], false};
        }
        taken.push_back(found->box);
        placed.push_back(*found);
    }
    return placed;
}

}  // namespace kavren
