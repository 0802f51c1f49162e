/*
 * Lets the user choose port, speed, connection, axis and off-line, and makes the link start over
 * with the choice. Each showing goes through showEvent to Form_Activate, which fills the controls
 * from module_.Port; edits stay in the controls until OK reads them back. OK, Cancel, Enter in a
 * field, Escape and, after a failed open, the close box all end in CmdOKCancel_Click, which stops
 * the link's work, saves the settings, closes the port and hides the dialog. afterFailedOpen_ is
 * carried from the showing to that click and makes Cancel go off-line.
 */
#include "gen2/link/PortInp.h"

#include "gen2/link/Link.h"
#include "gen2/link/TitleBar.h"
#include "gen2/protocol/CommSettingsFile.h"
#include "gen2/protocol/InputHelpers.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/WindowHelpers.h"
#include "platform/NumberText.h"
#include "platform/WinUnits.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <cmath>

namespace torvex2 {

namespace {

// A typed number field on leaving it: rounded, limited to its range, written back.
void ApplyFieldRule(QLineEdit& field, const QString& range) {
    // Rounding goes half to even and comes before the limits: with "1/16", 2.5 becomes 2 and 20
    // becomes 16. The 'f' format with no decimals writes a plain whole number back.
    const double typed = platform::RoundHalfEven(platform::ParseLeadingNumber(field.text()));
    field.setText(QString::number(ClampToRange(typed, range), 'f', 0));
}

const QString kPortRange = QStringLiteral("1/16");
const QString kRtsRange = QStringLiteral("0/999");

} // namespace

// The dialog is the parent of every control and deletes them with itself. The off-line box, the
// two buttons and the height are not set here, because they depend on the RTS row and RtsTimerShow
// places them.
PortInp::PortInp(Module& module, const platform::StringTable& texts, Windows& windows, QWidget* parent)
    : QDialog(parent), Label1(new QLabel(this)), TxtPortNo(new QLineEdit(this)), Label2(new QLabel(this)),
      CmbBaud(new QComboBox(this)), Label3(new QLabel(this)),
      CmbAxisNo(new QComboBox(this)), OptUSB232C{new QRadioButton(QStringLiteral("USB"), this),
                                                 new QRadioButton(QStringLiteral("RS232C"), this)},
      ChkOffLine(new QCheckBox(this)), Label4(new QLabel(this)),
      TxtRTSTimer(new QLineEdit(this)), CmdOKCancel{new QPushButton(QStringLiteral("OK"), this),
                                                    new QPushButton(QStringLiteral("Cancel"), this)},
      module_(module), texts_(texts), windows_(windows) {
    for (int i = 0; i < kAxisItemCount; ++i)
        CmbAxisNo->addItem(AxisItemText(i));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. With that off,
    // Enter in a field is left to eventFilter.
    for (QPushButton* button : CmdOKCancel)
        button->setAutoDefault(false);

    Place(Label1, 240, 240, 1800, 300);
    Place(TxtPortNo, 2160, 200, 1800, 360);
    Place(Label2, 240, 720, 1800, 300);
    Place(CmbBaud, 2160, 680, 1800, 360);
    Place(Label3, 240, 1200, 1800, 300);
    Place(CmbAxisNo, 2160, 1160, 1800, 360);
    Place(OptUSB232C[0], 240, 1680, 1500, 300);
    Place(OptUSB232C[1], 2160, 1680, 1500, 300);
    Place(Label4, 240, 2680, 1800, 300);
    Place(TxtRTSTimer, 2160, 2640, 1800, 360);
    setFixedWidth(platform::TwipsToPixels(4335));
    ConnectHandlers();
}

// Looks the texts up under the current LanguageBase, so it has to run again after a language
// change. The radio buttons and OK/Cancel keep the fixed texts from the constructor.
void PortInp::ApplyTexts() {
    const auto text = [this](int id) { return texts_.Text(module_.LanguageBase + id); };
    setWindowTitle(text(3601));
    Label1->setText(text(3602));
    Label2->setText(text(3603));
    Label3->setText(text(3804));
    Label4->setText(text(3605));
    ChkOffLine->setText(text(3604));
}

// Positions are given in twips, 1440 to the inch, and turned into pixels only here.
void PortInp::Place(QWidget* widget, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    using platform::TwipsToPixels;
    widget->setGeometry(TwipsToPixels(leftTwips), TwipsToPixels(topTwips), TwipsToPixels(widthTwips),
                        TwipsToPixels(heightTwips));
}

void PortInp::ConnectHandlers() {
    // Index 0 is OK and "USB", 1 is Cancel and "RS232C". The clicked signal does not fire for
    // setChecked, so Form_Activate has to set up the speed list and the RTS row itself.
    for (int i = 0; i < 2; ++i) {
        connect(CmdOKCancel[i], &QPushButton::clicked, this, [this, i] { CmdOKCancel_Click(i); });
        connect(OptUSB232C[i], &QRadioButton::clicked, this, [this, i] { OptUSB232C_Click(i); });
    }
    for (QWidget* field : std::initializer_list<QWidget*>{TxtPortNo, TxtRTSTimer, CmbBaud, CmbAxisNo,
                                                          OptUSB232C[0], OptUSB232C[1], ChkOffLine})
        field->installEventFilter(this);
}

bool PortInp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in a watched field counts as OK. Returning true consumes the key, so neither
            // the field nor the dialog acts on it again.
            CmdOKCancel_Click(0);
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && (watched == TxtPortNo || watched == TxtRTSTimer)) {
        SelectAllText(*static_cast<QLineEdit*>(watched));
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        // Only a visible dialog corrects its fields on leaving them; focus lost because the dialog
        // was hidden changes nothing.
        if (watched == TxtPortNo) TxtPortNo_LostFocus();
        if (watched == TxtRTSTimer) TxtRTSTimer_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void PortInp::keyPressEvent(QKeyEvent* event) {
    // Escape is Cancel, with all Cancel does for the link; the dialog's own reject would only hide it.
    if (event->key() == Qt::Key_Escape) return CmdOKCancel_Click(1);
    QDialog::keyPressEvent(event);
}

void PortInp::ShowModal() {
    afterFailedOpen_ = false;
    // Modality has to be set before show(), since Qt does not apply a change to a window already
    // visible. show() returns at once, so the result arrives through the click handler and not to
    // the caller.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void PortInp::ShowAfterFailedOpen() {
    ShowModal();
    // Set after ShowModal, which clears the flag for an ordinary showing.
    afterFailedOpen_ = true;
}

void PortInp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Filling the controls at each showing throws away edits left behind when the close box only
    // hid the dialog.
    Form_Activate();
}

