/*
 * Builds the status bar and runs it from a 100 ms tick that shows the clock, lamps and window
 * title. On-line, the tick also drives the link's supervisor and reopens a closed port; off-line,
 * it makes the link forget its state and resets the drive labels. A new axis goes from the list
 * into the port settings, then to the label, the link and the settings file. Form_Load starts the
 * tick, so the windows the tick uses must exist by then.
 */
#include "gen2/link/TitleBar.h"

#include "gen2/link/Link.h"
#include "gen2/link/PortInp.h"
#include "gen2/protocol/CommSettingsFile.h"
#include "gen2/protocol/DriveReplies.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/frm_LogoCustmize.h"
#include "platform/WidgetColors.h"

#include <QDir>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace torvex2 {

namespace {

constexpr int kTxTimeOutMs = 500;
constexpr int kStatusRunning = 15;
constexpr int kStatusAlarm = 23;
constexpr int kStatusServoOn = 31;

} // namespace

// Only stores the reference to the windows, so the link may be set up after this object, but
// before the first tick or event that calls link().
TitleBar::TitleBar(Module& module, const platform::Services& services, const platform::StringTable& texts,
                   Windows& windows, QWidget* parent)
    : QWidget(parent), Label2(new QLabel(this)), Label3(new QLabel(this)), Label4(new QLabel(this)),
      ShpGreen(new platform::Shape(this)), ShpRed(new platform::Shape(this)),
      LblSVON(new QLabel(QStringLiteral("SVON"), this)), LblMSEL(new QLabel(kNoMotorModel, this)),
      LblROMV(new QLabel(kNoRomVersion, this)), LblAxis(new QLabel(QStringLiteral("0"), this)),
      CmbAxis(new QComboBox(this)), LblDateTime(new QLabel(this)),
      lbl_LogoCustm(new QLabel(kStandardBrandingMode, this)), Line(services.serialFactory, kTxTimeOutMs),
      module_(module), services_(services), texts_(texts), windows_(windows) {
    // Items are added in index order, so a list position can serve directly as Port.AxisIndex.
    for (int i = 0; i < kAxisItemCount; ++i)
        CmbAxis->addItem(AxisItemText(i));
    CmbAxis->hide();
    // Not in the layout: UpdateTitle reads its text as the branding mode.
    lbl_LogoCustm->hide();
    LblSVON->setAutoFillBackground(true);
    LblAxis->setCursor(Qt::PointingHandCursor);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, ShpGreen, Label3, ShpRed, LblSVON, LblMSEL,
                                                      LblROMV, Label4, LblAxis, CmbAxis})
        layout->addWidget(w);
    layout->addStretch(1);
    layout->addWidget(LblDateTime);

    DelayTimer.setSingleShot(true);
    DelayTimer.setInterval(20);
    // DelayTimer_Timer sets this timer's interval for each frame it sends, from the frame's size
    // and the baud rate.
    RTSTimer.setSingleShot(true);
    TimerDateTime.setInterval(100);
    // One receive event per chunk that arrives rather than per character; the replies are still
    // collected character by character.
    Line.ReadUsbWhole(true);
    ConnectHandlers();
}

TitleBar::~TitleBar() = default;

void TitleBar::ConnectHandlers() {
    connect(&TimerDateTime, &QTimer::timeout, this, &TitleBar::TimerDateTime_Timer);
    connect(&DelayTimer, &QTimer::timeout, this, &TitleBar::DelayTimer_Timer);
    connect(&RTSTimer, &QTimer::timeout, this, &TitleBar::RTSTimer_Timer);
    connect(&Line, &platform::SerialLine::Received, this, &TitleBar::Line_Received);
    connect(&Line, &platform::SerialLine::PortLost, this, &TitleBar::Line_PortLost);
    // QLabel has no click signal and QComboBox none for losing focus, so eventFilter picks both
    // out of the raw events.
    LblAxis->installEventFilter(this);
    CmbAxis->installEventFilter(this);
}

