/*
 * Fills the preset tables, finds the row that a field's text selects and copies that row into the
 * parameter texts. A row should pass through PresetRowOfText before it is applied.
 */
#include "gen2/protocol/PrmPresets.h"

#include "platform/NumberText.h"

namespace torvex2 {

void InitPrmPresets(PrmPresets& presets) {
    presets.InputPreset = {{
        {QStringLiteral("3B3A3938"), QStringLiteral("27")},
        {QStringLiteral("13120302"), QStringLiteral("7")},
        {QStringLiteral("13120509"), QStringLiteral("4")},
    }};
    presets.GainPreset = tuning::kPresets;
}

std::optional<int> PresetRowOfText(QStringView text, int rowCount) {
    // Rejects non-numeric text first, as the parser below reads just a leading number.
    if (!platform::IsNumeric(text)) return std::nullopt;
    const auto value = platform::ToInt16(platform::ParseLeadingNumber(text));
    // With three rows, "2" selects the last row and "3" selects nothing.
    if (!value || *value < 0 || *value >= rowCount) return std::nullopt;
    return int(*value);
}

void ApplyInputPreset(const PrmPresets& presets, int row, PrmTexts& texts) {
    // Both targets are hexadecimal fields, so the preset is copied as text: row 0 puts "3B3A3938"
    // in 60 and "27" in 61.
    texts[60] = presets.InputPreset.at(row)[0];
    texts[61] = presets.InputPreset.at(row)[1];
}

void ApplyGainPreset(const PrmPresets& presets, int row, PrmTexts& texts) {
    for (int k = 0; k < 6; ++k)
        texts[11 + k] = QString::number(presets.GainPreset.at(row)[k]);
}

} // namespace torvex2