void PortInp::closeEvent(QCloseEvent* event) {
    // The close box only hides the dialog: nothing is read, saved or closed. After a failed open it
    // is Cancel, which stops the attempts; a hidden dialog would let the next tick fail again.
    event->ignore();
    if (afterFailedOpen_) return CmdOKCancel_Click(1);
    hide();
}

void PortInp::Form_Load() {
    CmbAxisNo->setCurrentIndex(module_.Port.AxisIndex);
}

// The order matters: PortSettingShow checks the radio buttons and fills the fields, the speed list
// is then rebuilt for the stored connection, and only then can the stored speed be selected.
void PortInp::Form_Activate() {
    PortSettingShow();
    TxtPortNo->setFocus();
    SelectAllText(*TxtPortNo);
    // The list may still hold the other connection's entries from the last visit, so it is rebuilt
    // before the stored speed is selected.
    BaudListSet(module_.Port.Rs232cMode);
    const int stored = module_.Port.BaudIndex;
    // A stored index that the list does not have falls back to the first entry: 4 is 115200 with
    // "USB", but with the three "RS232C" speeds it selects 9600.
    CmbBaud->setCurrentIndex(stored >= 0 && stored < CmbBaud->count() ? stored : 0);
    RtsTimerShow(module_.Port.Rs232cMode);
}

void PortInp::PortSettingShow() {
    const PortSettings& port = module_.Port;
    TxtPortNo->setText(QString::number(port.PortNumber));
    TxtRTSTimer->setText(QString::number(port.RtsTime));
    ChkOffLine->setChecked(port.OffLine == 1);
    // Checking one radio button unchecks the other, as siblings under one parent exclude each
    // other.
    OptUSB232C[port.Rs232cMode ? 1 : 0]->setChecked(true);
    CmbAxisNo->setCurrentIndex(port.AxisIndex);
}

