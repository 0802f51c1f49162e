// The status reply bit by bit: each bit of the status word turns exactly its rows of the
// internal-data window on, and each signal bit lights exactly its lamp of the test-operation
// window.
#include "Torvex2Fixture.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/Mon2.h"

#include <set>

using namespace torvex2;

namespace {

// Eight digits, so that bit 15 is not read as the sign of a four-digit field.
QByteArray Hex(std::uint32_t value) {
    return QByteArray::number(value, 16).toUpper().rightJustified(8, '0');
}

class StatusReplyTest : public Torvex2Fixture {
protected:
    void SetUp() override {
        Torvex2Fixture::SetUp();
        identify();
        transmit();
    }
    void status(std::uint32_t word, std::uint32_t field2 = 0, std::uint32_t field3 = 0) {
        ask("S");
        reply("\x02"
              "00;S;" +
              Hex(word) + ";0;" + Hex(field2) + ";" + Hex(field3) + "\x03");
    }
    std::set<int> rowsOn() {
        std::set<int> on;
        for (int i = 0; i < 16; ++i)
            if (windows().mon2->LblSS[std::size_t(i)]->text() == ": ON") on.insert(i);
        return on;
    }
    std::set<int> lampsLit(const std::map<int, QLabel*>& lamps) {
        std::set<int> lit;
        for (const auto& [index, label] : lamps)
            if (CommComm::IsLampLit(*label)) lit.insert(index);
        return lit;
    }
};

} // namespace

TEST_F(StatusReplyTest, EachStatusBitTurnsOnExactlyItsRows) {
    const struct {
        int bit;
        std::set<int> rows;
    } cases[] = {{23, {0}},  {8, {1, 8}}, {3, {3}},  {30, {4}}, {24, {5}},  {31, {6}},  {11, {7}}, {16, {9}},
                 {22, {10}}, {19, {11}},  {0, {12}}, {6, {13}}, {15, {14}}, {27, {15}}, {1, {}},   {28, {}}};
    for (const auto& c : cases) {
        status(1U << c.bit);
        EXPECT_EQ(rowsOn(), c.rows) << "bit " << c.bit;
    }
    status(0);
    EXPECT_EQ(rowsOn(), std::set<int>{});
}

TEST_F(StatusReplyTest, EachSignalBitLightsExactlyItsLamp) {
    // With no bit set every "off" label is lit; each case lists the "on" label a bit lights and
    // the "off" label it darkens.
    const struct {
        int field, bit, on, off;
    } cases[] = {
        {2, 5, 0, 0},    {2, 2, 1, 1},    {2, 3, 12, 1},   {3, 2, 2, 2},    {3, 3, 2, 2},    {3, 4, 3, 3},
        {3, 5, 3, 3},    {3, 6, 4, 4},    {3, 7, 5, 5},    {3, 9, 6, 6},    {3, 10, 7, 7},   {3, 11, 8, 8},
        {3, 12, 9, 9},   {2, 10, 13, 13}, {3, 14, 14, 14}, {2, 11, 60, 60}, {2, 12, 61, 60}, {2, 13, 62, 60},
        {2, 14, 63, 60}, {2, 15, 64, 60}, {3, 0, 50, 50},  {3, 1, 51, 50},
    };
    CommComm& comm = *windows().commComm;
    status(0);
    std::set<int> allOff;
    for (const auto& entry : comm.LblOFF)
        allOff.insert(entry.first);
    EXPECT_EQ(lampsLit(comm.LblON), std::set<int>{});
    EXPECT_EQ(lampsLit(comm.LblOFF), allOff);
    for (const auto& c : cases) {
        const std::uint32_t bit = 1U << c.bit;
        status(0, c.field == 2 ? bit : 0, c.field == 3 ? bit : 0);
        EXPECT_EQ(lampsLit(comm.LblON), std::set<int>{c.on}) << "field " << c.field << " bit " << c.bit;
        std::set<int> off = allOff;
        off.erase(c.off);
        EXPECT_EQ(lampsLit(comm.LblOFF), off) << "field " << c.field << " bit " << c.bit;
    }
}
