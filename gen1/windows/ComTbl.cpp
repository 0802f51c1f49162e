/*
 * Shows the command table as a grid of edit boxes over the values in module.com and checks what is
 * typed into them. The event filter looks up a box's cell number in cells_ and hands the loss of
 * focus to TextCom_LostFocus and the row keys to TextCom_KeyDown. A checked value goes back into
 * module.com, and ComDirty marks the changed cells for the write to the driver. ShowCell goes the
 * other way, from the stored value to the box.
 */
#include "gen1/windows/ComTbl.h"

#include "gen1/windows/PointTbl.h"
#include "gen1/windows/TableCells.h"
#include "gen1/windows/TableDocking.h"
#include "platform/KeyCodes.h"

#include <QGridLayout>
#include <QKeyEvent>

namespace torvex106 {

namespace {
constexpr int kRows = 10;

QLabel* MakeHeading(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

ComTbl::ComTbl(Context& context)
    : TextCom(MakeControls<QLineEdit, kComCellCount>(this, "TextCom")),
      Label1(MakeControls<QLabel, kRows>(this, "Label1")), Label2(MakeHeading(this, "Label2")),
      Label3(MakeHeading(this, "Label3")), Label4(MakeHeading(this, "Label4")),
      Label5(MakeHeading(this, "Label5")), context_(context) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Label3, 0, 1);
    grid->addWidget(Label4, 0, 2);
    grid->addWidget(Label5, 0, 3);
    for (int r = 0; r < kRows; ++r) {
        Label1[r]->setText(QStringLiteral("No.%1").arg(r));
        Label1[r]->setAlignment(Qt::AlignCenter);
        grid->addWidget(Label1[r], r + 1, 0);
    }
    // Cells are numbered down the columns, ten to a full one, and grid row 0 and column 0 are
    // taken by the headings. Cell 13, for example, stands at row 4, column 2, level with "No.3".
    for (int cell = 0; cell < kComCellCount; ++cell) {
        QLineEdit* box = TextCom[cell];
        const ComCellRule rule = ComCellRuleOf(cell);
        // Each shown cell starts at its column's least value.
        box->setText(CellText(cell == kHiddenComCell ? 0 : rule.limits.min));
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(rule.typingLimit + 1, u'0')) + 16);
        // Only the room of its digits: docked, the point table and this table fit side by side.
        box->setSizePolicy(QSizePolicy::Ignored, box->sizePolicy().verticalPolicy());
        SetTypingLimit(box, rule.typingLimit);
        SetCellColor(box, PlainCellColor(cell));
        box->installEventFilter(this);
        cells_.insert(box, cell);
        grid->addWidget(box, cell % kRows + 1, cell / kRows + 1);
    }
    // Acceleration time 10 has a cell only so that the one-item read has somewhere to put it.
    TextCom[kHiddenComCell]->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    MakeCommands(layout);
}

void ComTbl::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1053));
    Label2->setText(context_.TextIn(language, 1250));
    Label3->setText(context_.TextIn(language, 1251));
    Label4->setText(context_.TextIn(language, 1252));
    Label5->setText(context_.TextIn(language, 1253));
    SetCommandTexts(Command, context_, language, 1254);
}

void ComTbl::ShowCell(int cell) {
    TextCom[cell]->setText(CellText(ComCellValue(context_.module.com, cell)));
}

// The typed text is checked against the stored value and the column's limits. A replacement text
// and the resulting value are taken over even when the check reports no change; only a change
// marks the cell for writing and colours it.
void ComTbl::TextCom_LostFocus(int cell) {
    ComTable& table = context_.module.com;
    QLineEdit* box = TextCom[cell];
    const CellCheck check =
        CheckTypedCell(box->text(), ComCellValue(table, cell), ComCellRuleOf(cell).limits);
    if (check.text) box->setText(*check.text);
    SetComCellValue(table, cell, check.value);
    if (!check.changed) return;
    table.ComDirty[std::size_t(cell)] = true;
    SetCellColor(box, EditedCellColor());
}

// Moving the focus makes the box that is left lose it, so its text goes through TextCom_LostFocus
// without a call here.
void ComTbl::TextCom_KeyDown(int cell, int keyCode) {
    TextCom[NextComCell(cell, keyCode)]->setFocus();
}

void ComTbl::Timer1_Timer() {
    if (!context_.module.points.PtblJoined) return;
    DockFrames(ToolFrame(context_.forms.pointTbl), ToolFrame(this), false);
}

bool ComTbl::eventFilter(QObject* watched, QEvent* event) {
    const auto place = cells_.constFind(watched);
    if (place == cells_.constEnd()) return QWidget::eventFilter(watched, event);
    // The loss of focus is also passed on, as the box needs it for its own state, whereas a row
    // key ends here.
    if (event->type() == QEvent::FocusOut) {
        TextCom_LostFocus(*place);
    } else if (event->type() == QEvent::KeyPress) {
        if (const int code = platform::RowStepKeyCode(*static_cast<QKeyEvent*>(event))) {
            TextCom_KeyDown(*place, code);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace torvex106
