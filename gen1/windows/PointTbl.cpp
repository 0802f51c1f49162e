/*
 * Builds the point table window and keeps its boxes, the PointRows records and the dirty flags
 * with their row colours in step. Events of the boxes arrive in eventFilter, which looks up the
 * box's place in boxPlaces_: losing the focus runs the column check, and only that stores typed
 * text in the record. A change marks the whole row, because a row is the unit sent to the driver.
 * PtblJoined holds the docking state: CmdJoin toggles it, any resize clears it, and while it is
 * set the timer keeps docking the command table again.
 */
#include "gen1/windows/PointTbl.h"

#include "gen1/windows/ComTbl.h"
#include "gen1/windows/TableCells.h"
#include "gen1/windows/TableDocking.h"
#include "platform/KeyCodes.h"
#include "shared/RowStep.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace torvex106 {

namespace {
constexpr int kRowsPerPage = 8;
// With 64 points this gives 8 pages. The point count must stay a multiple of 8: the division drops
// a remainder, and the points in it would get no boxes.
constexpr int kPageCount = kPointCount / kRowsPerPage;

// Room for `characters` digits and a sign in a box.
int BoxWidth(const QWidget* box, int characters) {
    // One extra zero makes room for the sign, so a limit of 8 measures nine digits; the 16 pixels
    // are for the frame and margins.
    return box->fontMetrics().horizontalAdvance(QString(characters + 1, u'0')) + 16;
}
} // namespace

PointTbl::PointTbl(Context& context)
    : SSTabPntTbl(new QTabWidget(this)), CmdJoin(new QPushButton(this)), context_(context) {
    SSTabPntTbl->setObjectName(QStringLiteral("SSTabPntTbl"));
    // Every page's tab shows: the window is as wide as its tabs.
    SSTabPntTbl->setUsesScrollButtons(false);
    CmdJoin->setObjectName(QStringLiteral("CmdJoin"));
    for (int page = 0; page < kPageCount; ++page) {
        auto* sheet = new QWidget(SSTabPntTbl);
        auto* grid = new QGridLayout(sheet);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(2);
        for (int t = 0; t < kRowsPerPage; ++t) {
            // Here t is a heading column, not a row: the point number and seven fields make eight
            // headings, the same number as the rows on a page. Heading 3 of page 2 is LabelTitle
            // 19.
            const int n = page * kRowsPerPage + t;
            LabelTitle[n] = new QLabel(sheet);
            LabelTitle[n]->setObjectName(QStringLiteral("LabelTitle(%1)").arg(n));
            LabelTitle[n]->setAlignment(Qt::AlignCenter);
            grid->addWidget(LabelTitle[n], 0, t);
        }
        for (int r = 0; r < kRowsPerPage; ++r) {
            const int p = page * kRowsPerPage + r;
            LabelPointNo[p] = new QLabel(QStringLiteral("Point%1").arg(p), sheet);
            LabelPointNo[p]->setObjectName(QStringLiteral("LabelPointNo(%1)").arg(p));
            LabelPointNo[p]->setAlignment(Qt::AlignCenter);
            grid->addWidget(LabelPointNo[p], r + 1, 0);
            for (int c = 0; c < kPointColumnCount; ++c) {
                const PointColumnRule& rule = RuleOf(PointColumn(c));
                auto* box = new QLineEdit(QStringLiteral("0"), sheet);
                box->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(rule.boxName)).arg(p));
                box->setAlignment(Qt::AlignRight);
                box->setMinimumWidth(BoxWidth(box, rule.typingLimit));
                // The box asks only for the room of its digits (a line edit's own wish is far
                // wider), so that the point table and the command table fit side by side.
                box->setSizePolicy(QSizePolicy::Ignored, box->sizePolicy().verticalPolicy());
                SetTypingLimit(box, rule.typingLimit);
                box->installEventFilter(this);
                Column(PointColumn(c))[p] = box;
                // The reverse of Column(): eventFilter gets only the object and finds its column
                // and row here. A box left out would be neither checked nor stepped from.
                boxPlaces_.insert(box, {PointColumn(c), p});
                // Grid row 0 holds the headings and grid column 0 the point numbers, hence both
                // offsets of one.
                grid->addWidget(box, r + 1, c + 1);
            }
            // Must follow the loop over the columns: Row(p) reads all seven pointers, and the box
            // arrays have no initial value until then.
            SetRowColor(p, PlainCellColor(p));
        }
        // The empty row below the eight takes up spare height, so the boxes stay together at the
        // top.
        grid->setRowStretch(kRowsPerPage + 1, 1);
        SSTabPntTbl->addTab(sheet,
                            QStringLiteral("%1 - %2").arg(page * kRowsPerPage).arg(page * kRowsPerPage + 7));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTabPntTbl);
    MakeCommands(layout);
    // Relies on MakeCommands having just added its button row as the last item, and on that row
    // being a QHBoxLayout. Nothing may be added to the layout between the two calls.
    static_cast<QHBoxLayout*>(layout->itemAt(layout->count() - 1)->layout())->addWidget(CmdJoin);
    SSTabPntTbl->setCurrentIndex(0);
    connect(CmdJoin, &QPushButton::clicked, this, &PointTbl::CmdJoin_Click);
}

PointTbl::PointBoxes& PointTbl::Column(PointColumn column) {
    // The order must match both PointColumn and the list in Row(): the constructor stores boxes
    // through this table while Box() reads them through Row(), so a difference would check a box
    // by another column's rule.
    static constexpr std::array<PointBoxes PointTbl::*, kPointColumnCount> kColumns{
        &PointTbl::TextPosTor,   &PointTbl::TextAbsInc,   &PointTbl::TextPosition, &PointTbl::TextVelocity,
        &PointTbl::TextAccConst, &PointTbl::TextWaitTime, &PointTbl::TextNextStart};
    return this->*kColumns[std::size_t(column)];
}