// Returning true keeps the event from the watched widget; everything else, the list's focus loss
// included, still reaches it.
bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LblAxis && event->type() == QEvent::MouseButtonRelease) {
        LblAxis_Click();
        return true;
    }
    // The closing flag matters because CloseAxisList hides the focused list: without it, that
    // focus loss would run CloseAxisList a second time from inside the first.
    if (watched == CmbAxis && event->type() == QEvent::FocusOut) {
        // Opening the list's own drop-down is not leaving it.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !axisListClosing_)
            CmbAxis_LostFocus();
    } else if (watched == CmbAxis && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmbAxis_KeyDown(13);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Each language has its own block of ids, offset by LanguageBase; with a base of 0, id 3802 is
// looked up as 3802.
QString TitleBar::Text(int id) const {
    return texts_.Text(module_.LanguageBase + id);
}

void TitleBar::ApplyTexts() {
    Label2->setText(Text(3802));
    Label3->setText(Text(3803));
    Label4->setText(Text(3804));
    Label4->setToolTip(Text(3804));
    LblMSEL->setToolTip(Text(5043));
    LblROMV->setToolTip(Text(5045));
    LblAxis->setToolTip(Text(5046));
    CmbAxis->setToolTip(Text(5046));
}

void TitleBar::Form_Load() {
    const QString path = QDir(services_.programFolder).filePath(kCommSettingsFileName);
    // If loading fails, the label keeps the "0" it was built with.
    if (LoadCommSettings(path, module_.Port)) LblAxis->setText(AxisItemText(module_.Port.AxisIndex));
    TimerDateTime.start();
}

void TitleBar::SaveCommSettings() {
    // The namespace is spelled out because the plain name would find this member, which takes no
    // arguments.
    torvex2::SaveCommSettings(QDir(services_.programFolder).filePath(kCommSettingsFileName), module_.Port);
}

void TitleBar::TimerDateTime_Timer() {
    clock_.ShowOn(*LblDateTime);
    // Runs 0, 1, 2, 3, 4 and back to 0, so one blink cycle is five ticks, or 500 ms.
    module_.Link.BlinkPhase = module_.Link.BlinkPhase >= 4 ? 0 : module_.Link.BlinkPhase + 1;
    UpdateLamps();

    if (module_.Port.OffLine == 0) {
        link().SupervisorTick();
        UpdateTitle();
        if (Line.IsOpen()) return;
        // A device that went away is waited for, under any box, and nothing can go meanwhile; any
        // other closed port is opened again as the settings name it, once no box or dialog about
        // it is up, and what was posted meanwhile waits for it.
        if (Line.AwaitingDevice()) {
            // Repeated on each tick while the device is away.
            link().PortClosed();
            ReopenLostPort();
        } else if (!link().BoxUp() && !openErrorDue_ && !windows_.portInp->isVisible()) {
            // A failed open keeps openErrorDue_ set until its queued box and dialog have been
            // handled; without that check the next tick would try again and queue another box.
            OpenCommPort();
        }
        return;
    }
    // Off-line, this part runs on every tick, so no link state or drive identity is carried into
    // the next on-line spell.
    UpdateTitle();
    link().Forget();
    ResetDriveDisplay();
}

void TitleBar::ResetDriveDisplay() {
    LblMSEL->setText(kNoMotorModel);
    LblROMV->setText(kNoRomVersion);
    // Makes the scheduler frame an identification request before any further poll.
    module_.Drive.Identified = false;
}

void TitleBar::UpdateLamps() {
    const std::int32_t status = module_.Link.StatusWord;
    // Lit in phases 3 and 4 only: 200 ms on, 300 ms off.
    const bool alarmLit = WordBit(status, kStatusAlarm) && module_.Link.BlinkPhase >= 3;
    ShpRed->SetBorderColor(alarmLit ? QColor(255, 192, 192) : Qt::black);
    ShpRed->SetFillColor(alarmLit ? QColor(255, 0, 0) : Qt::black);
    const bool running = WordBit(status, kStatusRunning);
    ShpGreen->SetBorderColor(running ? QColor(192, 255, 192) : Qt::black);
    ShpGreen->SetFillColor(running ? QColor(0, 255, 0) : Qt::black);
    const bool servoOn = WordBit(status, kStatusServoOn);
    platform::SetColors(LblSVON, servoOn ? QColor(255, 0, 0) : QColor(Qt::black),
                        servoOn ? QColor(Qt::black) : QColor(Qt::white));
}

// Leaves the title alone when the mode is neither of the two known ones or the branding editor
// does not exist. The off-line mark is cut from the end of text 3801, 8 or 10 characters by
// language, so those counts must match the strings.
void TitleBar::UpdateTitle() {
    QString title;
    if (lbl_LogoCustm->text() == kStandardBrandingMode)
        title = module_.Port.OffLine == 0 ? texts_.Text(20000) : Text(3801);
    else if (lbl_LogoCustm->text() == kCustomisedBrandingMode && windows_.logoCustmize)
        // The software name as the branding editor holds it, typed there but not yet saved included,
        // with the off-line mark the standard title ends in.
        title =
            PlainWindowTitle(windows_.logoCustmize->txt_SoftName->text()) +
            (module_.Port.OffLine == 0 ? QString() : Text(3801).right(module_.LanguageBase == 0 ? 8 : 10));
    else
        return;
    // Runs ten times a second, so the window is touched only on a real change.
    if (windows_.frame->windowTitle() != title) windows_.frame->setWindowTitle(title);
}

void TitleBar::LblAxis_Click() {
    CmbAxis->setVisible(true);
    CmbAxis->setCurrentIndex(module_.Port.AxisIndex);
    // The list must hold the focus, since losing it is what closes the list and takes the choice.
    CmbAxis->setFocus();
    SaveCommSettings();
}

void TitleBar::CmbAxis_LostFocus() {
    CloseAxisList(true);
}

void TitleBar::CmbAxis_KeyDown(int keyCode) {
    if (keyCode == 13) CloseAxisList(false);
}

void TitleBar::CloseAxisList(bool updateDialog) {
    // With nothing selected currentIndex() is -1, which becomes axis 0.
    module_.Port.AxisIndex = std::max(0, CmbAxis->currentIndex());
    axisListClosing_ = true; // hiding the focused list takes its focus away
    CmbAxis->hide();
    axisListClosing_ = false;
    LblAxis->setText(CmbAxis->currentText());
    if (updateDialog) windows_.portInp->CmbAxisNo->setCurrentIndex(module_.Port.AxisIndex);
    // Comes after AxisIndex is stored, so the link finds the new axis in the settings; it is
    // called even if the same axis was picked.
    link().AxisChanged();
    SaveCommSettings();
}

} // namespace torvex2
