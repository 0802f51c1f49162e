#pragma once

#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace torvex2 {

// The communication settings dialog: port, baud rate, axis, connection, off-line switch and, in
// service mode with "RS232C", the RTS switch time. OK and Cancel both write cp.dat and close
// the ports, so that the status bar opens the port again with what is now set.
class PortInp final : public QDialog {
    Q_OBJECT
public:
    PortInp(Module& module, const platform::StringTable& texts, Windows& windows, QWidget* parent = nullptr);

    // Shows the dialog application-modal without a nested event loop.
    void ShowModal();
    // The same after the port did not open: Cancel, or the close box, leaves the program off-line
    // for this run only (cp.dat keeps on-line), so that no new attempt brings the error back.
    void ShowAfterFailedOpen();

    // Caption and labels from the string table (the main window's language routine).
    void ApplyTexts();
    void Form_Load();
    void Form_Activate();
    void CmdOKCancel_Click(int index);
    void OptUSB232C_Click(int index);
    void TxtPortNo_LostFocus();
    void TxtRTSTimer_LostFocus();

    QLabel* Label1 = nullptr;
    QLineEdit* TxtPortNo = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* CmbBaud = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* CmbAxisNo = nullptr;
    std::array<QRadioButton*, 2> OptUSB232C{};
    QCheckBox* ChkOffLine = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* TxtRTSTimer = nullptr;
    std::array<QPushButton*, 2> CmdOKCancel{};

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectHandlers();
    void PortSettingShow();
    void PortSettingRead();
    void BaudListSet(bool rs232c);
    void RtsTimerShow(bool rs232c);
    void Place(QWidget* widget, int leftTwips, int topTwips, int widthTwips, int heightTwips);

    Module& module_;
    const platform::StringTable& texts_;
    Windows& windows_;
    bool afterFailedOpen_ = false;
};

} // namespace torvex2
