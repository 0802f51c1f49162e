/*
 * Builds a window of 28 value cells above the shared row of four buttons; text 1053 is its title
 * and texts 1254 to 1257 caption the buttons.
 */
#include "gen1/tools/ComTbl.h"

namespace torvex106 {

ComTbl::ComTbl(Context& context) : context_(context) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    TextCom = MakeFieldGrid<28>(this, grid, "TextCom", 4);
    layout->addLayout(grid);
    Command = MakeTableCommands(this, layout);
}

void ComTbl::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1053));
    SetCommandTexts(Command, context_, language, 1254);
}

} // namespace torvex106
