#pragma once

#include "gen2/protocol/TestOperations.h"
#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "gen2/windows/ToolWindow.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <map>

namespace torvex2 {

// The test-operation window: one button per command the drive takes by hand, the number
// arguments of the origin, deviation and point commands, the signal lamps of the status reply,
// the monitor item of its poll with the value, and the text last sent and received.
class CommComm final : public ToolWindow {
    Q_OBJECT
public:
    CommComm(Module& module, const platform::Services& services, const platform::StringTable& texts,
             Windows& windows, QWidget* parent = nullptr);

    // The captions of the window's frames and labels and the monitor-item list in the program's
    // language; the list keeps the item it shows.
    void ApplyTexts();

    // Lights or darkens a lamp label: lit is opaque, dark is transparent.
    static void SetLampLit(QLabel& lamp, bool lit);
    static bool IsLampLit(const QLabel& lamp);

    // A reply that no window takes, shown as received with its control characters named.
    void ShowReceivedReply(const QByteArray& reply);

    // Every fixed-text button.
    void TestOp_Click(TestOpControl control, int index);
    void CmdZSET_Click();
    void CmdESET_Click();
    void CmdPNT_Click();

    // The fixed-text button of a control and index; null for one that does not exist.
    QPushButton* Button(TestOpControl control, int index) const;

    QGroupBox* Frame1 = nullptr; // command inputs on and off
    QGroupBox* Frame3 = nullptr; // monitor item
    QGroupBox* Frame5 = nullptr; // deviation counter
    QGroupBox* Frame6 = nullptr; // mechanical origin
    QGroupBox* Frame7 = nullptr; // torque select
    QGroupBox* Frame9 = nullptr; // step feed
    QLabel* Label3 = nullptr;    // forward jog
    QLabel* Label4 = nullptr;    // reverse jog
    QLabel* Label5 = nullptr;    // jog stop
    QLabel* Label9 = nullptr;    // CPU reset
    QLabel* Label10 = nullptr;   // point
    QLabel* Label11 = nullptr;   // teaching

    std::array<QPushButton*, 15> CmdON{};
    std::map<int, QPushButton*> CmdOFF;
    std::array<QPushButton*, 8> CmdSTEP{};
    std::array<QPushButton*, 5> CmdSTPON{};
    std::array<QPushButton*, 6> CmdTSLON{};
    std::array<QPushButton*, 3> CmdJOG{};
    QPushButton* CmdSTP = nullptr;
    QPushButton* CmdRESET = nullptr;
    QPushButton* CmdTDIN = nullptr;
    QPushButton* CmdZSET = nullptr;
    QPushButton* CmdESET = nullptr;
    QPushButton* CmdPNT = nullptr;
    QLineEdit* TxtZSET = nullptr;
    QLineEdit* TxtESET = nullptr;
    QLineEdit* TxtPNT = nullptr;

    QLabel* LblStr = nullptr;
    QLabel* LblRecv = nullptr;
    QComboBox* CmbMON = nullptr;
    QLabel* LblMON = nullptr;
    QLabel* LblAmari = nullptr;
    std::map<int, QLabel*> LblON;
    std::map<int, QLabel*> LblOFF;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateButtons();
    void CreateLamps();
    void BuildLayout();
    QPushButton*& ButtonSlot(TestOpControl control, int index);
    // Posts the text of LblStr, framed, as the window's request.
    void SendLblStr();
    void Post(const QByteArray& frame);
    // The link will not send one of this window's commands (the drive refused to say who it is, the
    // port went, another axis was chosen): a stop or switch-off is posted again, to go once the
    // drive answers; anything else is shown as not sent.
    void OnRequestDropped(const QByteArray& frame);
    void SendNumberCommand(const NumberCommand& command);
    QString Text(int id) const;

    Module& module_;
    const platform::Services& services_;
    const platform::StringTable& texts_;
    Windows& windows_;
    std::map<std::pair<TestOpControl, int>, QPushButton*> buttons_;
};

} // namespace torvex2
