/*
 * Tests the conversion between the word buffer, 13 words for each point, and the texts of a page
 * of 32 points. FillPointStartValues sets up the buffer, PointPageDisplay makes texts from one
 * page of it, and StorePointPage turns texts back into words of that page. Most tests go round
 * this path: display, change a cell, store, then look at the word or display again. Several
 * columns share the flags word, so storing one of them also rebuilds the bits of the others.
 */
#include "gen2/protocol/PointTable.h"

#include "gen2/PointTestTexts.h"
#include "gen2/protocol/PointFieldRules.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace torvex2 {
namespace {

const platform::StringTable& texts() {
    return Torvex2Texts();
}

PointTableWords startData() {
    PointTableWords data{};
    FillPointStartValues(data, texts());
    return data;
}

QString cell(const PointRowTexts& row, PointColumn column) {
    return row[std::size_t(column)];
}

TEST(PointStartValues, EveryPointStartsWithTheClampedZerosAndUnusedBranches) {
    const PointTableWords data = startData();
    // In word order: move, speed, acceleration, wait, branch, flags, three extra branches, loop
    // count, loop branch, torque, loop clear. Speed and acceleration start at 1 because zero lies
    // below their range; -1 marks an unused branch or loop clear.
    const std::array<std::int32_t, kWordsPerPoint> expected{0, 1, 1, 0, 0, 0, -1, -1, -1, 0, 0, 0, -1};
    for (int point : {0, 1, 128, 255})
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), data.begin() + PointWordIndex(point, 0)))
            << "point " << point;
}

TEST(PointStartValues, GridDesignTextsStoreAsTheStartValues) {
    // Switching away from the untouched first page must not change the buffer.
    PointTableWords data = startData();
    const PointTableWords before = data;
    PointPageTexts page;
    page.fill(DesignRowTexts());
    StorePointPage(page, data, 0);
    EXPECT_EQ(data, before);
}

TEST(PointPageDisplay, ShowsNumberTextsFlagsSenseMcodeAndUnusedColumns) {
    PointTableWords data = startData();
    // Point 33 is row 1 of page 1. The flags combine 0x1 for Inc, 0x4 for SLine, 0x18 for Sense 3
    // and 0xF00 for Mcode 15; 0x20 belongs to no column and must not show. Renzoku's 0x2 is left
    // out, so its cell reads " 0".
    const std::array<std::int32_t, kWordsPerPoint> words{
        -1000, 4500, 300, 0, 256, 0x1 | 0x4 | 0x18 | 0xF00 | 0x20, 5, -1, 255, 100, 7, 150, 255};
    std::copy(words.begin(), words.end(), data.begin() + PointWordIndex(33, 0));
    const PointPageTexts page = PointPageDisplay(data, 1);
    const PointRowTexts& row = page[1];
    const PointRowTexts expected{" 1",  "-1000", " 4500", " 300", " 0",   " 0", " 256", " 1",  " 5",
                                 "-- ", " 255",  " 100",  " 7",   " 150", "3",  "15",   " 255"};
    EXPECT_EQ(row, expected);
    // Row 0 is point 32, which was not changed, so it still shows the start values.
    EXPECT_EQ(cell(page[0], PointColumn::Spd), " 1");
    EXPECT_EQ(cell(page[0], PointColumn::LPCLR), "-- ");
}

