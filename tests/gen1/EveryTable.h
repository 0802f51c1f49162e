#pragma once

// Torvex106's three table windows, each with the transfer its buttons run, for tests that take
// each table through the same steps.
#include "gen1/state/Context.h"
#include "gen1/state/Module.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"

struct EveryTable {
    const char* table;
    torvex106::TableCommandWindow& (*window)(const torvex106::Forms&);
    torvex106::TableTransferState torvex106::Module::*transfer;
};

inline const EveryTable kEveryTable[]{
    {"parameters", [](const torvex106::Forms& f) -> torvex106::TableCommandWindow& { return *f.prmTbl; },
     &torvex106::Module::PrmXfer},
    {"points", [](const torvex106::Forms& f) -> torvex106::TableCommandWindow& { return *f.pointTbl; },
     &torvex106::Module::PtblXfer},
    {"commands", [](const torvex106::Forms& f) -> torvex106::TableCommandWindow& { return *f.comTbl; },
     &torvex106::Module::ComXfer},
};
