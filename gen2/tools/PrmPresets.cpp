/*
 * Fills the two preset tables and copies a chosen row into the parameter texts. A typed preset
 * number goes through PresetRowOfText first, and the row it returns selects what the apply
 * functions write. They change the caller's PrmTexts and leave the tables as they are.
 */
#include "gen2/tools/PrmPresets.h"

#include "platform/NumberText.h"

namespace torvex2 {

void InitPrmPresets(PrmPresets& presets) {
    presets.InputPreset = {{
        {QStringLiteral("3B3A3938"), QStringLiteral("27")},
        {QStringLiteral("13120302"), QStringLiteral("7")},
        {QStringLiteral("13120509"), QStringLiteral("4")},
    }};
    // Rows 0-7 suit smooth low-speed drive, rows 8-15 high-speed, high-response drive; within each
    // group the gains grow with the load.
    static constexpr std::array<std::int32_t, 8> kSpeedGain = {5, 10, 15, 25, 40, 50, 75, 100};
    static constexpr std::array<std::int32_t, 8> kDifferentialGain = {15, 20, 30, 40, 60, 100, 150, 200};
    static constexpr std::array<std::int32_t, 8> kIntegralGain = {70, 100, 200, 300, 300, 350, 400, 500};
    for (int row = 0; row < 16; ++row) {
        // Row 10, for example, is high-response with load step 2 and becomes 200, 100, 15, 30,
        // 200, 1.
        const bool highResponse = row >= 8;
        const int load = row % 8;
        presets.GainPreset[row] = {highResponse ? 200 : 50, highResponse ? 100 : 0, kSpeedGain[load],
                                   kDifferentialGain[load], kIntegralGain[load],    1};
    }
}

std::optional<int> PresetRowOfText(QStringView text, int rowCount) {
    // The lenient reading below would take a text without a number as 0 and so pick row 0; this
    // test refuses it first.
    if (!platform::IsNumeric(text)) return std::nullopt;
    const auto value = platform::ToInt16(platform::ParseLeadingNumber(text));
    if (!value || *value < 0 || *value >= rowCount) return std::nullopt;
    return int(*value);
}

void ApplyInputPreset(const PrmPresets& presets, int row, PrmTexts& texts) {
    texts[60] = presets.InputPreset.at(row)[0];
    texts[61] = presets.InputPreset.at(row)[1];
}

// The six columns go to parameters 11 to 16 in table order.
void ApplyGainPreset(const PrmPresets& presets, int row, PrmTexts& texts) {
    for (int k = 0; k < 6; ++k)
        texts[11 + k] = QString::number(presets.GainPreset.at(row)[k]);
}

} // namespace torvex2
