// The waveform monitor's geometry in twips: trigger marker and zero arrows (placing, strip
// clicks, drags, drops with their rounding) and the traces as drawn.
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/protocol/WaveBlock.h"
#include "gen2/protocol/WaveMarkers.h"
#include "gen2/windows/WaveDrawing.h"

#include <gtest/gtest.h>

namespace {

using namespace torvex2;
namespace wm = torvex2::wave_markers;

// The marker's left edge is 870 + 75 * position, so 15 gives 1995. Positions are held to 0 to 30
// before they are placed.
TEST(WaveMarkersTest, TriggerMarkerPlacesAndClampsPositions) {
    EXPECT_EQ(wm::TriggerMarkerLeft(0), 870);
    EXPECT_EQ(wm::TriggerMarkerLeft(15), 1995);
    EXPECT_EQ(wm::TriggerMarkerLeft(30), 3120);
    EXPECT_EQ(wm::TriggerMarkerLeft(31), 3120);
    EXPECT_EQ(wm::TriggerMarkerLeft(-4), 870);
}

// A click moves the marker to the next odd position on its side: one step from an even position,
// two from an odd one. The result is not clamped, which is why 30 gives 31 and 0 gives -1; the
// caller clamps it.
TEST(WaveMarkersTest, StripClicksStepToOddPositions) {
    const struct {
        int position;
        bool right;
        int expected; // before clamping
    } cases[] = {{15, true, 17},  {16, true, 17}, {15, false, 13},
                 {16, false, 15}, {30, true, 31}, {0, false, -1}};
    for (const auto& c : cases) {
        // The click's x counts from the strip's own left edge, so the marker's place must be
        // turned into strip coordinates first.
        const int markerOnStrip = wm::TriggerMarkerLeft(c.position) - wm::kTriggerStripLeft;
        // The marker's left edge itself already counts as right; one twip before it counts as
        // left.
        const int x = c.right ? markerOnStrip : markerOnStrip - 1;
        EXPECT_EQ(wm::TriggerPositionAfterStripClick(c.position, x), c.expected) << c.position;
    }
    EXPECT_EQ(wm::ClampTriggerPosition(31), 30);
    EXPECT_EQ(wm::ClampTriggerPosition(-1), 0);
}

TEST(WaveMarkersTest, MarkerDragStaysOnTheStripAndDropRoundsHalvesToEven) {
    // half the marker is 128 (127.5 to even)
    EXPECT_EQ(wm::DraggedMarkerLeft(1995, 128), 1995);
    // The new left edge is the old one plus the pointer's x in the marker less half the marker:
    // 1995 + 200 - 128 = 2067.
    EXPECT_EQ(wm::DraggedMarkerLeft(1995, 200), 2067);
    EXPECT_EQ(wm::DraggedMarkerLeft(1000, -7), 865);
    // Left edges from 865 to 3120 are accepted. One twip beyond, here 1000 - 8 - 128 = 864, there
    // is no new place and the caller leaves the marker where it is.
    EXPECT_EQ(wm::DraggedMarkerLeft(1000, -8), std::nullopt);
    EXPECT_EQ(wm::DraggedMarkerLeft(3000, 248), 3120);
    EXPECT_EQ(wm::DraggedMarkerLeft(3000, 249), std::nullopt);

    // The drop reads (left - 1995) / 75 + 15, rounded: 37 twips are 0.49 of a step and stay at 15,
    // 38 are 0.51 and reach 16.
    EXPECT_EQ(wm::TriggerPositionAtMarker(1995), 15);
    EXPECT_EQ(wm::TriggerPositionAtMarker(1995 + 37), 15);
    EXPECT_EQ(wm::TriggerPositionAtMarker(1995 + 38), 16);
    EXPECT_EQ(wm::TriggerPositionAtMarker(1995 + 112), 16) << "16.49";
    EXPECT_EQ(wm::TriggerPositionAtMarker(1995 - 1125 + 37), 0);
    EXPECT_EQ(wm::TriggerPositionAtMarker(1995 - 1125 - 38), -1) << "clamped only when shown";
}

// Arrows stand at 1380 (CH1) or 3780 (CH2) plus 75 per step, with the value held to -15 to 15. A
// smaller value is higher up.
TEST(WaveMarkersTest, ZeroArrowsPlaceClickAndDrop) {
    EXPECT_EQ(wm::ZeroArrowTop(0, 0), 1380);
    EXPECT_EQ(wm::ZeroArrowTop(1, 0), 3780);
    EXPECT_EQ(wm::ZeroArrowTop(0, -16), 1380 - 15 * 75);

    // Zero arrows step to even values where the trigger marker steps to odd ones. From -15 a click
    // above gives -16, to be clamped afterwards.
    const struct {
        int zero;
        bool below;
        int expected;
    } clicks[] = {{0, true, 2}, {1, true, 2}, {0, false, -2}, {-1, false, -2}, {-15, false, -16}};
    for (int ch = 0; ch < 2; ++ch)
        for (const auto& c : clicks) {
            const int arrowOnStrip = wm::ZeroArrowTop(ch, c.zero) - wm::kZeroStripTop[ch];
            const int y = c.below ? arrowOnStrip : arrowOnStrip - 1;
            EXPECT_EQ(wm::ZeroPositionAfterStripClick(ch, c.zero, y), c.expected) << ch << " " << c.zero;
        }
    EXPECT_EQ(wm::ClampZeroPosition(-16), -15);

    // Dropped where it was placed, or up to 7 twips lower, an arrow keeps its value.
    for (int ch = 0; ch < 2; ++ch)
        for (int z : {-15, -3, 0, 4, 15}) {
            // Placing starts at 1380 but reading starts at 1350, so an arrow as placed reads 30 /
            // 75 = 0.4 above its value and rounds back to it. Seven twips more make 0.49, eight
            // make 0.51 and the next value. This margin is why downward moves have so little room.
            EXPECT_EQ(wm::ZeroPositionAtArrow(ch, wm::ZeroArrowTop(ch, z)), z);
            EXPECT_EQ(wm::ZeroPositionAtArrow(ch, wm::ZeroArrowTop(ch, z) + 7), z);
            EXPECT_EQ(wm::ZeroPositionAtArrow(ch, wm::ZeroArrowTop(ch, z) + 8), z + 1);
        }
    EXPECT_EQ(wm::ZeroPositionAtArrow(0, 1350 + 37), 0);
    EXPECT_EQ(wm::ZeroPositionAtArrow(0, 1350 + 113), 2);

    // The arrow moves while the pointer stays within 15 twips of its picture.
    EXPECT_EQ(wm::DraggedArrowTop(0, 1380, 128), 1380);
    // The limit applies to the pointer, not to the arrow: 300 - 15 = 285 is just 15 twips above
    // CH1's picture, which starts at 300, though the arrow then stands at 157.
    EXPECT_EQ(wm::DraggedArrowTop(0, 300, -15), 300 - 15 - 128);
    EXPECT_EQ(wm::DraggedArrowTop(0, 300, -16), std::nullopt);
    EXPECT_EQ(wm::DraggedArrowTop(1, 5000, 145), 5000 + 145 - 128);
    EXPECT_EQ(wm::DraggedArrowTop(1, 5000, 146), std::nullopt);

    // The zero line is the arrow's centre in its picture: 1380 - 300 + 127.5 to even.
    EXPECT_EQ(wm::ZeroLineY(0, 1380), 1208);
    EXPECT_EQ(wm::ZeroLineY(1, 3780), 1208);
    // 1381 - 300 + 127.5 = 1208.5 also goes to the even 1208, so two neighbouring arrow places
    // share one zero line.
    EXPECT_EQ(wm::ZeroLineY(0, 1381), 1208);
}

TEST(WaveDrawingTest, ScaleFactorsByKindAndEntry) {
    EXPECT_FLOAT_EQ(ScaleFactor(0, 0), 2.48333f);
    EXPECT_FLOAT_EQ(ScaleFactor(4, 7), 0.00993f);
    EXPECT_FLOAT_EQ(ScaleFactor(1, 4), 0.09933f);
    EXPECT_FLOAT_EQ(ScaleFactor(2, 4), 0.12416f);
    // An entry past the kind's list, a negative entry and an unknown kind all give factor 0, which
    // draws a flat trace instead of reading outside the table.
    EXPECT_FLOAT_EQ(ScaleFactor(3, 5), 0.0f);
    EXPECT_FLOAT_EQ(ScaleFactor(0, -1), 0.0f);
    EXPECT_FLOAT_EQ(ScaleFactor(5, 0), 0.0f);
}

// A sample is scaled, rounded down to whole units and drawn 15 twips per unit upwards from the
// zero line; samples stand 15 twips apart. So 100 * 0.24833 = 24.83 becomes 24 units, or 360
// twips. Choice 0 draws both captures, 1 the current one only.
TEST(WaveDrawingTest, ChannelTracesAsPolylinesInTwips) {
    WaveCapture wave;
    wave.WaveSamples[1][0][0] = -5;
    wave.WaveSamples[1][1][0] = 100;
    wave.WaveSamples[2][0][0] = -5;
    wave.WaveSamples[1][255][1] = 7;

    const auto both = ChannelDrawing(wave, 0, 0.24833f, 0, 1208);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].colour, 0xFFu) << "the previous capture first, in red";
    EXPECT_EQ(both[1].colour, 0x0240FFFFu);
    ASSERT_EQ(both[1].polyline.size(), 256);
    EXPECT_EQ(both[1].polyline[0], QPoint(0, 1208 + 30)) << "Int(-1.24) = -2 units";
    EXPECT_EQ(both[1].polyline[1], QPoint(15, 1208 - 24 * 15));
    EXPECT_EQ(both[1].polyline[255], QPoint(3825, 1208));
    EXPECT_EQ(both[0].polyline[0], QPoint(0, 1208 + 45)) << "the previous capture 15 twips lower";
    EXPECT_EQ(both[0].polyline[1], QPoint(15, 1208 + 15));

    const auto currentOnly = ChannelDrawing(wave, 1, 2.48333f, 1, 500);
    ASSERT_EQ(currentOnly.size(), 1u);
    EXPECT_EQ(currentOnly[0].colour, 0x0240FFFFu);
    EXPECT_EQ(currentOnly[0].polyline[255], QPoint(3825, 500 - 17 * 15));
}

