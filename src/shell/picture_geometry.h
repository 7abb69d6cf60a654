#pragma once

namespace kavren {

// A rectangle of a picture, in the picture's own units, y growing downwards: left and top
// inclusive, right and bottom exclusive.
struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool within(const Box& area) const {
        return left >= area.left && right <= area.right && top >= area.top && bottom <= area.bottom;
    }
    friend bool operator==(const Box&, const Box&) = default;
};

struct PicturePoint {
    double x = 0;
    double y = 0;
};

// The segment from `a` to `b` cut to the box; false when nothing of it is inside.
bool clipSegment(const Box& box, PicturePoint& a, PicturePoint& b);

// Whether the segment from `a` to `b` passes through the box.
bool segmentCrosses(const Box& box, PicturePoint a, PicturePoint b);

// The box around a point that its mark (a cross or a dot of `arm` each way) covers.
Box markBox(PicturePoint at, double arm);

}  // namespace kavren
