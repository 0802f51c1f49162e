/*
 * Builds four table windows from common pieces: a grid of value fields starting at "0" and, except
 * in SprmTbl, a row of four command buttons. The constructors make the fields first and the
 * buttons last, so that the buttons end up at the bottom. Captions are not set there: they stay
 * empty until LanguageSelect is called with a language.
 */
#include "gen1/tools/TableWindows.h"

#include "gen1/shell/Controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvex106 {

namespace {

// The buttons become children of `parent`, which deletes them; the returned array is just a way to
// reach them by index.
TableCommands MakeTableCommands(QWidget* parent, QVBoxLayout* layout) {
    TableCommands commands = MakeControls<QPushButton, 4>(parent, "Command");
    auto* row = new QHBoxLayout;
    for (QPushButton* button : commands)
        row->addWidget(button);
    // Indexes 0 and 2 are the writing buttons, which have nothing to write before the table is
    // filled.
    commands[0]->setEnabled(false);
    commands[2]->setEnabled(false);
    layout->addLayout(row);
    return commands;
}

// Relies on the four captions having consecutive text numbers: a firstId of 1561 uses 1561 to
// 1564.
void SetCommandTexts(const TableCommands& commands, const Context& context, int language, int firstId) {
    for (int i = 0; i < 4; ++i)
        commands[i]->setText(context.TextIn(language, firstId + i));
}

// Value fields in a grid of `columns`, each starting with the text "0".
template <std::size_t N>
std::array<QLineEdit*, N> MakeFieldGrid(QWidget* parent, QGridLayout* grid, const char* name, int columns) {
    auto fields = MakeControls<QLineEdit, N>(parent, name);
    for (std::size_t i = 0; i < N; ++i) {
        fields[i]->setText(QStringLiteral("0"));
        // Fields run down each column before the next one starts. With 60 fields in 6 columns
        // there are 10 rows, so field 23 sits in row 3, column 2. N should be a multiple of
        // `columns`, or the remainder spills into a further column.
        grid->addWidget(fields[i], int(i) % (int(N) / columns), int(i) / (int(N) / columns));
    }
    return fields;
}

} // namespace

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

// The context is not kept, since this window has no texts to look up.
SprmTbl::SprmTbl(Context&) {
    auto* grid = new QGridLayout(this);
    TxtPrm = MakeFieldGrid<60>(this, grid, "TxtPrm", 6);
}

PointTbl::PointTbl(Context& context) : context_(context) {
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    auto* rows = new QWidget(scroll);
    auto* grid = new QGridLayout(rows);
    // Ties each column member to its object name; the position in this list becomes the grid
    // column, which Row repeats.
    const std::array<std::pair<PointColumn*, const char*>, 7> columns{{{&TextPosTor, "TextPosTor"},
                                                                       {&TextAbsInc, "TextAbsInc"},
                                                                       {&TextPosition, "TextPosition"},
                                                                       {&TextVelocity, "TextVelocity"},
                                                                       {&TextAccConst, "TextAccConst"},
                                                                       {&TextWaitTime, "TextWaitTime"},
                                                                       {&TextNextStart, "TextNextStart"}}};
    // The fields are children of the inner widget and not of the window, so that they scroll with
    // it.
    for (int c = 0; c < 7; ++c) {
        *columns[c].first = MakeControls<QLineEdit, kPointCount>(rows, columns[c].second);
        for (int p = 0; p < kPointCount; ++p) {
            (*columns[c].first)[p]->setText(QStringLiteral("0"));
            grid->addWidget((*columns[c].first)[p], p, c);
        }
    }
    // Comes after the grid is filled: the scroll area takes the widget's size from its size hint
    // at this point.
    scroll->setWidget(rows);
    layout->addWidget(scroll);
    Command = MakeTableCommands(this, layout);
}

// Valid for p from 0 to 63, without a check; Row(3) gives the fields of the fourth grid row.
std::array<QLineEdit*, 7> PointTbl::Row(int p) const {
    return {TextPosTor[p],   TextAbsInc[p],   TextPosition[p], TextVelocity[p],
            TextAccConst[p], TextWaitTime[p], TextNextStart[p]};
}

void PointTbl::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1057));
    SetCommandTexts(Command, context_, language, 1458);
}

ComTbl::ComTbl(Context& context) : context_(context) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // 28 cells in 4 columns make 7 rows, so cell 9 sits in row 2, column 1.
    TextCom = MakeFieldGrid<28>(this, grid, "TextCom", 4);
    layout->addLayout(grid);
    Command = MakeTableCommands(this, layout);
}

void ComTbl::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1053));
    SetCommandTexts(Command, context_, language, 1254);
}

} // namespace torvex106
