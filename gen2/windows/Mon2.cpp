/*
 * Lays out a status grid, two rows of memory cells, three readings and a debug line, and keeps the
 * window at a fixed size for its mode. SetServiceMode shows or hides the service controls, and
 * Form_Resize then derives the size from their visibility. Inside an MDI area it is the
 * surrounding frame that gets resized, so the window follows that frame's state through an event
 * filter set up when it gets its parent. The labels sit in maps and arrays keyed by the numbers in
 * kStateRows, which BuildStateFrame must have filled before any caption is applied.
 */
#include "gen2/windows/Mon2.h"

#include "gen2/state/Requests.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/MinimiseOnClose.h"
#include "platform/WinUnits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QRegularExpressionValidator>

namespace torvex2 {

namespace {

// Each state name and the status row beside it, in the order they are laid out.
struct StateRow {
    // Key of the caption in LblDosa.
    int name;
    // Index of the status label in LblSS.
    int value;
    const char* fixedName; // names that are the same in every language
};
// Each value from 0 to 15 occurs once, so LblSS is left without a null entry. The rows with
// nullptr are those with names 0 to 5, 16 and 17, which ApplyTexts captions; a new nullptr row
// needs a text there as well.
constexpr std::array<StateRow, 16> kStateRows{{
    {12, 0, "ALARM"},
    {6, 6, "SVON"},
    {11, 2, "RDY"},
    {14, 13, "BB"},
    {13, 15, "EMC"},
    {0, 14, nullptr},
    {7, 5, "+OT"},
    {8, 4, "-OT"},
    {10, 1, "COIN(FIN)"},
    {5, 8, nullptr},
    {16, 3, nullptr},
    {17, 7, nullptr},
    {1, 12, nullptr},
    {2, 11, nullptr},
    {3, 10, nullptr},
    {4, 9, nullptr},
}};
// Sixteen rows fill the columns with 6, 6 and 4.
constexpr int kStateRowsPerColumn = 6;
constexpr int kReadingNameGap = 6;

// Starts as two digits but has room for eight, so the layout does not shift when a long value
// arrives.
QLabel* DumpCell(QWidget* parent) {
    return MonitorValueLabel(parent, QStringLiteral("00"), QStringLiteral("FFFFFFFF"));
}

} // namespace

Mon2::Mon2(Module& module, const platform::StringTable& texts, Windows& windows, QWidget* parent)
    : ToolWindow(QStringLiteral("2"), parent), FrmDosaJ(new QGroupBox(this)),
      Label7(new QLabel(QStringLiteral("FFFF"), this)), Label8(new QLabel(QStringLiteral("FFFF"), this)),
      Label9(new QLabel(QStringLiteral("Ｕ相"), this)), Label10(new QLabel(QStringLiteral("Ｖ相"), this)),
      Label11(new QLabel(QStringLiteral("thmst"), this)), TxtDbgSend(new QLineEdit(this)),
      CmdDbgSend(new QPushButton(QStringLiteral("send"), this)), Monitor(BuildNumericalMonitorFrame(this)),
      module_(module), texts_(texts), windows_(windows) {
    // Has to come before ApplyTexts, which looks the captions up with at() and would throw on a
    // missing key.
    BuildStateFrame();
    // A copy of the map, not a reference: readings 6 to 8 are added below to this one only, while
    // Monitor.LblDt keeps its own seven entries.
    LblDt = Monitor.LblDt;
    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(3);
    layout->addWidget(FrmDosaJ, 0, 0, 1, 7);
    // The addresses hold four hexadecimal digits; the poll puts FFFF in front.
    const QRegularExpression address(QStringLiteral("[0-9A-Fa-f]{0,4}"));
    for (std::size_t row = 0; row < 2; ++row) {
        TxtAdr[row] = new QLineEdit(QStringLiteral("0000"), this);
        TxtAdr[row]->setMaxLength(4);
        // The pattern also accepts fewer than four digits and an empty field, so a reader of
        // TxtAdr cannot count on the full length.
        TxtAdr[row]->setValidator(new QRegularExpressionValidator(address, TxtAdr[row]));
        TxtAdr[row]->setFixedWidth(TxtAdr[row]->fontMetrics().horizontalAdvance(QStringLiteral("DDDD")) + 12);
        auto& cells = row == 0 ? LblDmp1 : LblDmp2;
        layout->addWidget(row == 0 ? Label7 : Label8, int(row) + 1, 0, Qt::AlignRight);
        layout->addWidget(TxtAdr[row], int(row) + 1, 1);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cells[i] = DumpCell(this);
            layout->addWidget(cells[i], int(row) + 1, int(i) + 2);
        }
    }
    const std::array<QLabel*, 3> readingNames{Label9, Label10, Label11};
    auto* readings = new QHBoxLayout;
    // Each name keeps clear of its value and of the value before it.
    readings->setSpacing(kReadingNameGap);
    for (std::size_t i = 0; i < readingNames.size(); ++i) {
        LblDt[int(i) + 6] = DumpCell(this);
        if (i > 0) readings->addSpacing(kReadingNameGap);
        readings->addWidget(readingNames[i]);
        readings->addWidget(LblDt[int(i) + 6], 1);
    }
    layout->addLayout(readings, 3, 0, 1, 7);
    auto* debug = new QHBoxLayout;
    debug->addWidget(TxtDbgSend, 1);
    debug->addWidget(CmdDbgSend);
    layout->addLayout(debug, 4, 0, 1, 7);
    layout->setRowStretch(5, 1);

