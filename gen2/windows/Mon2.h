#pragma once

#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "gen2/windows/NumericalMonitorFrame.h"
#include "gen2/windows/ToolWindow.h"
#include "platform/StringTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <array>
#include <map>

namespace torvex2 {

// The internal-data window: the operation-state rows of the status reply and, in service mode,
// the memory view of two addresses, the phase and thermistor readings and a free-text debug send.
// While it is current the link polls the memory and monitor values.
class Mon2 final : public ToolWindow {
    Q_OBJECT
public:
    Mon2(Module& module, const platform::StringTable& texts, Windows& windows, QWidget* parent = nullptr);

    // The captions of the window's own controls in the program's language.
    void ApplyTexts();

    // Shows the service controls (memory view, readings, debug send) or hides them, and gives the
    // window the size of the mode unless it is minimised or maximised.
    void SetServiceMode(bool on);
    bool ServiceControlsShown() const { return !Label9->isHidden(); }

    // In the normal state the window has the size of its mode, or more when its contents need it.
    void Form_Resize();
    void Form_Activate();
    void CmdTRST_Click();
    // The typed text framed as it stands, with no axis address.
    void CmdDbgSend_Click();

    // The window size of each mode, frame included, in twips.
    static constexpr QSize kServiceSizeTwips{6960, 4605};
    static constexpr QSize kNormalSizeTwips{6060, 3075};

    QGroupBox* FrmDosaJ = nullptr;
    std::map<int, QLabel*> LblDosa; // names: 0-8, 10-14, 16, 17
    std::array<QLabel*, 16> LblSS{};
    QLabel* Label7 = nullptr; // "FFFF" before the first address
    QLabel* Label8 = nullptr; // "FFFF" before the second address
    std::array<QLineEdit*, 2> TxtAdr{};
    std::array<QLabel*, 4> LblDmp1{};
    std::array<QLabel*, 4> LblDmp2{};
    QLabel* Label9 = nullptr;     // U phase
    QLabel* Label10 = nullptr;    // V phase
    QLabel* Label11 = nullptr;    // thermistor
    std::map<int, QLabel*> LblDt; // 6-8 readings; 0-5 and 9 of the numerical monitor copy
    QLineEdit* TxtDbgSend = nullptr;
    QPushButton* CmdDbgSend = nullptr;
    NumericalMonitorFrame Monitor; // at the right edge, mostly outside the window

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildStateFrame();
    QWidget* FrameWidget();
    QString Text(int id) const;

    Module& module_;
    const platform::StringTable& texts_;
    Windows& windows_;
    // The frame's state as its last state change left it. The area resizes a maximised frame while
    // it briefly reports the normal state, which is no change of state.
    Qt::WindowStates frameState_;
};

} // namespace torvex2
