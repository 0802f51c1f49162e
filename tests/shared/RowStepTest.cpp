/*
 * Checks that a step past either end of the rows wraps round, and that the new index is both
 * returned and written back.
 */
#include "shared/RowStep.h"

#include <gtest/gtest.h>

TEST(RowStepTest, EnterAndArrowsWrapAroundTheRows)
{
    struct Case {
        int index, key, rows, expected;
    };
    // Keys 37 and 39 leave index 5 alone; with one row, a step lands on 0 again.
    for (const Case& c : {Case{31, 13, 32, 0}, Case{0, 13, 32, 1}, Case{30, 40, 32, 31}, Case{31, 40, 32, 0},
                          Case{0, 38, 32, 31}, Case{5, 38, 32, 4}, Case{5, 37, 32, 5}, Case{5, 39, 32, 5},
                          Case{0, 13, 1, 0}, Case{0, 38, 1, 0}}) {
        int index = c.index;
        EXPECT_EQ(rowstep::StepFieldIndex(index, c.key, c.rows), c.expected) << c.index << " key " << c.key;
        EXPECT_EQ(index, c.expected) << "written back";
    }
}