void PortInp::BaudListSet(bool rs232c) {
    // Read before clear(), which resets the selection. The first three speeds are the same in both
    // lists, so an index up to 2 keeps its meaning when the connection changes.
    int index = CmbBaud->currentIndex();
    CmbBaud->clear();
    CmbBaud->addItems({QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")});
    if (!rs232c) CmbBaud->addItems({QStringLiteral("57600"), QStringLiteral("115200")});
    // "RS232C" stops at 38400: 57600, index 3, falls back to 9600, while 38400, index 2, stays
    // selected.
    if (rs232c && index > 2) index = 0;
    CmbBaud->setCurrentIndex(index);
}

// The RTS row shows only with "RS232C" in service mode. Its 600 twips push everything below it
// down: the off-line box goes from 2640 to 3240 and the height from 4095 to 4695.
void PortInp::RtsTimerShow(bool rs232c) {
    const bool shown = rs232c && windows_.serviceMode();
    Label4->setVisible(shown);
    TxtRTSTimer->setVisible(shown);
    const int shift = shown ? 600 : 0;
    Place(ChkOffLine, 240, 2640 + shift, 2400, 300);
    Place(CmdOKCancel[0], 600, 3120 + shift, 1200, 360);
    Place(CmdOKCancel[1], 2400, 3120 + shift, 1200, 360);
    setFixedHeight(platform::TwipsToPixels(4095 + shift));
}

// Adjusts the controls only; module_.Port keeps the old connection until OK.
void PortInp::OptUSB232C_Click(int index) {
    BaudListSet(index == 1);
    RtsTimerShow(index == 1);
}

void PortInp::TxtPortNo_LostFocus() {
    ApplyFieldRule(*TxtPortNo, kPortRange);
}

void PortInp::TxtRTSTimer_LostFocus() {
    ApplyFieldRule(*TxtRTSTimer, kRtsRange);
}

// Expects both field rules to have run, so that the port number is already whole and within 1 to
// 16 when it is cast to int. A list without a selection gives -1, which is stored as the first
// entry, 0.
void PortInp::PortSettingRead() {
    PortSettings& port = module_.Port;
    port.PortNumber = int(std::trunc(platform::ParseLeadingNumber(TxtPortNo->text())));
    port.OffLine = ChkOffLine->isChecked() ? 1 : 0;
    port.BaudIndex = std::max(0, CmbBaud->currentIndex());
    port.Rs232cMode = OptUSB232C[1]->isChecked();
    port.AxisIndex = std::max(0, CmbAxisNo->currentIndex());
    port.RtsTime = platform::SaturateToInt32(platform::ParseLeadingNumber(TxtRTSTimer->text()));
}

void PortInp::CmdOKCancel_Click(int index) {
    TitleBar& titleBar = *windows_.titleBar;
    PortSettings& port = module_.Port;
    // The port closes and opens again: whatever transfer ran is over, without a failure box, as the
    // user chose it, and what waited was meant for the port as it was.
    windows_.link->PortReopening();
    if (index == 0) {
        // Enter confirms without the field losing focus, so the rules are applied here before
        // anything is read.
        TxtPortNo_LostFocus();
        TxtRTSTimer_LostFocus();
        PortSettingRead();
        titleBar.CmbAxis->setCurrentIndex(port.AxisIndex);
        titleBar.LblAxis->setText(AxisItemText(port.AxisIndex));
        // Read back from the title bar's list, so that the settings hold the index that list
        // really took.
        port.AxisIndex = titleBar.CmbAxis->currentIndex();
        // Going on-line ends an off-line that was only for this run; a tick left as it was keeps it.
        if (port.OffLine == 0) port.OffLineThisRun = false;
        // Posted after PortReopening, which clears out what waited, and after the new settings are
        // in place, since the command is built from the module.
        windows_.link->Post(platform::RequestKind::Identification, BuildConditionCommand(module_));
    } else {
        // Cancel puts the settings back first; the off-line flags follow, so the restore cannot
        // undo them.
        RestorePortSettings(port);
        if (afterFailedOpen_) {
            port.OffLine = 1;
            port.OffLineThisRun = true;
        }
    }
    afterFailedOpen_ = false;
    titleBar.SaveCommSettings();
    // Closing an open "USB" port drops a transmission that was waiting.
    if (titleBar.Line.IsOpen() && !titleBar.Line.Port().rs232c) titleBar.DelayTimer.stop();
    // The connection test above asks the open line and not module_.Port, which OK may already have
    // switched to the other connection, so it has to come before the close.
    titleBar.Line.Close();
    port.HkPortOpen = false;
    if (port.OffLine == 1) SavePortSettings(port);
    hide();
}

} // namespace torvex2