    // The window carries a copy of the numerical monitor that no reply feeds; none of it shows, so
    // that no cut-off piece of it does.
    Monitor.Frame1->hide();
    connect(Monitor.CmdTRST, &QPushButton::clicked, this, &Mon2::CmdTRST_Click);
    connect(CmdDbgSend, &QPushButton::clicked, this, &Mon2::CmdDbgSend_Click);
    // Comes after all the service controls exist, including LblDt 6 to 8, which it fetches with
    // at().
    SetServiceMode(false);
    ApplyTexts();
}

void Mon2::BuildStateFrame() {
    auto* grid = new QGridLayout(FrmDosaJ);
    grid->setVerticalSpacing(2);
    for (std::size_t slot = 0; slot < kStateRows.size(); ++slot) {
        const StateRow& row = kStateRows[slot];
        auto* name = new QLabel(row.fixedName ? QString::fromLatin1(row.fixedName) : QString(), FrmDosaJ);
        auto* value = new QLabel(QStringLiteral(": OFF"), FrmDosaJ);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral(": OFF")));
        LblDosa[row.name] = name;
        LblSS[std::size_t(row.value)] = value;
        const int line = int(slot) % kStateRowsPerColumn, column = int(slot) / kStateRowsPerColumn * 2;
        grid->addWidget(name, line, column);
        grid->addWidget(value, line, column + 1);
    }
    for (int column : {1, 3})
        grid->setColumnMinimumWidth(column, grid->columnMinimumWidth(column) + 8);
}

QString Mon2::Text(int id) const {
    return texts_.Text(module_.LanguageBase + id);
}

void Mon2::ApplyTexts() {
    setWindowTitle(Text(3301));
    FrmDosaJ->setTitle(Text(3302));
    for (int i = 0; i <= 5; ++i)
        LblDosa.at(i)->setText(Text(3303 + i));
    // The text ids run on from the loop's last, 3308, but with label 17 ahead of 16.
    LblDosa.at(17)->setText(Text(3309));
    LblDosa.at(16)->setText(Text(3310));
    ApplyNumericalMonitorTexts(Monitor, texts_, module_.LanguageBase);
    // The monitor copy is in no layout of this window, so it has to be fitted to its new texts by
    // hand.
    Monitor.Frame1->adjustSize();
}