TEST(WaveDrawingTest, StatusTraceLevelsDotsAndEdges) {
    EXPECT_EQ(StatusMask(0), 1);
    EXPECT_EQ(StatusMask(7), 0x80);
    EXPECT_EQ(StatusMask(8), 1);
    // Entries 8 to 10 start again at bit 0, and no entry gives an empty mask.
    EXPECT_EQ(StatusMask(10), 4);
    EXPECT_EQ(StatusMask(-1), 0);

    WaveCapture wave;
    for (auto& s : wave.StatusSamples[1])
        s = 0x4;
    const auto constant = StatusDrawing(wave, 4, 1);
    ASSERT_EQ(constant.size(), 1u);
    // Sample 0 gives one dot, each later sample s two, at 15 * s and 15 * s + 15, so the last dot
    // is at 3840.
    EXPECT_EQ(constant[0].dots.size(), 1 + 2 * 255);
    EXPECT_EQ(constant[0].dots[0], QPoint(0, 150));
    EXPECT_EQ(constant[0].dots[1], QPoint(15, 150));
    EXPECT_EQ(constant[0].dots[2], QPoint(30, 150));
    EXPECT_EQ(constant[0].dots.back(), QPoint(3840, 150));
    EXPECT_TRUE(constant[0].lines.isEmpty());

    wave.StatusSamples[2][10] = 0x4; // previous capture: one pulse
    const auto both = StatusDrawing(wave, 4, 0);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].colour, 0xFFu);
    EXPECT_EQ(both[0].dots[0], QPoint(0, 600)) << "sample 0 without the offset";
    EXPECT_EQ(both[0].dots[1], QPoint(15, 615));
    // Dot 19 is the first of sample 10. High is 150 and low 600, each 15 lower for the previous
    // capture; the pulse's two edges become the vertical lines at 150 and 165.
    EXPECT_EQ(both[0].dots[19], QPoint(150, 165));
    EXPECT_EQ(both[0].lines, (QVector<QLine>{QLine(150, 615, 150, 165), QLine(165, 615, 165, 165)}));
}

