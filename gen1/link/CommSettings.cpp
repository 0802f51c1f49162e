#include "gen1/link/CommSettings.h"

#include "gen1/link/ComSearch.h"
#include "gen1/link/Exchange.h"
#include "gen1/link/LinePort.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/protocol/FieldCheck.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/Controls.h"
#include "gen1/windows/PrmTbl.h"
#include "gen1/windows/WindowCommand.h"
#include "platform/MessageBoxes.h"
#include "platform/NumberText.h"
#include "platform/WinUnits.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

namespace torvex106 {

namespace {

constexpr int kReplyWaitParameter = 44;
constexpr int kMaxPortNumber = 16;
constexpr int kMaxAxisNumber = 15;

QLineEdit* MakeBox(QWidget* parent, const char* name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    return box;
}

} // namespace

CommSettings::CommSettings(Context& context, QWidget* parent)
    : QDialog(parent), OpUsbRs232c{new QRadioButton(QStringLiteral("USB"), this),
                                   new QRadioButton(QStringLiteral("RS232C"), this)},
      Label4(new QLabel(this)), TxtCOMnum(MakeBox(this, "TxtCOMnum", 2)), Label1(new QLabel(this)),
      TextAxisNum(MakeBox(this, "TextAxisNum", 2)), Label2(new QLabel(this)), ComboBaud(new QComboBox(this)),
      Label3(new QLabel(this)), TxtReplyWait(MakeBox(this, "TxtReplyWait", 4)),
      CmdReplyWait(new QPushButton(this)), CmdSrch(new QPushButton(this)), Label5(new QLabel(this)),
      Command(MakeControls<QPushButton, 3>(this, "Command")), context_(context) {
    for (int i = 0; i < 2; ++i)
        connect(OpUsbRs232c[i], &QRadioButton::clicked, this, [this, i] { OpUsbRs232c_Click(i); });
    for (QLineEdit* box : {TxtCOMnum, TextAxisNum, TxtReplyWait})
        box->installEventFilter(this);
    connect(CmdReplyWait, &QPushButton::clicked, this, &CommSettings::CmdReplyWait_Click);
    connect(CmdSrch, &QPushButton::clicked, this, &CommSettings::CmdSrch_Click);
    for (int i = 0; i < 3; ++i)
        connect(Command[i], &QPushButton::clicked, this, [this, i] { Command_Click(i); });
    for (QPushButton* button : {CmdReplyWait, CmdSrch, Command[1], Command[2]})
        button->setAutoDefault(false);
    Command[0]->setDefault(true);
    Label5->setTextFormat(Qt::PlainText);
    LayOut();
    Form_Load();
}

void CommSettings::LayOut() {
    auto* connection = new QHBoxLayout;
    connection->addWidget(OpUsbRs232c[0]);
    connection->addWidget(OpUsbRs232c[1]);
    connection->addStretch();
    auto* fields = new QGridLayout;
    const std::array<std::pair<QLabel*, QWidget*>, 4> rows{
        {{Label4, TxtCOMnum}, {Label1, TextAxisNum}, {Label2, ComboBaud}, {Label3, TxtReplyWait}}};
    for (int r = 0; r < 4; ++r) {
        fields->addWidget(rows[r].first, r, 0);
        fields->addWidget(rows[r].second, r, 1);
    }
    fields->addWidget(CmdReplyWait, 3, 2);
    auto* search = new QHBoxLayout;
    search->addWidget(CmdSrch);
    search->addWidget(Label5, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : Command)
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(connection);
    layout->addLayout(fields);
    layout->addLayout(search);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CommSettings::LanguageSelect(int language) {
    const auto text = [&](int n) { return context_.TextIn(language, n); };
    setWindowTitle(text(1052));
    Label4->setText(text(1200));
    Label1->setText(text(1201));
    Label2->setText(text(1202));
    Label3->setText(text(1203));
    CmdReplyWait->setText(text(1204));
    for (int i = 0; i < 3; ++i) {
        Command[i]->setText(text(1205 + i));
        Command[i]->setEnabled(true);
    }
    CmdSrch->setText(text(1208));
    Label5->clear();
}

void CommSettings::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    // Placed over the main window the first time it opens, where the main window stands then; the
    // user may move it from there.
    if (!placed_ && parentWidget()) {
        move(parentWidget()->frameGeometry().topLeft() +
             QPoint(platform::TwipsToPixels(3000), platform::TwipsToPixels(3000)));
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void CommSettings::Form_Load() {
    ComboBaud->addItems(BaudRatesFor(context_.module.settings.Rs232cMode));
}

void CommSettings::Form_Activate() {
    Module& m = context_.module;
    const RegistrySettings& s = m.settings;
    savedRs232cMode_ = s.Rs232cMode;
    searchMovedPort_ = false;
    const int connection = s.Rs232cMode ? 1 : 0;
    OpUsbRs232c[connection]->setChecked(true);
    OpUsbRs232c_Click(connection);
    TxtCOMnum->setText(QString::number(s.PortNumber));
    TextAxisNum->setText(QString::number(s.AxisNumber));
    ShowBaud(s.BaudRate);
    TxtReplyWait->setText(QString::number(m.params.ParamValue[kReplyWaitParameter]));
    Command[0]->setFocus();
    ShowOnlineActions();
    LanguageSelect(s.Language);
    // The real-time monitor's poll rests while the dialog is up; every way out puts it back.
    SavedRtMon = s.RtMon;
    m.settings.RtMon = false;
}

// The search and the reply wait need the port: they follow the on-line state.
void CommSettings::ShowOnlineActions() {
    const bool online = context_.module.settings.Online;
    CmdSrch->setEnabled(online);
    CmdReplyWait->setEnabled(online);
}

void CommSettings::ShowBaud(const QString& baud) {
    ComboBaud->setCurrentIndex(std::max(0, ComboBaud->findText(baud)));
}

void CommSettings::ShowFound(int axis, const QString& baud) {
    TextAxisNum->setText(QString::number(axis));
    const int index = BaudListIndex(baud);
    ComboBaud->setCurrentIndex(index < ComboBaud->count() ? index : 0);
}

void CommSettings::OpUsbRs232c_Click(int index) {
    QString shown = ComboBaud->currentText();
    if (shown.isEmpty()) shown = context_.module.settings.BaudRate;
    const bool rs232c = index == 1;
    ComboBaud->clear();
    ComboBaud->addItems(BaudRatesFor(rs232c));
    ShowBaud(rs232c && shown.toInt() >= 57600 ? QStringLiteral("9600") : shown);
}

void CommSettings::TxtCOMnum_LostFocus() {
    TxtCOMnum->setText(CheckedNumberText(
        TxtCOMnum->text(), QString::number(context_.module.settings.PortNumber), 0, kMaxPortNumber));
}

void CommSettings::TextAxisNum_LostFocus() {
    TextAxisNum->setText(CheckedNumberText(TextAxisNum->text(),
                                           QString::number(context_.module.settings.AxisNumber),
                                           context_.module.params.ParamMin[0], kMaxAxisNumber));
}

void CommSettings::TxtReplyWait_LostFocus() {
    const ParameterTable& params = context_.module.params;
    const int stored = params.ParamValue[kReplyWaitParameter];
    TxtReplyWait->setText(CheckedNumberText(TxtReplyWait->text(), QString::number(stored),
                                            params.ParamMin[kReplyWaitParameter],
                                            params.ParamMax[kReplyWaitParameter]));
}

void CommSettings::CmdReplyWait_Click() {
    Module& m = context_.module;
    TxtReplyWait_LostFocus();
    const int wait = TextToInt16(TxtReplyWait->text()).value_or(0);
    m.params.ParamValue[kReplyWaitParameter] = wait;
    context_.forms.prmTbl->TxtPrm[kReplyWaitParameter]->setText(QString::number(wait));
    // Always to the driver's non-volatile memory, whatever the options choose for the table.
    const QString command =
        AxisDigit(m.settings.AxisNumber) + QStringLiteral("PW2C;") + platform::Hex16(std::int16_t(wait));
    PostWindowCommand(context_, command, !m.settings.RtMon);
}

void CommSettings::CmdSrch_Click() {
    if (context_.module.search.Searching) return CancelComSearch(context_);
    searchMovedPort_ = true;
    CmdSrch->setText(context_.Text(1209));
    Label5->setText(context_.Text(1806));
    for (QPushButton* button : Command)
        button->setEnabled(false);
    StartComSearch(context_, OpUsbRs232c[1]->isChecked());
}

void CommSettings::Command_Click(int index) {
    switch (index) {
    case 0:
        if (!ApplySettings()) return;
        break;
    case 1:
        return CancelDialog();
    default:
        if (std::exchange(searchMovedPort_, false)) context_.module.settings.Rs232cMode = savedRs232cMode_;
        GoOffLine();
        break;
    }
    Finish();
}

bool CommSettings::ApplySettings() {
    RegistrySettings& s = context_.module.settings;
    // Enter on OK leaves a box without its focus loss: the checks run again here.
    TxtCOMnum_LostFocus();
    TextAxisNum_LostFocus();
    TxtReplyWait_LostFocus();
    // What the dialog shows now is taken, found by a search or typed.
    searchMovedPort_ = false;
    s.Rs232cMode = OpUsbRs232c[1]->isChecked();
    const int oldPort = s.PortNumber;
    s.PortNumber = TextToInt16(TxtCOMnum->text()).value_or(oldPort);
    const int oldAxis = s.AxisNumber;
    s.AxisNumber = TextToInt16(TextAxisNum->text()).value_or(oldAxis);
    // What was asked and what waits to be sent name the axis they were asked of: none of it goes
    // to another one, and a running transfer ends, told.
    if (s.AxisNumber != oldAxis) GiveUpWhatWasAsked(context_);
    s.BaudRate = ComboBaud->currentText();
    if (!OpenChosenPort(s.Rs232cMode)) {
        PortOpenFailed(oldPort);
        return false;
    }
    context_.module.link.PortOpened = true;
    context_.forms.systemBar->LabelAxisNum->setText(QString::number(s.AxisNumber));
    // The console is the one way to send to all axes: it comes back also for axis 15.
    SetControlsEnabled(context_, true);
    if (s.AxisNumber == kAllAxes) DisableDriveActions(context_);
    context_.calls.captionOffLineChange(s.Language, 0);
    s.Online = true;
    ShowOnlineActions();
    return true;
}

bool CommSettings::OpenChosenPort(bool rs232c) {
    RegistrySettings& s = context_.module.settings;
    SystemBar& bar = *context_.forms.systemBar;
    if (OpenPortAt(bar, rs232c, s.PortNumber, s.BaudRate)) return true;
    // A number the "RS232C" control refuses outright is tried once more as port 1.
    if (!rs232c || !IsRefusedSerialPortNumber(s.PortNumber)) return false;
    s.PortNumber = 1;
    return OpenPortAt(bar, rs232c, s.PortNumber, s.BaudRate);
}

// The dialog stays up with the old port number, and the program is off-line until an OK opens a
// port: never "on-line" with no port open.
void CommSettings::PortOpenFailed(int oldPort) {
    RegistrySettings& s = context_.module.settings;
    SystemBar& bar = *context_.forms.systemBar;
    // The port that failed, named before the old number comes back.
    const QString failure = PortFailureText(context_, bar);
    s.PortNumber = oldPort;
    TxtCOMnum->setText(QString::number(oldPort));
    bar.Line.Configure({s.Rs232cMode, oldPort, bar.Line.Port().baud});
    context_.module.link.PortOpened = false;
    GoOffLine();
    platform::MsgBox(context_.services, failure, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                     context_.Text(1703));
}

void CommSettings::GoOffLine() {
    RegistrySettings& s = context_.module.settings;
    // Nothing waiting goes off-line, nor later, when the user may long have moved on.
    GiveUpWhatWasAsked(context_);
    DisableAllControls(context_);
    context_.calls.captionOffLineChange(s.Language, 1);
    ClosePorts(*context_.forms.systemBar);
    s.Online = false;
    ShowOnlineActions();
}

void CommSettings::CancelDialog() {
    if (context_.module.search.Searching) CancelComSearch(context_);
    if (searchMovedPort_) RestoreStoredConnection();
    if (!context_.module.link.PortOpened) GoOffLine();
    Finish();
}

// Nothing the search found is kept: the port goes back to the stored connection and rate.
void CommSettings::RestoreStoredConnection() {
    Module& m = context_.module;
    searchMovedPort_ = false;
    m.settings.Rs232cMode = savedRs232cMode_;
    if (!m.link.PortOpened) return;
    if (OpenPortAt(*context_.forms.systemBar, m.settings.Rs232cMode, m.settings.PortNumber,
                   m.settings.BaudRate))
        return;
    m.link.PortOpened = false;
    platform::MsgBox(context_.services, PortFailureText(context_, *context_.forms.systemBar),
                     platform::MsgButtons::Ok, platform::MsgIcon::Critical, context_.Text(1703));
}

void CommSettings::Finish() {
    context_.module.settings.RtMon = SavedRtMon;
    hide();
}

void CommSettings::showEvent(QShowEvent* event) {
    // Only a show that opens the dialog activates it; the window system's own (a minimised program
    // restored) must not take back what the dialog shows or the monitor's saved state.
    if (!event->spontaneous()) Form_Activate();
    QDialog::showEvent(event);
}

// The close box acts as Cancel, so the monitor resumes and a running search stops.
void CommSettings::closeEvent(QCloseEvent* event) {
    if (isVisible()) CancelDialog();
    event->accept();
}

void CommSettings::reject() {
    if (isVisible()) CancelDialog();
}

bool CommSettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == TxtCOMnum) TxtCOMnum_LostFocus();
        if (watched == TextAxisNum) TextAxisNum_LostFocus();
        if (watched == TxtReplyWait) TxtReplyWait_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace torvex106
