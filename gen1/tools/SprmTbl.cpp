/*
 * Builds a plain grid of 60 fields without buttons or captions.
 */
#include "gen1/tools/SprmTbl.h"

namespace torvex106 {

SprmTbl::SprmTbl(Context&) {
    auto* grid = new QGridLayout(this);
    TxtPrm = MakeFieldGrid<60>(this, grid, "TxtPrm", 6);
}

} // namespace torvex106
