/*
 * Builds a scrolling grid of 64 rows by seven columns above the four table buttons. The fields are
 * held column by column, and Row collects one point's fields across the columns.
 */
#include "gen1/tools/PointTbl.h"

#include <QScrollArea>

namespace torvex106 {

PointTbl::PointTbl(Context& context) : context_(context) {
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    auto* rows = new QWidget(scroll);
    auto* grid = new QGridLayout(rows);
    // Pairs each member with the object name of its fields. The order here sets the columns on
    // screen and has to match the order in Row.
    const std::array<std::pair<PointColumn*, const char*>, 7> columns{{{&TextPosTor, "TextPosTor"},
                                                                       {&TextAbsInc, "TextAbsInc"},
                                                                       {&TextPosition, "TextPosition"},
                                                                       {&TextVelocity, "TextVelocity"},
                                                                       {&TextAccConst, "TextAccConst"},
                                                                       {&TextWaitTime, "TextWaitTime"},
                                                                       {&TextNextStart, "TextNextStart"}}};
    for (int c = 0; c < 7; ++c) {
        *columns[c].first = MakeControls<QLineEdit, kPointCount>(rows, columns[c].second);
        for (int p = 0; p < kPointCount; ++p) {
            (*columns[c].first)[p]->setText(QStringLiteral("0"));
            grid->addWidget((*columns[c].first)[p], p, c);
        }
    }
    // The grid is filled before this call, because the scroll area sizes the widget from its size
    // hint when it takes it.
    scroll->setWidget(rows);
    layout->addWidget(scroll);
    Command = MakeTableCommands(this, layout);
}

// The index is not checked, so p must be 0 to 63. The pointers stay owned by the window.
std::array<QLineEdit*, 7> PointTbl::Row(int p) const {
    return {TextPosTor[p],   TextAbsInc[p],   TextPosition[p], TextVelocity[p],
            TextAccConst[p], TextWaitTime[p], TextNextStart[p]};
}

void PointTbl::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1057));
    SetCommandTexts(Command, context_, language, 1458);
}

} // namespace torvex106
