#pragma once

#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "platform/ClockText.h"
#include "platform/SerialLine.h"
#include "platform/Services.h"
#include "platform/Shape.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace torvex2 {

// The branding mode, as the status bar's hidden label lbl_LogoCustm holds it.
inline const QString kStandardBrandingMode = QStringLiteral("ロゴ標準");
inline const QString kCustomisedBrandingMode = QStringLiteral("ロゴカスタマイズ");

// A name from the branding file as a window title: the title's "[*]" placeholder is written so
// that it shows as typed.
inline QString PlainWindowTitle(QString name) {
    return name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

class Link;

// The status bar: it hosts both serial controls and the three timers of the link, opens the port,
// sends the framed request, collects replies for the link, and shows the drive's state, the axis
// and the clock. What the link waits for and decides is the link's (windows.link).
class TitleBar final : public QWidget {
    Q_OBJECT
public:
    // The line's serial controls are created through services.serialFactory.
    TitleBar(Module& module, const platform::Services& services, const platform::StringTable& texts,
             Windows& windows, QWidget* parent = nullptr);
    ~TitleBar() override;

    void Form_Load();
    // Labels and tool tips from the string table (the main window's language routine).
    void ApplyTexts();

    // Timers.
    void TimerDateTime_Timer();
    void DelayTimer_Timer();
    void RTSTimer_Timer();

    // Serial controls.
    void Line_Received();
    void Line_PortLost();
    void OpenCommPort();

    // Axis selector.
    void LblAxis_Click();
    void CmbAxis_LostFocus();
    void CmbAxis_KeyDown(int keyCode);

    // Writes cp.dat from the port settings; a failure keeps the settings in force for the run.
    void SaveCommSettings();
    // No drive is known: the motor and ROM labels show so and the drive must be identified again.
    void ResetDriveDisplay();

    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    platform::Shape* ShpGreen = nullptr;
    platform::Shape* ShpRed = nullptr;
    QLabel* LblSVON = nullptr;
    QLabel* LblMSEL = nullptr;
    QLabel* LblROMV = nullptr;
    QLabel* LblAxis = nullptr;
    QComboBox* CmbAxis = nullptr;
    QLabel* LblDateTime = nullptr;
    QLabel* lbl_LogoCustm = nullptr;

    QTimer DelayTimer;
    QTimer RTSTimer;
    QTimer TimerDateTime;

    platform::SerialLine Line;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectHandlers();
    void UpdateLamps();
    void UpdateTitle();
    Link& link() { return *windows_.link; }
    void ShowOpenError(platform::OpenResult result);
    // The port is open: the drive is asked who it is before anything else.
    void PortOpened();
    // A lost port's device is waited for while the settings still name the port, and the port
    // opened again when it is back.
    void ReopenLostPort();
    void CloseAxisList(bool updateDialog);
    QString Text(int id) const;

    Module& module_;
    const platform::Services& services_;
    const platform::StringTable& texts_;
    Windows& windows_;
    platform::ClockText clock_;
    bool axisListClosing_ = false;
    // The box and settings dialog of a port that did not open are on their way.
    bool openErrorDue_ = false;
};

} // namespace torvex2
