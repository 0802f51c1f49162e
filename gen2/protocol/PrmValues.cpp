/*
 * Converts between parameter texts and 32-bit values and checks blocks read from the driver.
 * PrmTextValue and PrmValueText are the two directions, and both choose the number base through
 * IsHexParam. DecodeParamReadBlock makes texts only after the field count and the sum have passed.
 */
#include "gen2/protocol/PrmValues.h"

#include "gen2/protocol/ReplyParsing.h"
#include "platform/NumberText.h"

namespace torvex2 {

namespace {

int normalisedBlock(int block) {
    return block == 1 || block == 2 ? block : 0;
}

// The driver checks a block by the sum of its values' low 16 bits, read as a signed 16-bit value.
class BlockSum {
public:
    // Unsigned arithmetic wraps instead of overflowing, so negative values add correctly: 65535
    // plus 2 leaves 1.
    void add(std::int32_t value) { total_ = std::uint16_t(total_ + std::uint32_t(value)); }
    std::int16_t value() const { return std::int16_t(total_); }

private:
    std::uint16_t total_ = 0;
};

} // namespace

std::vector<ParamFieldText> ParamFieldTexts(const PrmTexts& texts) {
    std::vector<ParamFieldText> fields;
    fields.reserve(texts.size());
    for (int n = 0; n < kParamCount; ++n)
        fields.push_back({texts[n], IsHexParam(n)});
    return fields;
}

std::int32_t PrmTextValue(int n, QStringView text) {
    if (IsHexParam(n)) return SignedHexToLong(text);
    return platform::SaturateToInt32(platform::ParseLeadingNumber(text));
}

QString PrmValueText(int n, std::int32_t value) {
    return IsHexParam(n) ? platform::Hex32(value) : platform::DecimalText(std::int64_t(value));
}

std::optional<std::vector<QString>> DecodeParamReadBlock(int block, std::span<const std::int32_t> fields) {
    const PrmBlock range = PrmBlockOf(normalisedBlock(block));
    // The extra field is the sum: block 2 needs 30 values and 1 sum, 31 fields.
    if (fields.size() != std::size_t(range.count) + 1) return std::nullopt;
    BlockSum sum;
    for (int k = 0; k < range.count; ++k)
        sum.add(fields[k]);
    // The sum is compared as a signed number, so values adding up to 40000 need a sum field of
    // -25536.
    if (sum.value() != fields[range.count]) return std::nullopt;
    std::vector<QString> texts;
    texts.reserve(std::size_t(range.count));
    for (int k = 0; k < range.count; ++k)
        texts.push_back(PrmValueText(range.first + k, fields[k]));
    return texts;
}

} // namespace torvex2
