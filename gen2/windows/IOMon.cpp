/*
 * Builds the window from two halves: the shared numerical monitor on the left and a grid of input
 * and output terminals on the right. The labels are created with start texts and kept in public
 * members, through which state and function names can be set. Captions come from the string table
 * by way of Text, at construction and whenever ApplyTexts is called again. The reset button posts
 * a framed command, and closing only minimises.
 */
#include "gen2/windows/IOMon.h"

#include "gen2/state/Requests.h"
#include "gen2/windows/MinimiseOnClose.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace torvex2 {

namespace {

constexpr std::array kOutputNames{"OUT0", "OUT1", "OUT2", "BK", "LED"};

} // namespace

// Members are initialised in the order of their declaration: LblDt is a reference into Monitor, so
// Monitor has to stay declared before it.
IOMon::IOMon(Module& module, const platform::StringTable& texts, Windows& windows, QWidget* parent)
    : ToolWindow(QStringLiteral("1"), parent), Monitor(BuildNumericalMonitorFrame(this)),
      Frame1(Monitor.Frame1), LblDt(Monitor.LblDt), CmdTRST(Monitor.CmdTRST), Frame2(new QGroupBox(this)),
      Label9(new QLabel(Frame2)), Label10(new QLabel(Frame2)), module_(module), windows_(windows),
      texts_(texts) {
    auto* io = new QGridLayout(Frame2);
    io->setVerticalSpacing(2);
    io->addWidget(Label9, 0, 0, 1, 3);
    io->addWidget(Label10, 0, 3, 1, 3);
    const QString widestState = QStringLiteral(": CLOSE");
    // Terminal k takes grid row k + 1, below the headings. For k = 3 that is row 4, with IN3 and
    // LblIO[3] on the left, BK and LblIO[15] on the right.
    for (int k = 0; k < kIoTerminals; ++k) {
        const auto i = std::size_t(k);
        LblIN[i] = new QLabel(IoStateText(false), Frame2);
        LblOUT[i] = new QLabel(IoStateText(false), Frame2);
        LblIO[k] = new QLabel(Frame2);
        LblIO[k + 12] = new QLabel(Frame2);
        for (QLabel* label : {LblIN[i], LblOUT[i], LblIO[k], LblIO[k + 12]})
            label->setTextFormat(Qt::PlainText);
        for (QLabel* state : {LblIN[i], LblOUT[i]})
            state->setMinimumWidth(state->fontMetrics().horizontalAdvance(widestState));
        io->addWidget(new QLabel(QStringLiteral("IN%1").arg(k), Frame2), k + 1, 0);
        io->addWidget(LblIN[i], k + 1, 1);
        io->addWidget(LblIO[k], k + 1, 2);
        io->addWidget(new QLabel(QString::fromLatin1(kOutputNames[i]), Frame2), k + 1, 3);
        io->addWidget(LblOUT[i], k + 1, 4);
        io->addWidget(LblIO[k + 12], k + 1, 5);
    }
    io->setRowStretch(kIoTerminals + 1, 1);
    // The function names arrive with the drive's identification; make room for the widest now.
    for (auto& [index, name] : LblIO)
        name->setMinimumWidth(name->fontMetrics().horizontalAdvance(QStringLiteral("(NOFNC)")));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    connect(CmdTRST, &QPushButton::clicked, this, &IOMon::CmdTRST_Click);
    ApplyTexts();
}

// Each language has its own block of ids, and LanguageBase is the offset of the current one.
QString IOMon::Text(int id) const {
    return texts_.Text(module_.LanguageBase + id);
}

void IOMon::ApplyTexts() {
    setWindowTitle(Text(3201));
    ApplyNumericalMonitorTexts(Monitor, texts_, module_.LanguageBase);
    Frame2->setTitle(Text(3202));
    Label9->setText(Text(3203));
    Label10->setText(Text(3204));
}

void IOMon::CmdTRST_Click() {
    // A reset that did not go shows as the peak still held.
    windows_.postRequest(platform::RequestKind::Command, FrameCommand(module_, "TRST"), {});
}

void IOMon::closeEvent(QCloseEvent* event) {
    MinimiseInsteadOfClosing(*this, *event);
}

} // namespace torvex2
