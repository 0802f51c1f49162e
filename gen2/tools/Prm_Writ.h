#pragma once

#include "gen2/tools/PrmDefinitions.h"
#include "gen2/tools/PrmFileCommands.h"
#include "gen2/tools/PrmPresets.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <cstdint>

namespace torvex2 {

// The parameter editor: one field per parameter on eleven tab pages. The fields' texts are the
// parameter values; the link fills and reads them directly.
class Prm_Writ : public QWidget {
    Q_OBJECT
public:
    Prm_Writ(const platform::Services& services, const platform::StringTable& strings, PrmPresets& presets,
             QWidget* parent = nullptr);

    std::array<QLineEdit*, kParamCount> TxtPrm{};
    std::array<QLabel*, kParamCount> LblMaxMin{};
    std::array<QLabel*, kUserParamCount> LblUnit{};
    QTabWidget* SSTabPrm = nullptr;
    QLabel* PictureSetu = nullptr;
    std::array<QPushButton*, 2> CmdRW{};
    std::array<QPushButton*, 2> CmdFile{};

    // The window's texts in the given language (the main window applies them at start-up).
    void ApplyTexts(int languageBase);
    // Shows or hides the service parameters 80 to 109 and lets the keys reach them.
    void ShowServiceParams(bool on);

    PrmTexts FieldTexts() const;
    void SetFieldTexts(const PrmTexts& texts);

    // Event handlers, named after control and event.
    void Form_Load();
    void TxtPrm_GotFocus(int index);
    void TxtPrm_Click(int index);
    void TxtPrm_KeyDown(int index, int keyCode);
    void TxtPrm_KeyUp(int index);
    void TxtPrm_LostFocus(int index);
    void CmdFile_Click(int index);
    void CmdFile_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift);

signals:
    // A file was taken in: the parameters may now be written to the driver.
    void ParametersLoaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    void applyInputPresetOf(int row);
    void applyGainPresetOf(int row);

    const platform::Services& services_;
    const platform::StringTable& strings_;
    PrmPresets& presets_;
    PrmFileCommands files_;
    int languageBase_ = 0;
    bool serviceParamsShown_ = false;

    bool ClickSelectsAll = false;
    std::int16_t FocusInputPreset = 0;
    std::int16_t FocusGainPreset = 0;
};

} // namespace torvex2
