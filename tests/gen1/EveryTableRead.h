#pragma once

// Each table's whole read as the driver answers it, for tests that read every table the same way.
#include "EveryTable.h"
#include "InsideLimits.h"
#include "PointTablesFixture.h"
#include "gen1/windows/PrmTbl.h"

#include <functional>

struct TableRead {
    const EveryTable* table;
    QString request;
    std::function<QString()> reply;
    std::function<QString(const torvex106::Forms&)> shown; // a box the read fills
    QString expected;                                      // what it shows after the read
};

inline const TableRead kEveryTableRead[]{
    {&kEveryTable[0], "0pa",
     [] { return InsideLimitsParametersText([](int n) { return n == 8 ? 1000 : 0; }); },
     [](const torvex106::Forms& f) { return f.prmTbl->TxtPrm[8]->text(); },
     QString::number(InsideParameterLimits(8, 1000))},
    {&kEveryTable[1], "0ta", [] { return AllPointsReplyText(); },
     [](const torvex106::Forms& f) { return f.pointTbl->TextPosition[1]->text(); }, "-31000"},
    {&kEveryTable[2], "0ca", [] { return AllComTableReplyText(); },
     [](const torvex106::Forms& f) { return f.comTbl->TextCom[3]->text(); }, "400"},
};

// The table holds the driver's values, read whole, and its read is over: no busy dialog is left.
inline void ExpectTableReadWhole(const TableRead& read, const torvex106::Module& m,
                                 const torvex106::Forms& f) {
    const torvex106::TableTransferState& transfer = m.*(read.table->transfer);
    EXPECT_TRUE(transfer.Loaded);
    EXPECT_FALSE(transfer.Busy);
    EXPECT_FALSE(f.inComDialog->isVisible());
    EXPECT_EQ(read.shown(f), read.expected);
}
