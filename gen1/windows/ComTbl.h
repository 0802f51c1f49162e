#pragma once

#include "gen1/protocol/ComTableRules.h"
#include "gen1/windows/TableWindow.h"

#include <QHash>
#include <QLabel>
#include <array>

namespace torvex106 {

// The command table: velocities, acceleration times and torques as 28 cells in three columns
// (cell 20 hidden), the transfers with the driver, the command table file, and the docking of the
// point table at its left edge.
class ComTbl : public TableWindow {
public:
    explicit ComTbl(Context& context);
    void LanguageSelect(int language);

    // Writes the cell's stored value into its box in decimal.
    void ShowCell(int cell);

    // The cell's check when it loses the focus.
    void TextCom_LostFocus(int cell);
    // Enter, Down and Up step through the cells, across the gap of the hidden cell.
    void TextCom_KeyDown(int cell, int keyCode);
    // Keeps the docked point table at this window's left edge.
    void Timer1_Timer() override;

    std::array<QLineEdit*, kComCellCount> TextCom{};
    std::array<QLabel*, 10> Label1{}; // "No.0" to "No.9"
    QLabel* Label2 = nullptr;                 // the row-number heading
    QLabel* Label3 = nullptr;                 // velocity
    QLabel* Label4 = nullptr;                 // acceleration time
    QLabel* Label5 = nullptr;                 // torque

protected:
    bool Joined() const override { return context_.module.points.PtblJoined; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WriteFile() override;
    void ReadFile() override;
    void WriteServo() override;
    void ReadServo() override;

    Context& context_;
    QHash<QObject*, int> cells_;
};

} // namespace torvex106
