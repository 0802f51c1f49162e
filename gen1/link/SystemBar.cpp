/*
 * Builds the status strip and brings the serial link up at load. The constructor lays out labels
 * and lamps and connects both timers and the line's signals to their handlers; Form_Load then
 * starts the retry timer, opens the port and posts the first monitor poll. A port that fails to
 * open leaves its message in loadPortFailure_, which ReportLoadPortFailure shows later, so it has
 * to be called after Form_Load. Settings and link state live in the shared Context, where the
 * link's other handlers read them.
 */
#include "gen1/link/SystemBar.h"

#include "gen1/link/LinePort.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/state/StoredSettings.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"
#include "platform/WinUnits.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <utility>

namespace torvex106 {

namespace {
constexpr int kTxTimeOutMs = 50;

// The parent deletes the label, so the class's raw pointers own nothing.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

// Members initialise in header order, so Line is built before context_ and has to take the factory
// from the parameter.
SystemBar::SystemBar(Context& context)
    : LblSVON(MakeLabel(this, "LblSVON", QStringLiteral("SVON"))), ShpStatus{new platform::Shape(this),
                                                                             new platform::Shape(this)},
      Label1(MakeLabel(this, "Label1")), Label2(MakeLabel(this, "Label2")), Label3(MakeLabel(this, "Label3")),
      LabelAxisNum(MakeLabel(this, "LabelAxisNum")), LblCom(MakeLabel(this, "LblCom")),
      LblDateTime(MakeLabel(this, "LblDateTime")), Line(context.services.serialFactory, kTxTimeOutMs),
      context_(context) {
    SetColors(LblSVON, platform::WinColor(0), platform::WinColor(0xFFFFFF));
    SetColors(LblCom, platform::WinColor(0), platform::WinColor(0xFFFFFF));
    for (QLabel* label : {LblSVON, LblCom, LabelAxisNum}) {
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(48);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{LblSVON, ShpStatus[0], Label1, ShpStatus[1], Label2,
                                                      Label3, LabelAxisNum, LblCom})
        layout->addWidget(w);
    layout->addStretch();
    layout->addWidget(LblDateTime);

    // Only a starting value: SendByteData sets the frame's transmit time plus 10 ms before it
    // starts this timer.
    Timer2.setInterval(1);
    // The replies are collected character by character whatever the reads bring (the frames are the
    // same); one read per chunk spares a receive event for every character.
    Line.ReadUsbWhole(true);
    connect(&Timer1, &QTimer::timeout, this, &SystemBar::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &SystemBar::Timer2_Timer);
    connect(&Line, &platform::SerialLine::Received, this, &SystemBar::Line_Received);
    connect(&Line, &platform::SerialLine::ReadError, this, &SystemBar::Line_ReadError);
    connect(&Line, &platform::SerialLine::PortLost, this, &SystemBar::Line_PortLost);
    LblCom->installEventFilter(this);
}

// The constructor leaves these four labels without text, so they stay blank until this has run.
void SystemBar::LanguageSelect(int language) {
    Label1->setText(context_.TextIn(language, 1600));
    Label2->setText(context_.TextIn(language, 1601));
    Label3->setText(context_.TextIn(language, 1602));
    LblCom->setText(context_.TextIn(language, 1603));
}

void SystemBar::Form_Load() {
    RegistrySettings& s = context_.module.settings;
    DriveLinkState& link = context_.module.link;
    // Started before the port is tried, so the clock and lamp also tick off-line or after a failed
    // open.
    Timer1.stop();
    Timer1.setInterval(ReadRetryTime(*context_.services.settings));
    Timer1.start();

    const platform::LinePort port{s.Rs232cMode, s.PortNumber, s.BaudRate.toInt()};
    Line.Configure(port);
    if (s.Online) {
        if (Line.Open(port) != platform::OpenResult::Opened) {
            // The "RS232C" failure is left to the communication settings the main window opens.
            if (!s.Rs232cMode) loadPortFailure_ = PortFailureText(context_, *this);
            s.PortNumber = 1;
            link.PortOpened = false;
            // Nothing reaches a drive until a port opens: the box and the settings stand over a
            // program whose commands are off.
            DisableAllControls(context_);
            return;
        }
        link.PortOpened = true;
        // A command to all axes gets no reply, so a poll is posted only for a single axis.
        if (s.AxisNumber != kAllAxes) PostMonitorPoll(context_);
    } else {
        DisableAllControls(context_);
        context_.calls.captionOffLineChange(s.Language, 1);
    }
    // With the real-time monitor on, the first reply enables the controls.
    if (s.RtMon) DisableAllControls(context_);
}

void SystemBar::ReportLoadPortFailure() {
    if (loadPortFailure_.isEmpty()) return;
    // The exchange empties the stored text before the box opens, so a second call returns at once
    // and the failure is reported only once.
    RetryHold.Box(context_.services, std::exchange(loadPortFailure_, QString()), platform::MsgButtons::Ok,
                  platform::MsgIcon::Critical, context_.Text(1703));
}

void SystemBar::LblCom_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    if (IsServiceGesture(button, shift)) context_.forms.comConsole->ToggleEchoReadCommands();
}

// QLabel has no signal for a mouse release, so the strip watches the label's events. The base
// result is passed on, and the label still handles the release itself.
bool SystemBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LblCom && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        LblCom_MouseUp(mouse->button(), mouse->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace torvex106