void Mon2::SetServiceMode(bool on) {
    std::vector<QWidget*> serviceControls{Label7, Label8, Label9, Label10, Label11, TxtDbgSend, CmdDbgSend};
    serviceControls.insert(serviceControls.end(), TxtAdr.begin(), TxtAdr.end());
    serviceControls.insert(serviceControls.end(), LblDmp1.begin(), LblDmp1.end());
    serviceControls.insert(serviceControls.end(), LblDmp2.begin(), LblDmp2.end());
    for (int i = 6; i <= 8; ++i)
        serviceControls.push_back(LblDt.at(i));
    for (QWidget* control : serviceControls)
        control->setVisible(on);
    // Must follow the loop, because the size is chosen by whether Label9 is hidden.
    Form_Resize();
}

// The MDI frame around the window, or the window itself when it has none; sizes are set on this
// widget.
QWidget* Mon2::FrameWidget() {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    return frame ? static_cast<QWidget*>(frame) : this;
}

// At 15 twips to the pixel the normal size is 404 by 205 pixels; a size hint of 420 by 190 would
// make that 420 by 205.
void Mon2::Form_Resize() {
    QWidget* frame = FrameWidget();
    const Qt::WindowStates state = frame == this ? windowState() : frameState_;
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
    const QSize twips = ServiceControlsShown() ? kServiceSizeTwips : kNormalSizeTwips;
    // Fonts differ from machine to machine: the window never gets too small for its texts.
    const QSize size = QSize(platform::TwipsToPixels(twips.width()), platform::TwipsToPixels(twips.height()))
                           .expandedTo(frame->sizeHint());
    // The resize leads back here through resizeEvent. The comparison ends that round as soon as
    // the size is right.
    if (frame->size() != size) frame->resize(size);
}

// Runs on each activation of the frame; setting the same role and fill again changes nothing.
void Mon2::Form_Activate() {
    std::vector<QLabel*> cells{Label7, Label8};
    cells.insert(cells.end(), LblDmp1.begin(), LblDmp1.end());
    cells.insert(cells.end(), LblDmp2.begin(), LblDmp2.end());
    for (QLabel* cell : cells) {
        cell->setBackgroundRole(QPalette::Base);
        cell->setAutoFillBackground(true);
    }
}

void Mon2::CmdTRST_Click() {
    // A reset that did not go shows as the peak still held.
    windows_.postRequest(platform::RequestKind::Command, FrameCommand(module_, "TRST"), {});
}

void Mon2::CmdDbgSend_Click() {
    // The typed text goes as typed, without an axis; the reply shows in the test-operation window,
    // which stays empty when it did not go.
    windows_.postRequest(platform::RequestKind::Command, Stx + TxtDbgSend->text().toLatin1() + Eot, {});
    windows_.commComm->ShowReceivedReply({});
}

// Being put into an MDI area arrives as a change of parent, the first moment the frame is known.
// Its state is read at once, since the filter reports only later changes. The unique connection
// keeps a repeated parent change from connecting the same frame twice.
bool Mon2::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            connect(frame, &QMdiSubWindow::aboutToActivate, this, &Mon2::Form_Activate, Qt::UniqueConnection);
            frameState_ = frame->windowState();
            frame->installEventFilter(this);
        }
    }
    return ToolWindow::event(event);
}

// A frame the window has since left no longer matches parentWidget(), so its changes are ignored.
bool Mon2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::WindowStateChange)
        frameState_ = parentWidget()->windowState();
    return ToolWindow::eventFilter(watched, event);
}

// In the normal state this undoes a resize by the user, too.
void Mon2::resizeEvent(QResizeEvent* event) {
    ToolWindow::resizeEvent(event);
    Form_Resize();
}

void Mon2::closeEvent(QCloseEvent* event) {
    MinimiseInsteadOfClosing(*this, *event);
}

} // namespace torvex2
