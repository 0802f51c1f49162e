#include "platform/ValuesOutsideLimits.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::ReadValue;
using platform::ValuesOutsideLimits;

struct Answers {
    const char* name;
    std::vector<std::vector<ReadValue>> replies; // in the order the drive sends them
    std::vector<bool> admitted;
    int askedAgain;
};

class ValuesOutsideLimitsTest : public testing::TestWithParam<Answers> {};

TEST_P(ValuesOutsideLimitsTest, AdmitsOnlyInsideOrRepeatedValues) {
    ValuesOutsideLimits rule;
    std::vector<bool> admitted;
    for (const auto& reply : GetParam().replies)
        admitted.push_back(rule.Admit(reply));
    EXPECT_EQ(admitted, GetParam().admitted);
    EXPECT_EQ(rule.AskedAgain(), GetParam().askedAgain);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ValuesOutsideLimitsTest,
    testing::Values(
        Answers{"InsideTakenAtOnce", {{{1, 5, true}, {2, 6, true}}}, {true}, 0},
        Answers{"DamageAskedAgainThenDriveValueTaken", {{{1, 900, false}}, {{1, 9, true}}}, {false, true}, 1},
        Answers{"SameOutsideValueTwiceTaken", {{{1, 900, false}}, {{1, 900, false}}}, {false, true}, 1},
        Answers{"AnotherOutsideValueAskedAgain",
                {{{1, 900, false}}, {{1, 901, false}}, {{1, 901, false}}},
                {false, false, true},
                2},
        // Once taken, the value needs the drive's word twice again at its next read.
        Answers{"TakenValueForgotten",
                {{{1, 900, false}}, {{1, 900, false}}, {{1, 900, false}}, {{1, 900, false}}},
                {false, true, false, true},
                2},
        // The same value for another item is no repetition.
        Answers{"RepeatIsPerItem", {{{1, 900, false}}, {{2, 900, false}}}, {false, false}, 2},
        // A whole table: a repeated item waits while another item brings a new outside value.
        Answers{"WholeReplyWaitsForEveryItem",
                {{{1, 900, false}, {2, 3, true}},
                 {{1, 900, false}, {2, 800, false}},
                 {{1, 900, false}, {2, 3, true}}},
                {false, false, true},
                2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