// Block n fills samples 16 * (n - 1) to 16 * n - 1, so block 2 starts at sample 16. After the
// number come status, CH2 and CH1 for each sample.
TEST(WaveBlockTest, BlocksFillTraceZeroAndKeepTheLow16Bits) {
    std::vector<std::int32_t> fields(49, 0);
    fields[0] = 2;
    fields[1] = 0x12345; // status of sample 16
    fields[2] = -3;      // CH2
    fields[3] = 0x18000; // CH1: low 16 bits 0x8000
    fields[48] = 77;     // CH1 of sample 31
    WaveCapture wave;
    const auto block = DecodeWaveBlock(fields);
    ASSERT_TRUE(block);
    StoreWaveBlock(wave, *block);
    EXPECT_EQ(wave.StatusSamples[0][16], 0x2345);
    EXPECT_EQ(wave.WaveSamples[0][16][1], -3);
    EXPECT_EQ(wave.WaveSamples[0][16][0], -32768);
    EXPECT_EQ(wave.WaveSamples[0][31][0], 77);
    EXPECT_EQ(wave.WaveSamples[0][15][0], 0);

    for (int number : {0, 17, -1}) {
        fields[0] = number;
        EXPECT_FALSE(DecodeWaveBlock(fields)) << number;
    }
    EXPECT_FALSE(DecodeWaveBlock({}));
}

