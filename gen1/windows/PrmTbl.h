#pragma once

#include "gen1/protocol/ParameterFile.h"
#include "gen1/windows/TableCommands.h"

#include <QLabel>
#include <QTabWidget>
#include <optional>

namespace torvex106 {

// The parameter table: the user parameters 0 to 59 on six pages of ten, checked as each field is
// left, with the file and drive transfers of the whole table under them.
class PrmTbl : public TableCommandWindow {
public:
    explicit PrmTbl(Context& context);
    void LanguageSelect(int language);

    // Takes the values of the parameter file that "Read File" holds into the table. Without
    // `compare` every value read is marked for writing; with it (the driver's values have just
    // arrived) only those that differ. False when the file ended before its last value: the
    // values before it are taken and marked, and the table does not count as loaded.
    bool PrmFileRead(bool compare);
    // A comparison that its read no longer leads to is given up, and the file's values with it.
    void DropComparison();

    // The link's and the other windows' side: field n (a user or system parameter) shows the
    // parameter's value; a user parameter's field shows it is as the driver holds it; every
    // field shows the driver's values.
    void ShowParamValue(int n);
    void ShowClean(int n);
    void ShowDriverValues();

    // Event handlers, named after control and event.
    void Form_Load();
    void Command_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void TxtPrm_KeyDown(int index, int keyCode);
    void TxtPrm_LostFocus(int index);

    QTabWidget* SSTabPrm = nullptr;
    std::array<QLabel*, kUserParameterCount> Label1{}; // names
    std::array<QLabel*, kUserParameterCount> Label2{}; // units
    std::array<QLineEdit*, kUserParameterCount> TxtPrm{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MarkChanged(int n);
    void ApplyTuningPreset();
    void CommandModeCaution();
    void AxisNumberCaution();
    void BaudRateCaution();

    // The buttons.
    void WriteFile() override;
    void ReadFile() override;
    void WriteServo() override;
    void ReadServo() override;
    platform::FileDialogRequest FileRequest(int button) const;
    void FileBox(int textId, int titleId);

    Context& context_;
    // The parameter file that "Read File" took in, until its values are in the table.
    std::optional<ParameterFileContents> file_;
};

} // namespace torvex106
