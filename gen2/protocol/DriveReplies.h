#pragma once

#include <QString>
#include <array>
#include <bitset>
#include <cstdint>

namespace torvex2 {

// Decoding of the identification ("CND") and status ("S") replies.

// Bit `bit` (0 the lowest) of a reply's 32-bit word.
bool WordBit(std::int32_t word, int bit);

// The ROM version (× 100) as "0.00".
QString RomVersionText(std::int32_t romVersion);
// The motor model for field 0 of "CND", read as unsigned; "RQ - -" for an unknown code.
QString MotorModelText(std::int32_t code);
QString InputFunctionText(std::int32_t code, std::int32_t romVersion);
QString OutputFunctionText(std::int32_t code, std::int32_t romVersion);

// Display shown while no drive is identified.
inline const QString kNoMotorModel = QStringLiteral("RQ - -");
inline const QString kNoRomVersion = QStringLiteral("-.--");

// The internal-data window's status rows: label index and the status-word bit it shows.
struct StatusRow {
    int label;
    int bit;
};
inline constexpr std::array<StatusRow, 15> kStatusRows{{{0, 23},
                                                        {1, 8},
                                                        {3, 3},
                                                        {4, 30},
                                                        {5, 24},
                                                        {6, 31},
                                                        {7, 11},
                                                        {8, 8},
                                                        {9, 16},
                                                        {10, 22},
                                                        {11, 19},
                                                        {12, 0},
                                                        {13, 6},
                                                        {14, 15},
                                                        {15, 27}}};

// Lit (true) or dark (false) for each "on" and "off" signal lamp of the test-operation window,
// by label index, from fields 2 and 3 of a status reply.
// The signal lamps one status reply decides, by label index, and whether each is lit. Decoded
// several times a second, so kept in two bit sets rather than in allocated nodes.
class LampStates {
public:
    static constexpr int kCount = 65;

    void Set(int index, bool lit) {
        decided_.set(std::size_t(index));
        lit_.set(std::size_t(index), lit);
    }
    bool operator[](int index) const { return lit_.test(std::size_t(index)); }
    template <typename Visit> void ForEachDecided(Visit visit) const {
        for (int index = 0; index < kCount; ++index)
            if (decided_.test(std::size_t(index))) visit(index, lit_.test(std::size_t(index)));
    }

private:
    std::bitset<kCount> decided_;
    std::bitset<kCount> lit_;
};

struct SignalLamps {
    LampStates on;
    LampStates off;
};
SignalLamps DecodeSignalLamps(std::int32_t field2, std::int32_t field3);

} // namespace torvex2
