#include "gen1/link/SystemBar.h"

#include "gen1/link/LinePort.h"
#include "gen1/link/SendCommand.h"
#include "gen1/state/StoredSettings.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"
#include "platform/WinUnits.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <utility>

namespace torvex106 {

namespace {
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

SystemBar::SystemBar(Context& context)
    : LblSVON(MakeLabel(this, "LblSVON", QStringLiteral("SVON"))), ShpStatus{new platform::Shape(this),
                                                                             new platform::Shape(this)},
      Label1(MakeLabel(this, "Label1")), Label2(MakeLabel(this, "Label2")), Label3(MakeLabel(this, "Label3")),
      LabelAxisNum(MakeLabel(this, "LabelAxisNum")), LblCom(MakeLabel(this, "LblCom")),
      LblDateTime(MakeLabel(this, "LblDateTime")),
      HKComm(context.services.serialFactory(), platform::PortKind::Serial),
      MSComm(context.services.serialFactory(), platform::PortKind::UsbAdapter), context_(context) {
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

    Timer2.setInterval(1);
    connect(&Timer1, &QTimer::timeout, this, &SystemBar::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &SystemBar::Timer2_Timer);
    connect(&HKComm, &platform::DUZave6::OnComm, this, &SystemBar::HKComm_OnComm);
    connect(&MSComm, &platform::MSComm::OnComm, this, &SystemBar::MSComm_OnComm);
    LblCom->installEventFilter(this);
}

void SystemBar::LanguageSelect(int language) {
    Label1->setText(context_.TextIn(language, 1600));
    Label2->setText(context_.TextIn(language, 1601));
    Label3->setText(context_.TextIn(language, 1602));
    LblCom->setText(context_.TextIn(language, 1603));
}

void SystemBar::Form_Load() {
    RegistrySettings& s = context_.module.settings;
    DriveLinkState& link = context_.module.link;
    Timer1.stop();
    Timer1.setInterval(ReadRetryTime(*context_.services.settings));
    Timer1.start();

    HKComm.PortNumber = s.PortNumber;
    HKComm.BaudRate = s.BaudRate.toInt();
    HKComm.HandShaking = 2;
    HKComm.DataLen = 8;
    HKComm.ParityBit = 2;
    HKComm.StopBitLen = 0;
    HKComm.ReceiveReqSize = 1;
    HKComm.CommError = 0;
    HKComm.TxTimeOut = 50;
    HKComm.setRTSEnable(1);

    MSComm.setCommPort(s.PortNumber);
    MSComm.setSettings(s.BaudRate + QStringLiteral(", E, 8, 1"));
    MSComm.InputLen = 1;
    MSComm.RThreshold = 1;

    if (s.Online) {
        if (s.Rs232cMode) {
            if (!HKComm.PortOpen()) {
                s.PortNumber = 1;
                link.PortOpened = false;
                return;
            }
            link.PortOpened = true;
            HKComm.setRTSEnable(1);
        } else {
            if (MSComm.setPortOpen(true) != 0) {
                loadPortFailure_ = PortFailureText(context_, *this, false);
                s.PortNumber = 1;
                link.PortOpened = false;
                return;
            }
            link.PortOpened = true;
        }
        if (s.AxisNumber != 15) SendCommand(context_, AxisDigit(s.AxisNumber) + QStringLiteral("ma"));
    } else {
        DisableAllControls(context_);
        context_.calls.captionOffLineChange(s.Language, 1);
    }
    // With the real-time monitor on, the first reply enables the controls.
    if (s.RtMon) DisableAllControls(context_);
}

void SystemBar::ReportLoadPortFailure() {
    if (loadPortFailure_.isEmpty()) return;
    Timer1.stop();
    platform::MsgBox(context_.services, std::exchange(loadPortFailure_, QString()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Critical, context_.Text(1703));
    Timer1.start();
}

void SystemBar::LblCom_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    if (IsServiceGesture(button, shift)) context_.forms.comConsole->ToggleEchoReadCommands();
}

bool SystemBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LblCom && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        LblCom_MouseUp(mouse->button(), mouse->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace torvex106
