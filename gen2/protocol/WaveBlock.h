#pragma once

#include "gen2/protocol/ModuleRecords.h"

#include <cstdint>
#include <optional>
#include <span>
#include <variant>

namespace torvex2 {

inline constexpr int kWaveBlocks = 16;
inline constexpr int kSamplesPerBlock = 16;

// One block of a capture as the "T" reply brings it: block number 1 to 16, then per sample the
// status word, CH2 and CH1.
struct WaveBlock {
    int number = 0;
    std::array<std::int16_t, kSamplesPerBlock> status{};
    std::array<std::array<std::int16_t, 2>, kSamplesPerBlock> channel{}; // CH1, CH2
};

// The block in the reply fields (field 0 first); nothing for a block number outside 1 to 16.
// A sample field beyond 16 bits keeps its low 16 bits.
std::optional<WaveBlock> DecodeWaveBlock(std::span<const std::int32_t> fields);

// What a "T" reply brings: nothing to report yet ("T;0" alone), one whole block, or a block
// damaged on the line (cut short, a field that is not a hexadecimal number, a block number
// outside 1 to 16).
struct NoWaveData {};
struct DamagedWaveBlock {};
using WaveReply = std::variant<NoWaveData, WaveBlock, DamagedWaveBlock>;

// The "T" reply last parsed into `reply`. Only the fields that reply carried count: a reply cut
// short must not take the samples of an earlier one.
WaveReply ReadWaveReply(const ReplyBuffer& reply);

// Stores the block's samples into trace 0 and marks the block as received.
void StoreWaveBlock(WaveCapture& wave, const WaveBlock& block);

// Whether blocks 1 to `last` of the capture being received have all arrived.
bool BlocksReceivedUpTo(const WaveCapture& wave, int last);

} // namespace torvex2
