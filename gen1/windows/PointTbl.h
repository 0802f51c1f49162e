#pragma once

#include "gen1/protocol/PointRowRules.h"
#include "gen1/windows/TableWindow.h"

#include <QHash>
#include <QLabel>
#include <QTabWidget>
#include <array>
#include <utility>

namespace torvex106 {

// The point table: 64 points of seven fields on eight pages, the transfers with the driver and the
// point table file, and the docking of the command table at its right edge.
class PointTbl : public TableWindow {
public:
    explicit PointTbl(Context& context);
    void LanguageSelect(int language);

    // Writes the seven fields of point `p` into its boxes in decimal.
    void ShowPoint(int p);
    // The back colour of the point's label and seven boxes.
    void SetRowColor(int p, const QColor& color);

    void CmdJoin_Click();
    // The column check of a box when it loses the focus.
    void Text_LostFocus(PointColumn column, int row);
    // Enter, Down and Up move to the same column in the next or previous row, wrapping.
    void Text_KeyDown(PointColumn column, int row, int keyCode);
    // Keeps the docked command table at this window's right edge.
    void Timer1_Timer() override;
    // Any resize, minimising and restoring included, ends the docking.
    void Form_Resize();

    using PointBoxes = std::array<QLineEdit*, kPointCount>;
    QTabWidget* SSTabPntTbl = nullptr;
    std::array<QLabel*, kPointCount> LabelTitle{}; // eight headings on each page
    std::array<QLabel*, kPointCount> LabelPointNo{};
    PointBoxes TextPosTor, TextAbsInc, TextPosition, TextVelocity, TextAccConst, TextWaitTime, TextNextStart;
    QPushButton* CmdJoin = nullptr;

    // The seven fields of one point row, in column order.
    std::array<QLineEdit*, kPointColumnCount> Row(int point) const;
    QLineEdit* Box(PointColumn column, int point) const { return Row(point)[std::size_t(column)]; }

protected:
    bool Joined() const override { return context_.module.points.PtblJoined; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void FrameStateChanged() override { Form_Resize(); }

private:
    PointBoxes& Column(PointColumn column);
    void MarkPointRowEdited(int row);
    void MarkPointRowLoaded(int row);
    void ShowJoinText(int language);
    // Docks the command table at this window's right edge, restored if it was not.
    void DockComTable();
    // The docking timers of both tables follow the join.
    void FollowDockingOfBoth();
    void WriteFile() override;
    void ReadFile() override;
    void WriteServo() override;
    void ReadServo() override;

    Context& context_;
    QHash<QObject*, std::pair<PointColumn, int>> boxPlaces_;
};

} // namespace torvex106
