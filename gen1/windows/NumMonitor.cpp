#include "gen1/windows/NumMonitor.h"

#include "gen1/protocol/CommandRules.h"
#include "gen1/windows/Controls.h"
#include "gen1/windows/WindowCommand.h"
#include "platform/WinUnits.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace torvex106 {

namespace {
// The unit of each monitor value; fixed texts of the window, not translated.
const std::array<const char*, 13> kUnits{"[Pls]", "[Pls]", "[Pls]", "[Pls]", "[rpm]", "[rpm]", "[%]",
                                         "",      "",      "",      "[%]",   "[Pls]", "[%]"};
// The widest text a value field shows: a 32-bit value in hundredths.
const QString kLongestValue = QStringLiteral("-21474836.48");
} // namespace

NumMonitor::NumMonitor(Context& context)
    : Frame1(new QGroupBox(this)), Frame2(new QGroupBox(this)),
      Label1(MakeControls<QLabel, 16>(Frame1, "Label1")),
      LabelStatus(MakeControls<QLabel, 16>(Frame1, "LabelStatus")),
      Label2(MakeControls<QLabel, 13>(Frame2, "Label2")),
      LabelNumMon(MakeControls<QLabel, 13>(Frame2, "LabelNumMon")), Label4(new QLabel(this)),
      LabelRtMon(MakeControls<QLabel, 2>(this, "LabelRtMon")), CmdTrqPeakReset(new QPushButton(this)),
      context_(context) {
    // The values change on nearly every poll. A form that paints its own background (the window
    // colour its tool window shows anyway) keeps each changed value from repainting the tool
    // window's frame and title beneath it.
    setAutoFillBackground(true);
    auto* statusGrid = new QGridLayout(Frame1);
    for (int i = 0; i < 16; ++i) {
        LabelStatus[i]->setText(QStringLiteral(": OFF"));
        statusGrid->addWidget(Label1[i], i % 8, (i / 8) * 2);
        statusGrid->addWidget(LabelStatus[i], i % 8, (i / 8) * 2 + 1);
    }
    auto* valueGrid = new QGridLayout(Frame2);
    for (int i = 0; i < 13; ++i) {
        LabelNumMon[i]->setText(QStringLiteral("0"));
        LabelNumMon[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room for the longest value a field can show, fixed: the values change on nearly every
        // poll, and a label that may change size makes the whole window lay itself out again.
        const QSize longest = LabelNumMon[i]->fontMetrics().size(Qt::TextSingleLine, kLongestValue);
        LabelNumMon[i]->setFixedSize(qMax(90, longest.width() + 2 * LabelNumMon[i]->margin()),
                                     LabelNumMon[i]->sizeHint().height());
        valueGrid->addWidget(Label2[i], i, 0);
        valueGrid->addWidget(LabelNumMon[i], i, 1);
        valueGrid->addWidget(new QLabel(QString::fromLatin1(kUnits[i]), Frame2), i, 2);
    }
    LabelRtMon[0]->setText(QStringLiteral("ON"));
    LabelRtMon[1]->setText(QStringLiteral("OFF"));
    ShowRtMon(false);
    for (QLabel* label : LabelRtMon) {
        label->setMargin(2);
        label->installEventFilter(this);
    }
    Frame2->installEventFilter(this);
    // No driver version is known yet, and only version 1.10 resets the torque peak.
    CmdTrqPeakReset->setEnabled(false);
    connect(CmdTrqPeakReset, &QPushButton::clicked, this, [this] { CmdTrqPeakReset_Click(); });
    auto* rtRow = new QHBoxLayout;
    rtRow->addWidget(Label4);
    rtRow->addWidget(LabelRtMon[0]);
    rtRow->addWidget(LabelRtMon[1]);
    rtRow->addStretch();
    rtRow->addWidget(CmdTrqPeakReset);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(rtRow);
}

void NumMonitor::LanguageSelect(int language) {
    const auto text = [&](int n) { return context_.TextIn(language, n); };
    setWindowTitle(text(1056));
    Frame1->setTitle(text(1400));
    Frame2->setTitle(text(1401));
    for (int i = 0; i < 16; ++i)
        Label1[i]->setText(text(1402 + i));
    for (int i = 0; i < 12; ++i)
        Label2[i]->setText(text(1418 + i));
    Label2[12]->setText(text(1432));
    Label4->setText(text(1430));
    CmdTrqPeakReset->setText(text(1431));
}

void NumMonitor::ShowRtMon(bool on) {
    SetBackColor(LabelRtMon[0], platform::WinColor(on ? 0x8080FF : 0xC0C0C0));
    SetBackColor(LabelRtMon[1], platform::WinColor(on ? 0xC0C0C0 : 0x8080FF));
}

void NumMonitor::LabelRtMon_Click(int index) {
    Module& m = context_.module;
    m.settings.RtMon = index == 0;
    ShowRtMon(m.settings.RtMon);
    // Only a drive that is on the line and addressed alone can answer the poll. It goes once no
    // answer is awaited: a command waiting for its own keeps its resends.
    if (index == 0 && m.settings.Online && m.settings.AxisNumber != kAllAxes)
        context_.calls.post(platform::RequestKind::Poll, AxisCommand(context_, QStringLiteral("ma")), true,
                            {});
}

void NumMonitor::Frame2_DblClick() {
    context_.module.settings.RtMon = true;
}

void NumMonitor::CmdTrqPeakReset_Click() {
    // Never sent from here: it goes with the link's next turn.
    PostWindowCommand(context_, AxisCommand(context_, QStringLiteral("QP")), false);
}

bool NumMonitor::eventFilter(QObject* watched, QEvent* event) {
    if (IsMouseEventOnDisabled(watched, *event)) return QWidget::eventFilter(watched, event);
    for (int i = 0; i < 2; ++i)
        if (watched == LabelRtMon[i] && event->type() == QEvent::MouseButtonRelease) LabelRtMon_Click(i);
    if (watched == Frame2 && event->type() == QEvent::MouseButtonDblClick) Frame2_DblClick();
    return QWidget::eventFilter(watched, event);
}

} // namespace torvex106
