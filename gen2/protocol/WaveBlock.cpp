/*
 * Decodes the fields of a parsed "T" reply into a block, then files its samples in the capture and
 * tracks which blocks have arrived. ReadWaveReply accepts only complete replies; StoreWaveBlock
 * relies on the block number that decoding has checked.
 */
#include "gen2/protocol/WaveBlock.h"

#include <algorithm>

namespace torvex2 {

std::optional<WaveBlock> DecodeWaveBlock(std::span<const std::int32_t> fields) {
    if (fields.empty() || fields[0] < 1 || fields[0] > kWaveBlocks) return std::nullopt;
    WaveBlock block;
    block.number = fields[0];
    const auto field = [&fields](std::size_t i) {
        // Missing fields read 0 here; ReadWaveReply rules them out by demanding the full count
        // first.
        return i < fields.size() ? std::int16_t(std::uint16_t(std::uint32_t(fields[i]) & 0xFFFFu))
                                 : std::int16_t(0);
    };
    for (std::size_t j = 0; j < std::size_t(kSamplesPerBlock); ++j) {
        block.status[j] = field(3 * j + 1);
        // CH2 precedes CH1 on the wire, so the indices are swapped: sample 0 takes fields 1, 2 and
        // 3 as status, CH2 and CH1.
        block.channel[j][1] = field(3 * j + 2);
        block.channel[j][0] = field(3 * j + 3);
    }
    return block;
}

WaveReply ReadWaveReply(const ReplyBuffer& reply) {
    constexpr int kBlockFields = 1 + 3 * kSamplesPerBlock;
    const int count = std::clamp(reply.ReceivedFields, 0, int(reply.Fields.size()));
    const auto fields = std::span(reply.Fields).first(std::size_t(count));
    if (reply.MalformedFields == 0 && count == 1 && fields[0] == 0) return NoWaveData{};
    // A whole block has 1 + 3 * 16 = 49 fields.
    if (reply.MalformedFields != 0 || count != kBlockFields) return DamagedWaveBlock{};
    if (auto block = DecodeWaveBlock(fields)) return *block;
    return DamagedWaveBlock{};
}

void StoreWaveBlock(WaveCapture& wave, const WaveBlock& block) {
    // Block 2 fills samples 16 to 31.
    const auto first = std::size_t((block.number - 1) * kSamplesPerBlock);
    for (std::size_t j = 0; j < std::size_t(kSamplesPerBlock); ++j) {
        wave.StatusSamples[0][first + j] = block.status[j];
        wave.WaveSamples[0][first + j] = block.channel[j];
    }
    wave.BlocksReceived |= 1U << (block.number - 1);
}

bool BlocksReceivedUpTo(const WaveCapture& wave, int last) {
    // For `last` 3 the mask is binary 111; 0 wants no blocks and is true. `last` must stay below
    // 32, the width of the shifted value.
    const std::uint32_t wanted = (1U << last) - 1;
    return (wave.BlocksReceived & wanted) == wanted;
}

} // namespace torvex2
