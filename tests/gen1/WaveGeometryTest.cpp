// The waveform monitor's trigger marker and zero arrows as numbers: steps, snapping, drags and
// typed values.
#include "gen1/protocol/WaveGeometry.h"

#include <gtest/gtest.h>

using namespace torvex106;

// The sum of position and step is rounded to a multiple of 8, then held between 51 and 204, ends
// that are not multiples of 8 themselves.
TEST(WaveGeometryTest, TriggerStepsSnapToMultiplesOfEightWithinTheStrip) {
    struct Case {
        int position, step, expected;
    };
    // 133 + 8 = 141 goes up to 144, but 140, halfway between 136 and 144, goes down to 136. The
    // start value 205 can come from typing 80 percent.
    for (const Case c :
         {Case{128, 8, 136}, Case{128, -8, 120}, Case{51, -8, 51}, Case{200, 8, 204}, Case{204, 8, 204},
          Case{51, 8, 56}, Case{133, 8, 144}, Case{132, 8, 136}, Case{205, -8, 200}}) {
        EXPECT_EQ(SnapTriggerPosition(c.position + c.step), c.expected) << c.position << " + " << c.step;
    }
}

TEST(WaveGeometryTest, TriggerMarkerAndPercentFollowThePosition) {
    EXPECT_FLOAT_EQ(float(TriggerMarkerLeft(128)), 1891.6f);
    EXPECT_EQ(TriggerPercent(128), 50);
    // The percentage is taken of 256: 136 / 256 is 53.125 percent, shown as 53.
    EXPECT_EQ(TriggerPercent(136), 53);
    EXPECT_EQ(TriggerPercent(133), 52);
    EXPECT_EQ(TriggerPercent(132), 52) << "51.56 to the nearest integer";
    // The way back rounds as well: 52 * 2.56 = 133.12 gives 133, and 80 gives 204.8, so 205, one
    // more than a step can reach.
    EXPECT_EQ(TriggerPositionFromPercent(52), 133);
    EXPECT_EQ(TriggerPositionFromPercent(20), 51);
    EXPECT_EQ(TriggerPositionFromPercent(50), 128);
    EXPECT_EQ(TriggerPositionFromPercent(80), 205);
}

TEST(WaveGeometryTest, ADroppedMarkerGivesItsPositionWithinTheStrip) {
    EXPECT_EQ(TriggerPositionFromMarker(1891.6), 128);
    EXPECT_EQ(TriggerPositionFromMarker(745), 51) << "the far left";
    EXPECT_EQ(TriggerPositionFromMarker(3000), 203);
    EXPECT_EQ(TriggerPositionFromMarker(5000), 204);
}

TEST(WaveGeometryTest, TheMarkerFollowsADragOnlyWithinTheStrip) {
    // The pointer 10 twips right of the marker's middle moves the marker 10 twips right.
    EXPECT_EQ(DraggedMarkerLeft(1891.6, 138), std::optional<double>(1901.6));
    // The pointer counts from 128, the marker's middle: 745 + 130 - 128 = 747. A pointer at 100
    // would give 717, outside the strip, and the empty optional says so.
    EXPECT_EQ(DraggedMarkerLeft(745, 130), std::optional<double>(747)) << "within 15 twips of the end";
    EXPECT_EQ(DraggedMarkerLeft(745, 100), std::nullopt);
    EXPECT_EQ(DraggedMarkerLeft(3000, 128 + 20), std::nullopt);
}

TEST(WaveGeometryTest, TypedTriggerPercentagesAreReadWholeRoundedAndHeld) {
    struct Case {
        const char* text;
        std::optional<int> position;
    };
    // The percentage is made whole before it becomes a position: 50.6 becomes 51, then 130.56, so
    // 131. Converted directly it would give 129.5 and so 130.
    for (const Case& c :
         {Case{"80", 205}, Case{"90", 205}, Case{"10", 51}, Case{"50", 128}, Case{"abc", std::nullopt},
          Case{"", std::nullopt}, Case{" 60 ", 154}, Case{"1000", 205}, Case{"19.6", 51}, Case{"50.6", 131},
          Case{"-5", 51}, Case{"5e1", 128}}) {
        EXPECT_EQ(TypedTriggerPosition(QString::fromUtf8(c.text)), c.position) << c.text;
    }
}

TEST(WaveGeometryTest, ZeroStepsSnapToMultiplesOfFiveWithinTheRange) {
    struct Case {
        int level, step, expected;
    };
    // 53 + 5 = 58 goes up to 60, and 52 - 5 = 47 goes down to 45.
    for (const Case c : {Case{50, 5, 55}, Case{2, 5, 5}, Case{2, -5, 0}, Case{98, 5, 100}, Case{0, -5, 0},
                         Case{100, 5, 100}, Case{53, 5, 60}, Case{52, -5, 45}}) {
        EXPECT_EQ(SnapZeroLevel(c.level + c.step), c.expected) << c.level << " + " << c.step;
    }
}

TEST(WaveGeometryTest, ZeroArrowsStandAtTheirLevels) {
    // One level is 22.5 twips, counted upwards from 2475: 2475 - 50 * 22.5 = 1350. The second
    // picture's arrow stands 2400 twips lower.
    EXPECT_EQ(ZeroArrowTop(0, 50), 1350);
    EXPECT_EQ(ZeroArrowTop(1, 50), 3750);
    EXPECT_EQ(ZeroArrowTop(0, 0), 2475);
    EXPECT_EQ(ZeroArrowTop(0, 100), 225);
    EXPECT_EQ(ZeroArrowTop(0, 150), -900) << "a file's level beyond the picture";
    EXPECT_EQ(ZeroLevelFromArrow(0, 1350), 50);
    // 45 twips up are two levels. This direction holds the level at 0 to 100, which ZeroArrowTop
    // does not.
    EXPECT_EQ(ZeroLevelFromArrow(1, 3750 - 45), 52);
    EXPECT_EQ(ZeroLevelFromArrow(0, -500), 100);
    EXPECT_EQ(ZeroLevelFromArrow(0, 3000), 0);
    // Value 0 lies at the arrow's centre.
    EXPECT_EQ(ZeroLineTwips(0, 1350), 1118);
    EXPECT_EQ(ZeroLineTwips(1, 3750), 1118);
}

TEST(WaveGeometryTest, ArrowsFollowADragOnlyOverTheirPicture) {
    EXPECT_EQ(DraggedArrowTop(0, 1350, 138), std::optional<double>(1360));
    // 300 + 50 - 128 = 222 is taken unchanged, while 212, ten twips higher up, is refused.
    EXPECT_EQ(DraggedArrowTop(0, 300, 50), std::optional<double>(222)) << "within 15 twips of the top";
    EXPECT_EQ(DraggedArrowTop(0, 300, 40), std::nullopt);
    EXPECT_EQ(DraggedArrowTop(1, 4900, 200), std::nullopt);
}

TEST(WaveGeometryTest, TypedZeroLevelsAreReadWholeRoundedAndHeld) {
    struct Case {
        const char* text;
        std::optional<int> level;
    };
    // Halves go to the even neighbour, and typed levels are not snapped to five: 2 stays 2.
    for (const Case& c : {Case{"150", 100}, Case{"-5", 0}, Case{"35", 35}, Case{"2", 2},
                          Case{"x", std::nullopt}, Case{"1000", 100}, Case{"12.5", 12}, Case{"13.5", 14}}) {
        EXPECT_EQ(TypedZeroLevel(QString::fromUtf8(c.text)), c.level) << c.text;
    }
}
