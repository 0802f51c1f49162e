// The input and servo-gain presets.
#include "gen2/protocol/PrmPresets.h"

#include "shared/TuningPresets.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace torvex2 {
namespace {

// Checks the two preset tables and the conversion of a typed text into a row number. Where a
// preset is applied, the test starts from the initial parameter texts and looks at the filled
// parameters and their neighbours, so a row written one place off shows up.
TEST(PrmPresets, GainTableIsTheTuningTableOfBothGenerations) {
    PrmPresets presets;
    InitPrmPresets(presets);
    EXPECT_EQ(presets.GainPreset, tuning::kPresets);
}

TEST(PrmPresets, InputPresetFillsParameters60And61) {
    PrmPresets presets;
    InitPrmPresets(presets);
    const struct {
        int row;
        const char* p60;
        const char* p61;
    } cases[] = {{0, "3B3A3938", "27"}, {1, "13120302", "7"}, {2, "13120509", "4"}};
    for (const auto& c : cases) {
        PrmTexts texts = InitialPrmTexts();
        ApplyInputPreset(presets, c.row, texts);
        EXPECT_EQ(texts[60], QString::fromLatin1(c.p60));
        EXPECT_EQ(texts[61], QString::fromLatin1(c.p61));
        // Parameters 59 and 62 border the pair that the preset fills and must keep their initial
        // "0".
        EXPECT_EQ(texts[59], QStringLiteral("0"));
        EXPECT_EQ(texts[62], QStringLiteral("0"));
    }
}

TEST(PrmPresets, GainPresetIsPlainDecimalWithoutBlank) {
    PrmPresets presets;
    InitPrmPresets(presets);
    PrmTexts texts = InitialPrmTexts();
    // Row 9 fills the six parameters 11 to 16. The texts must match exactly, so a leading blank as
    // in " 200" would fail.
    ApplyGainPreset(presets, 9, texts);
    const QStringList shown{texts[11], texts[12], texts[13], texts[14], texts[15], texts[16]};
    EXPECT_EQ(shown, (QStringList{"200", "100", "10", "20", "100", "1"}));
    EXPECT_EQ(texts[10], QStringLiteral("0"));
    EXPECT_EQ(texts[17], QStringLiteral("0"));
}

TEST(PrmPresets, RowOfText) {
    const struct {
        const char* text;
        int rows;
        std::optional<int> row;
    } cases[] = {
        {" 2", 3, 2},
        {"2", 3, 2},
        {"5", 3, std::nullopt},
        {"-1", 3, std::nullopt},
        {"abc", 3, std::nullopt},
        {"", 16, std::nullopt},
        {"15", 16, 15},
        {"14.5", 16, 14},
        {"15.5", 16, std::nullopt},
        {"99999", 16, std::nullopt},
    };
    // A blank before the digits is accepted, but empty text gives no row rather than row 0. With
    // 16 rows, "14.5" gives row 14 while "15.5" gives none, so cutting off the fraction before the
    // range check would break the last case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PresetRowOfText(QString::fromLatin1(c.text), c.rows), c.row);
    }
}

} // namespace
} // namespace torvex2
