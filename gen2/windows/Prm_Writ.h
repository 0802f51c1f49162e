#pragma once

#include "gen2/protocol/Framing.h"
#include "gen2/protocol/PrmDefinitions.h"
#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "gen2/windows/PrmFileCommands.h"
#include "gen2/windows/ToolWindow.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QByteArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace torvex2 {

// The parameter editor: one field per parameter on eleven tab pages. The fields' texts are the
// parameter values; the link fills them from the driver and writes them from here.
class Prm_Writ final : public ToolWindow {
    Q_OBJECT
public:
    Prm_Writ(Module& module, const platform::Services& services, const platform::StringTable& texts,
             Windows& windows, QWidget* parent = nullptr);

    // Ten parameters a page; the last three pages hold the service parameters.
    static constexpr int kPageCount = 11;

    std::array<QLineEdit*, kParamCount> TxtPrm{};
    std::array<QLabel*, kParamCount> LblMaxMin{};
    std::array<QLabel*, kUserParamCount> LblUnit{};
    QTabWidget* SSTabPrm = nullptr;
    QLabel* PictureSetu = nullptr;
    std::array<QPushButton*, 2> CmdRW{};
    std::array<QPushButton*, 2> CmdFile{};

    // Starts a parameter write that waited for the drive to be identified; false when the user
    // declined a caution and the write is not to start.
    bool PrmWriteStart();

    // Shows or hides the service parameters 80 to 109 (service mode switches them).
    void ShowServiceParams(bool on);
    // Captions and name labels from the string table (the main window's language routine).
    void ApplyTexts();

    PrmTexts FieldTexts() const;
    void SetFieldTexts(const PrmTexts& texts);
    std::vector<ParamFieldText> ParamFields() const;

    // The link's side of a parameter transfer: a block read from the driver, and the editor's
    // idle state again once the link has ended a read or write, in whatever way.
    void ShowReadBlock(int block, const std::vector<QString>& texts);
    void EndParamTransfer();
    // A read ended before its last block: the fields hold two reads side by side. Write and Save
    // wait for a whole read or a loaded file, and the caption says so meanwhile.
    void ReadCutShort();
    // Whether the fields hold a whole read or a loaded file, as far as Save and the caption go.
    void ShowReadWhole(bool whole);

    // Event handlers, named after control and event.
    void Form_Load();
    void CmdRW_Click(int index);
    void TxtPrm_GotFocus(int index);
    void TxtPrm_Click(int index);
    void TxtPrm_KeyDown(int index, int keyCode);
    void TxtPrm_KeyUp(int index);
    void TxtPrm_LostFocus(int index);
    void CmdFile_Click(int index);
    void CmdFile_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ConnectHandlers();
    bool ServiceMode() const;
    QString Text(int id) const;
    static QString PageCaption(int page);
    void ApplyInputPresetOf(int row);
    void ApplyGainPresetOf(int row);
    bool AxisCautionAccepted();
    platform::MsgAnswer TransferBox(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                                    const QString& title);
    bool CheckRomSupport();
    void BeginParamTransfer(int kind);
    void HoldPointTransfers(bool hold);
    void StartParamWrite();

    Module& module_;
    const platform::Services& services_;
    const platform::StringTable& texts_;
    Windows& windows_;
    PrmFileCommands files_;
    // The page of each ten parameters, also while it is out of the tab bar.
    std::array<QWidget*, kPageCount> sheets_{};

    bool ClickSelectsAll = false;
    std::int16_t FocusInputPreset = 0;
    std::int16_t FocusGainPreset = 0;
    // The parameter 0 value and axis the user last agreed to write despite their difference.
    std::optional<std::pair<std::int64_t, int>> confirmedAxisChange_;
};

} // namespace torvex2