TEST(WaveBlockTest, AReplyIsABlockOnlyWithItsFortyNineFieldsAllWhole) {
    const auto read = [](QByteArray fields) {
        ReplyBuffer reply;
        // Old values are left in the fields on purpose: a short reply must not be completed by
        // what an earlier one left behind.
        reply.Fields.assign(reply.Fields.size(), 7); // an earlier, longer reply
        // The literal is split because "\x0200" would be read as one long hex escape.
        reply.RxText = "\x02"
                       "00;T;" +
                       fields + "\x03";
        QByteArray name;
        ParseReply(reply, name);
        return ReadWaveReply(reply);
    };
    QByteArray samples;
    for (int j = 0; j < 48; ++j)
        samples += ";" + QByteArray::number(j, 16);
    EXPECT_TRUE(std::holds_alternative<NoWaveData>(read("0")));
    const WaveReply whole = read("10" + samples);
    ASSERT_TRUE(std::holds_alternative<WaveBlock>(whole));
    EXPECT_EQ(std::get<WaveBlock>(whole).number, 16);
    EXPECT_EQ(std::get<WaveBlock>(whole).channel[15][0], 47);
    // The list is built in order, and replace() changes `samples` itself, so the entry that uses
    // it has to stay after the others that need the samples whole.
    for (const QByteArray& damaged :
         {QByteArray("1"), QByteArray("1" + samples.chopped(3)), QByteArray("1" + samples + ";0"),
          QByteArray("0" + samples), QByteArray("11" + samples), QByteArray("1G" + samples),
          QByteArray("1" + samples.replace(";2f", ";2z")), QByteArray("0;"), QByteArray("")})
        EXPECT_TRUE(std::holds_alternative<DamagedWaveBlock>(read(damaged))) << damaged.constData();
}

TEST(WaveBlockTest, BlocksAreCountedAsTheyArrive) {
    WaveCapture wave;
    WaveBlock block;
    for (int number : {1, 2, 4}) {
        block.number = number;
        StoreWaveBlock(wave, block);
    }
    // Blocks 1, 2 and 4 are in: the count asks for every number up to the given one, so 4 fails
    // until 3 arrives, even though it comes late.
    EXPECT_TRUE(BlocksReceivedUpTo(wave, 2));
    EXPECT_FALSE(BlocksReceivedUpTo(wave, 4));
    block.number = 3;
    StoreWaveBlock(wave, block);
    EXPECT_TRUE(BlocksReceivedUpTo(wave, 4));
}

TEST(WaveDrawingTest, HistoryShiftsOneTraceOn) {
    WaveCapture wave;
    wave.WaveSamples[0][3] = {1, 2};
    wave.StatusSamples[0][3] = 9;
    wave.WaveSamples[1][3] = {5, 6};
    // The older trace has to move first. Shifting 0 before 1 would overwrite the current capture
    // before it became the previous one.
    ShiftCaptureHistory(wave, 1);
    ShiftCaptureHistory(wave, 0);
    EXPECT_EQ(wave.WaveSamples[2][3], (std::array<std::int16_t, 2>{5, 6}));
    EXPECT_EQ(wave.WaveSamples[1][3], (std::array<std::int16_t, 2>{1, 2}));
    EXPECT_EQ(wave.StatusSamples[1][3], 9);
}

} // namespace
