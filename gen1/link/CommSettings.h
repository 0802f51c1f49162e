#pragma once

#include "gen1/state/Context.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace torvex106 {

// The communication settings dialog: connection, port, axis and baud rate, applied at once by
// reopening the port; the driver's reply wait (parameter 44); going off-line; and the automatic
// search for the axis and rate of a driver on the port in use. The link keeps running behind it,
// with the real-time monitor paused while it is up.
class CommSettings : public QDialog {
public:
    CommSettings(Context& context, QWidget* parent);

    void LanguageSelect(int language);
    // Shows the dialog application-modal without waiting for it: the link runs on behind it.
    void ShowModal();
    // The search found a driver: its axis and rate go into the boxes, not yet into the settings.
    void ShowFound(int axis, const QString& baud);

    void Form_Load();
    void Form_Activate();
    void OpUsbRs232c_Click(int index);
    void TxtCOMnum_LostFocus();
    void TextAxisNum_LostFocus();
    void TxtReplyWait_LostFocus();
    void CmdReplyWait_Click();
    void CmdSrch_Click();
    void Command_Click(int index);

    std::array<QRadioButton*, 2> OpUsbRs232c{}; // 0 "USB", 1 "RS232C"
    QLabel* Label4 = nullptr;
    QLineEdit* TxtCOMnum = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* TextAxisNum = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBaud = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* TxtReplyWait = nullptr;
    QPushButton* CmdReplyWait = nullptr;
    QPushButton* CmdSrch = nullptr;
    QLabel* Label5 = nullptr;              // the search's status line
    std::array<QPushButton*, 3> Command{}; // OK, Cancel, OffLine

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();
    void ShowOnlineActions();
    void ShowBaud(const QString& baud);
    // OK: false when the port did not open, which leaves the link off-line.
    bool ApplySettings();
    bool OpenChosenPort(bool rs232c);
    void PortOpenFailed(int oldPort);
    void GoOffLine();
    // Cancel and the close box: a search's rates and connection are given up.
    void CancelDialog();
    void RestoreStoredConnection();
    // Every way out: the real-time monitor resumes as it was, the dialog hides.
    void Finish();

    Context& context_;
    bool SavedRtMon = false;
    bool savedRs232cMode_ = false; // the connection when the dialog came up
    bool searchMovedPort_ = false; // a search has reopened the port at other rates
    bool placed_ = false;
};

} // namespace torvex106