std::array<QLineEdit*, kPointColumnCount> PointTbl::Row(int p) const {
    return {TextPosTor[p],   TextAbsInc[p],   TextPosition[p], TextVelocity[p],
            TextAccConst[p], TextWaitTime[p], TextNextStart[p]};
}

void PointTbl::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1057));
    for (int page = 0; page < kPageCount; ++page)
        for (int t = 0; t < kRowsPerPage; ++t)
            LabelTitle[page * kRowsPerPage + t]->setText(context_.TextIn(language, 1450 + t));
    SetCommandTexts(Command, context_, language, 1458);
    ShowJoinText(language);
    // The button must not grow when it toggles: a resize would end the docking it just started.
    const QFontMetrics metrics = CmdJoin->fontMetrics();
    CmdJoin->setMinimumWidth(std::max(metrics.horizontalAdvance(context_.TextIn(language, 1462)),
                                      metrics.horizontalAdvance(context_.TextIn(language, 1463))) +
                             24);
}

void PointTbl::ShowJoinText(int language) {
    CmdJoin->setText(context_.TextIn(language, context_.module.points.PtblJoined ? 1463 : 1462));
}

// Changes the texts only. The dirty flag and the row colour stay as they were and are the caller's
// concern.
void PointTbl::ShowPoint(int p) {
    const PointRow& row = context_.module.points.PointRows[std::size_t(p)];
    for (int c = 0; c < kPointColumnCount; ++c)
        Box(PointColumn(c), p)->setText(CellText(FieldValue(row, PointColumn(c))));
}

void PointTbl::SetRowColor(int p, const QColor& color) {
    SetCellColor(LabelPointNo[p], color);
    for (QLineEdit* box : Row(p))
        SetCellColor(box, color);
}

void PointTbl::MarkPointRowEdited(int row) {
    context_.module.points.PointDirty[std::size_t(row)] = true;
    SetRowColor(row, EditedCellColor());
}

// Marks the row for writing even if no value in it changed. ReadFile calls this after the row's
// last column, so the loaded colour replaces an edited colour set on the way.
void PointTbl::MarkPointRowLoaded(int row) {
    context_.module.points.PointDirty[std::size_t(row)] = true;
    // A send on a closed port would only fail: off-line a loaded table enables nothing.
    if (context_.module.settings.Online) Command[2]->setEnabled(true);
    SetRowColor(row, LoadedCellColor());
}

void PointTbl::Text_LostFocus(PointColumn column, int row) {
    PointRow& point = context_.module.points.PointRows[std::size_t(row)];
    QLineEdit* box = Box(column, row);
    // The stored value goes into the check along with the text, so that the check can tell whether
    // the field changed. The result is stored in any case, but the row is marked only on a change;
    // merely passing through a box queues nothing.
    const CellCheck check = CheckTypedCell(box->text(), FieldValue(point, column), RuleOf(column).limits);
    if (check.text) box->setText(*check.text);
    SetFieldValue(point, column, check.value);
    if (check.changed) MarkPointRowEdited(row);
}

void PointTbl::Text_KeyDown(PointColumn column, int row, int keyCode) {
    rowstep::StepFieldIndex(row, keyCode, kPointCount);
    SSTabPntTbl->setCurrentIndex(row / kRowsPerPage);
    Box(column, row)->setFocus();
}

void PointTbl::CmdJoin_Click() {
    // A reference, so the toggle is already in the module when FollowDockingOfBoth has both
    // windows look at it.
    bool& joined = context_.module.points.PtblJoined;
    joined = !joined;
    ShowJoinText(context_.module.settings.Language);
    FollowDockingOfBoth();
    if (!joined) return;
    // The joined pair is what the user works with now: docked at once (which keeps the pair in the
    // area) and both above the windows the command table would otherwise sit behind.
    ToolFrame(this)->raise();
    DockComTable();
    ToolFrame(context_.forms.comTbl)->raise();
}

void PointTbl::Timer1_Timer() {
    if (context_.module.points.PtblJoined) DockComTable();
}

void PointTbl::DockComTable() {
    QWidget* comTable = ToolFrame(context_.forms.comTbl);
    if (comTable->isMinimized() || comTable->isMaximized()) comTable->showNormal();
    DockFrames(ToolFrame(this), comTable, true);
}

void PointTbl::Form_Resize() {
    context_.module.points.PtblJoined = false;
    ShowJoinText(context_.module.settings.Language);
    FollowDockingOfBoth();
}

void PointTbl::FollowDockingOfBoth() {
    FollowDocking();
    context_.forms.comTbl->FollowDocking();
}

bool PointTbl::eventFilter(QObject* watched, QEvent* event) {
    const auto place = boxPlaces_.constFind(watched);
    if (place == boxPlaces_.constEnd()) return QWidget::eventFilter(watched, event);
    const auto [column, row] = *place;
    if (event->type() == QEvent::FocusOut) {
        Text_LostFocus(column, row);
    } else if (event->type() == QEvent::KeyPress) {
        // Zero means a key that does not step, which goes on to the box. A stepping key ends here,
        // so the box does not handle it as well.
        if (const int code = platform::RowStepKeyCode(*static_cast<QKeyEvent*>(event))) {
            Text_KeyDown(column, row, code);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PointTbl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

} // namespace torvex106
