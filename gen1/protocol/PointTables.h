#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace torvex106 {

constexpr int kPointCount = 64;

// One point of the positioning table, in the record's declared order.
struct PointRow {
    std::uint8_t PosTor = 0;   // position (0) or torque entry 1 to 7
    std::uint8_t AbsInc = 0;   // absolute (0) or incremental (1)
    std::int32_t Position = 0; // target position or move count, pulses
    std::uint8_t Velocity = 0; // command-table velocity entry 0 to 9
    std::uint8_t AccConst = 0; // command-table acceleration-time entry 0 to 9
    std::int32_t WaitTime = 0; // 0 to 65535
    std::uint8_t NextStart = 0;
    std::int16_t Mode = 0; // the word on the wire: PosTor + 8 x AbsInc + 16 x NextStart

    bool operator==(const PointRow&) const = default;
};

// The 64 points (entry 64 is never used), which of them differ from the driver, and whether the
// command table window is docked at the point table's right edge.
struct PointRowTable {
    std::array<PointRow, kPointCount + 1> PointRows{};
    std::array<bool, kPointCount> PointDirty{};
    bool PtblJoined = false;
};

constexpr int kComCellCount = 28;
constexpr int kComVelocityCount = 10;
constexpr int kComAtcCount = 10;   // shown; element 10 belongs to the hidden cell 20
constexpr int kComTorqueCount = 7; // entries 1 to 7; element 0 is not used

// The command table: velocities (rpm), acceleration times (ms) and torques (0.01 %), shown and
// addressed as 28 cells: 0 to 9 velocities, 10 to 19 acceleration times, 20 the hidden
// acceleration time 10, 21 to 27 torques 1 to 7.
struct ComTable {
    std::array<std::int16_t, kComVelocityCount + 1> ComVelocity{};
    std::array<std::int32_t, kComAtcCount + 1> ComAtc{};
    std::array<std::int16_t, kComTorqueCount + 1> ComTorque{};
    std::array<bool, kComCellCount> ComDirty{};

    bool operator==(const ComTable&) const = default;
};

// Every acceleration time starts at 1 ms, the least the driver accepts.
inline void InitAtcDefaults(ComTable& table) {
    table.ComAtc.fill(1);
}

// The first item from `from` on whose flag is set (the next one a write sends).
inline std::optional<int> FirstMarkedFrom(std::span<const bool> marked, int from) {
    for (int i = std::max(from, 0); i < int(marked.size()); ++i)
        if (marked[std::size_t(i)]) return i;
    return std::nullopt;
}

} // namespace torvex106
