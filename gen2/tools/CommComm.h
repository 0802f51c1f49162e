#pragma once

#include "gen2/shell/Module.h"
#include "gen2/tools/ToolWindow.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <map>

namespace torvex2 {

// The test-operation window: the monitor item of its poll, the received-reply label, the step
// buttons that follow the ROM version and the signal lamps of the status reply.
class CommComm final : public ToolWindow {
    Q_OBJECT
public:
    CommComm(const Module& module, const platform::StringTable& texts, QWidget* parent = nullptr);

    // The window's texts from the string table (called by the main window's language routine).
    void ApplyTexts();

    // Lights or darkens a lamp label: lit is opaque, dark is transparent.
    static void SetLampLit(QLabel& lamp, bool lit);
    static bool IsLampLit(const QLabel& lamp);

    QComboBox* CmbMON;
    QLabel* LblRecv;
    std::array<QPushButton*, 5> CmdSTPON;
    std::array<QPushButton*, 8> CmdSTEP;
    std::map<int, QLabel*> LblON;
    std::map<int, QLabel*> LblOFF;
};

} // namespace torvex2
