#pragma once

#include "gen2/protocol/MonitorReplyTexts.h"
#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "gen2/windows/NumericalMonitorFrame.h"
#include "gen2/windows/ToolWindow.h"
#include "platform/StringTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <map>

namespace torvex2 {

// The I/O monitor: the numerical monitor with its torque-peak reset, and the five inputs and
// outputs with the functions the drive gives them. While it is current the link polls these.
class IOMon final : public ToolWindow {
    Q_OBJECT
public:
    IOMon(Module& module, const platform::StringTable& texts, Windows& windows, QWidget* parent = nullptr);

    // The captions and tool tip of the window's own controls in the program's language.
    void ApplyTexts();

    void CmdTRST_Click();

    NumericalMonitorFrame Monitor;
    QGroupBox* Frame1 = nullptr;   // numerical monitor
    std::map<int, QLabel*>& LblDt; // 0-5 and 9
    QPushButton* CmdTRST = nullptr;
    QGroupBox* Frame2 = nullptr; // inputs and outputs
    QLabel* Label9 = nullptr;    // "inputs" heading
    QLabel* Label10 = nullptr;   // "outputs" heading
    std::array<QLabel*, kIoTerminals> LblIN{};
    std::array<QLabel*, kIoTerminals> LblOUT{};
    std::map<int, QLabel*> LblIO; // function names: inputs 0-4, outputs 12-16

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString Text(int id) const;

    Module& module_;
    Windows& windows_;
    const platform::StringTable& texts_;
};

} // namespace torvex2
