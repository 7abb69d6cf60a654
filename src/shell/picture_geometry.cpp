/*
 * Cuts segments to a box and gives the box that a mark covers; the crossing test is the same
 * cutting on copies of the end points.
 */
#include "shell/picture_geometry.h"

#include <algorithm>

namespace kavren {

// Liang and Barsky's clipping against the box.
bool clipSegment(const Box& box, PicturePoint& a, PicturePoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    double from = 0, to = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        // For x from 0 to 10, a segment from x = -5 to 15 enters at 5/20 = 0.25 and leaves at
        // 15/20 = 0.75, which gives the points 0 and 10.
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            from = std::max(from, t);
        } else {
            to = std::min(to, t);
        }
        if (from > to) {
            return false;
        }
    }
    // Kept aside because b is still reckoned from the old a.
    const PicturePoint start{a.x + from * dx, a.y + from * dy};
    b = {a.x + to * dx, a.y + to * dy};
    a = start;
    return true;
}

bool segmentCrosses(const Box& box, PicturePoint a, PicturePoint b) {
    return clipSegment(box, a, b);
}

Box markBox(PicturePoint at, double arm) {
    // Right and bottom are exclusive, hence the 1: at 10 with an arm of 2 the box runs from 8 to
    // 13.
    return {at.x - arm, at.y - arm, at.x + arm + 1, at.y + arm + 1};
}

}  // namespace kavren