TEST(PointPageStore, RoundsHalvesToEvenAndKeepsOnlyFlagBitsWithColumns) {
    struct Case {
        PointColumn column;
        QString text;
        int word;
        std::int32_t expected;
    };
    // Halves go to the even neighbour: 2.5 stores 2 and 3.5 stores 4. Storing doesn't clamp to the
    // column's range; that is left to the field rule. The flag cases expect the whole word, so a
    // stray bit fails them.
    const Case cases[] = {
        {PointColumn::Spd, " 3.6", kWordSpeed, 4},
        {PointColumn::Spd, " 2.5", kWordSpeed, 2},
        {PointColumn::Trq, " 3.5", kWordTorque, 4},
        {PointColumn::Locate, "-9999999", kWordMove, -9999999},
        {PointColumn::Locate, "99999999999999", kWordMove, 2147483647}, // saturates, never wraps
        {PointColumn::Locate, "-99999999999999", kWordMove, -2147483647 - 1},
        {PointColumn::JumpEx1, "-- ", kWordBranch1, -1},
        {PointColumn::JumpEx1, "--", kWordBranch1, 0}, // only the exact text means unused
        {PointColumn::LPCLR, "abc", kWordLoopClear, 0},
        {PointColumn::LPCLR, " 255", kWordLoopClear, 255},
        {PointColumn::Inc, " 1", kWordFlags, 0x1},
        {PointColumn::Inc, " 2", kWordFlags, 0},
        {PointColumn::Renzoku, " 1", kWordFlags, 0x2},
        {PointColumn::SLine, "1", kWordFlags, 0x4},
        {PointColumn::Sense, "3", kWordFlags, 0x18},
        {PointColumn::Sense, " 1", kWordFlags, 0x8},
        {PointColumn::Mcode, "15", kWordFlags, 0xF00},
    };
    for (const Case& c : cases) {
        PointTableWords data = startData();
        data[PointWordIndex(64, kWordFlags)] = 0x20; // a bit without a column is dropped
        // The page is displayed after the extra bit is set, and point 64 is row 0 of page 2. With
        // " 1" typed in Inc the word must be exactly 0x1; keeping the old bit would give 0x21.
        PointPageTexts page = PointPageDisplay(data, 2);
        page[0][std::size_t(c.column)] = c.text;
        StorePointPage(page, data, 2);
        EXPECT_EQ(data[PointWordIndex(64, c.word)], c.expected) << c.text.toStdString();
    }
}

TEST(PointPageStore, SenseThreeShowsAgainAsThree) {
    PointTableWords data = startData();
    PointPageTexts page = PointPageDisplay(data, 0);
    // The field rule would turn a typed 3 into 2, but a 3 that is already in the texts has to
    // survive store and display.
    page[4][std::size_t(PointColumn::Sense)] = QStringLiteral("3");
    StorePointPage(page, data, 0);
    EXPECT_EQ(cell(PointPageDisplay(data, 0)[4], PointColumn::Sense), "3");
}

TEST(PointPageStore, StoresOnlyTheGivenPage) {
    PointTableWords data = startData();
    PointPageTexts page;
    page.fill(ClearedRowTexts(texts()));
    page[0][std::size_t(PointColumn::Locate)] = QStringLiteral(" 77");
    StorePointPage(page, data, 7);
    // Page 7 starts at 7 * 32 = 224, so 223 is the last point before it. The whole-buffer
    // comparison also shows that the cleared texts store as the start values.
    EXPECT_EQ(data[PointWordIndex(224, kWordMove)], 77);
    EXPECT_EQ(data[PointWordIndex(223, kWordMove)], 0);
    EXPECT_EQ(data, [&] {
        PointTableWords expected = startData();
        expected[PointWordIndex(224, kWordMove)] = 77;
        return expected;
    }());
}

TEST(PointPageClear, ClearedTextsAreTheClampedZerosAndUnusedMarks) {
    // The plain branch column clears to " 0", while the three extra branches and loop clear get
    // the unused mark.
    const PointRowTexts expected{" 0",  " 0",  " 1", " 1", " 0", " 0", " 0", " 0", "-- ",
                                 "-- ", "-- ", " 0", " 0", " 0", " 0", " 0", "-- "};
    EXPECT_EQ(ClearedRowTexts(texts()), expected);
}

TEST(PointLabels, NamePointsByNumber) {
    EXPECT_EQ(PointLabelText(0), "POINT0");
    EXPECT_EQ(PointLabelText(255), "POINT255");
}

} // namespace
} // namespace torvex2
