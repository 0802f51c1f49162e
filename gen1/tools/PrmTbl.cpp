/*
 * Builds a window of 60 parameter fields above the four table buttons, with text 1058 as title and
 * texts 1561 to 1564 as button captions.
 */
#include "gen1/tools/PrmTbl.h"

namespace torvex106 {

PrmTbl::PrmTbl(Context& context) : context_(context) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    TxtPrm = MakeFieldGrid<60>(this, grid, "TxtPrm", 6);
    layout->addLayout(grid);
    Command = MakeTableCommands(this, layout);
}

void PrmTbl::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1058));
    SetCommandTexts(Command, context_, language, 1561);
}

} // namespace torvex106
