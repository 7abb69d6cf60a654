#pragma once

#include <vector>

#include "shell/picture_geometry.h"

namespace kavren {

// A label to place beside the point it names, and its size; a label may be bound to one
// side of its point (the inside of an arrow at the frame's edge).
struct LabelRequest {
    enum class Side { Any, Right, Left };
    PicturePoint at;
    double width = 0;
    double height = 0;
    Side side = Side::Any;
};

// How far a label stands from its point, across and up or down.
struct LabelGap {
    double across = 0;
    double up = 0;
};

// Where a label went, and whether it stands away from its point (then a leader line from the
// point to the box tells which point it names).
struct PlacedLabel {
    Box box;
    bool away = false;
};

// Places each label, in order, beside its point: the first place, nearest first, that lies
// within `area` and overlaps neither what is `taken` (other texts, marks) nor a label placed
// before it, preferring at each distance a place that no segment of `lines` (the curves)
// crosses. The nearest places are below right, above left, above right, below left, right,
// left, above and below, `gap` from the point (for a label bound to a side: that side's
// middle, above and below first); then rings of places ever farther out, a
// label's height apart, until the whole area has been tried. Only a label for which the area
// has no room left at all is put at its point's right over the others. Each placed box is
// added to `taken`.
std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests, const Box& area,
                                     std::vector<Box>& taken,
                                     const std::vector<std::vector<PicturePoint>>& lines,
                                     LabelGap gap);

}  // namespace kavren
