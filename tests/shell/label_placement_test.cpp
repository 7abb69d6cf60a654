// Placing the names of marks beside them: never over each other or over what is taken,
// always inside the area, near their points first, off the curves where there is room.
#include <gtest/gtest.h>

#include "shell/label_placement.h"

namespace kavren::test {
namespace {

TEST(LabelPlacement, SegmentsThroughBoxes) {
    const Box box{10, 10, 20, 20};
    // clang-format off
    struct Case { PicturePoint a, b; bool crosses; };
    const Case cases[] = {
        {{0, 15}, {30, 15}, true},    // straight through
        {{12, 12}, {14, 14}, true},   // wholly inside
        {{0, 0}, {9, 30}, false},     // beside it
        {{0, 25}, {25, 0}, true},     // across a corner
        {{0, 41}, {41, 0}, false},    // past the corner
        {{15, 0}, {15, 9}, false},    // stopping short
        {{21, 21}, {40, 40}, false},  // beyond it
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(segmentCrosses(box, c.a, c.b), c.crosses) << c.a.x << "," << c.a.y;
    }
}

TEST(LabelPlacement, ClippingTable) {
    const Box frame{40, 20, 311, 144};
    // clang-format off
    struct Case { PicturePoint a, b; bool inside; PicturePoint ca, cb; };
    const Case cases[] = {
        {{50, 50}, {60, 60}, true, {50, 50}, {60, 60}},        // wholly inside
        {{0, 100}, {100, 100}, true, {40, 100}, {100, 100}},   // from the left
        {{100, 0}, {100, 200}, true, {100, 20}, {100, 144}},   // through top and bottom
        {{0, 0}, {10, 10}, false, {}, {}},                     // wholly outside
        {{300, 100}, {400, 100}, true, {300, 100}, {311, 100}},
    };
    // clang-format on
    for (const Case& c : cases) {
        PicturePoint a = c.a, b = c.b;
        ASSERT_EQ(clipSegment(frame, a, b), c.inside) << c.a.x << "," << c.a.y;
        if (c.inside) {
            EXPECT_DOUBLE_EQ(a.x, c.ca.x);
            EXPECT_DOUBLE_EQ(a.y, c.ca.y);
            EXPECT_DOUBLE_EQ(b.x, c.cb.x);
            EXPECT_DOUBLE_EQ(b.y, c.cb.y);
        }
    }
}

// Where a single label goes, with what stands around its point.
TEST(LabelPlacement, TheNearestFreePlace) {
    const Box area{0, 0, 200, 100};
    const LabelGap gap{3, 2};
    // clang-format off
    struct Case {
        const char* what;
        LabelRequest label;
        std::vector<Box> taken;
        std::vector<std::vector<PicturePoint>> lines;
        Box expected;
        bool away;
    };
    const Case cases[] = {
        {"below right when free", {{50, 50}, 24, 8}, {}, {}, {53, 52, 77, 60}, false},
        {"above left when below right is taken", {{50, 50}, 24, 8}, {{50, 50, 80, 62}}, {},
         {23, 40, 47, 48}, false},
        {"above right off a line through below right and above left",
         {{50, 50}, 24, 8}, {}, {{{0, 0}, {100, 100}}}, {53, 40, 77, 48}, false},
        {"below right at the area's top left corner", {{0, 0}, 24, 8}, {}, {}, {3, 2, 27, 10}, false},
        {"below left at the right edge", {{200, 0}, 24, 8}, {}, {}, {173, 2, 197, 10}, false},
        {"above left at the bottom right corner", {{200, 100}, 24, 8}, {}, {},
         {173, 90, 197, 98}, false},
        {"bound to the right: its middle first", {{0, 50}, 24, 8, LabelRequest::Side::Right}, {}, {},
         {3, 46, 27, 54}, false},
        {"bound to the left: its middle first", {{200, 50}, 24, 8, LabelRequest::Side::Left}, {}, {},
         {173, 46, 197, 54}, false},
        {"every near place taken: farther out", {{50, 50}, 24, 8}, {{0, 30, 110, 70}}, {},
         {}, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Box> taken = c.taken;
        const std::vector<PlacedLabel> placed = placeLabels({c.label}, area, taken, c.lines, gap);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].away, c.away);
        if (!c.away) {
            EXPECT_EQ(placed[0].box, c.expected);
        }
        EXPECT_TRUE(placed[0].box.within(area));
        for (const Box& other : c.taken) {
            EXPECT_FALSE(placed[0].box.overlaps(other));
        }
        EXPECT_EQ(taken.size(), c.taken.size() + 1);
        EXPECT_EQ(taken.back(), placed[0].box);
    }
}

// Many labels on one point or in a row: each finds a place of its own in the area.
TEST(LabelPlacement, CrowdedLabelsNeverOverlap) {
    const Box area{0, 0, 320, 104};
    struct Case {
        const char* what;
        std::vector<LabelRequest> labels;
    };
    std::vector<LabelRequest> onePoint, aRow, aColumn;
    for (int i = 0; i < 12; ++i) {
        onePoint.push_back({{160, 52}, 32, 8});
        aRow.push_back({{40.0 + i * 3, 100}, 32, 8});
        aColumn.push_back({{316, 2.0 + i * 5}, 24, 8});
    }
    const Case cases[] = {
        {"twelve on one point", onePoint},
        {"twelve along the bottom, 3 apart", aRow},
        {"twelve down the right edge, 5 apart", aColumn},
    };
    const std::vector<std::vector<PicturePoint>> curve = {{{0, 104}, {160, 52}, {320, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Box> taken = {{150, 42, 170, 62}};  // a mark
        const std::vector<PlacedLabel> placed = placeLabels(c.labels, area, taken, curve, {3, 1});
        ASSERT_EQ(placed.size(), c.labels.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_TRUE(placed[i].box.within(area)) << i;
            EXPECT_DOUBLE_EQ(placed[i].box.right - placed[i].box.left, c.labels[i].width);
            EXPECT_FALSE(placed[i].box.overlaps(taken.front())) << i;
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(placed[i].box.overlaps(placed[j].box)) << i << " and " << j;
            }
        }
    }
}

}  // namespace
}  // namespace kavren::test
