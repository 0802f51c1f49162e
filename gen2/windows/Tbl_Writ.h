#pragma once

#include "gen2/protocol/PointTable.h"
#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "gen2/windows/ToolWindow.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>
#include <array>

namespace torvex2 {

class PntRW;

// The point-table editor: one page of 32 points as a grid of 17 columns of text boxes, eight page
// buttons, and the buttons that move the table between the buffer, the drive and files.
class Tbl_Writ final : public ToolWindow {
    Q_OBJECT
public:
    Tbl_Writ(Module& module, const platform::Services& services, const platform::StringTable& texts,
             Windows& windows, QWidget* parent = nullptr);

    // True exactly when every page holds data from the drive or a file.
    bool CmdRwEnable() const;

    // Fills the grid from the points of the current page.
    void ShowPointPage();
    // Stores the grid's texts into the points of `page`.
    void StorePagePoints(int page);
    // Captions and tool tips from the string table.
    void ApplyTexts();
    // The text of a column's heading label.
    QString HeadingText(PointColumn column) const;

    // The transfer progress window, created on first use; the link hides it when a transfer ends.
    PntRW& ProgressWindow();
    void HideProgressWindow();
    // A read ended before `firstPointNotRead`: the page it stopped in holds two reads side by
    // side. Write all, writing that page and Save wait for a whole read of it or a loaded file,
    // and the caption says so meanwhile.
    void ReadCutShort(int firstPointNotRead);
    // A read of points `first` to `last` ended with its last answer.
    void ReadWhole(int first, int last);

    void Form_Load();
    void Form_Resize();
    void PntSelButton_Click(int Index);
    void CmdRW_Click(int Index);
    void CmdFlash_Click();
    void CmdClear_Click();
    void ClearDisplayedPoints();
    void CmdFile_Click(int Index);
    void CmdFile_MouseUp(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void ConvertOldPointFile(const QStringList& pointFileLines);

    // The five events every grid box shares; Index is the row.
    void Txt_GotFocus(PointColumn column, int Index);
    void Txt_MouseUp(PointColumn column, int Index);
    void Txt_KeyUp(PointColumn column, int Index);
    void Txt_KeyDown(PointColumn column, int Index, int KeyCode);
    void Txt_LostFocus(PointColumn column, int Index);
    void SelectAllOnFocus(QLineEdit* box);
    void ReselectOnMouseUp(QLineEdit* box);
    void ScrollIntoView(int top, int left, int height, int width);
    void HScroll1_Change();
    void VScroll1_Change();

    // The grid box of a column in a row ("TxtSpd(5)").
    QLineEdit* Txt(PointColumn column, int row) const { return grid_[std::size_t(column)][std::size_t(row)]; }
    PointPageTexts GridTexts() const;
    bool ClickSelectsAll() const { return clickSelectsAll_; }

    std::array<QRadioButton*, kPointPageCount> PntSelButton{};
    QPushButton* CmdClear = nullptr;
    std::array<QPushButton*, 4> CmdRW{};
    QPushButton* CmdFlash = nullptr;
    std::array<QPushButton*, 2> CmdFile{};
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, kPointsPerPage> LblPno{};
    std::array<QLabel*, 26> LblMaxMin{}; // the design's heading numbers; the unused ones stay empty
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QWidget* Picture1 = nullptr; // the boxes
    QWidget* Picture3 = nullptr; // the headings
    QWidget* Picture4 = nullptr; // the row labels
    QWidget* Picture5 = nullptr; // viewport of the row labels
    QWidget* Picture6 = nullptr; // viewport of the boxes
    QWidget* Picture7 = nullptr; // viewport of the headings

    // All 32 rows of a page: the size the window opens with where the main window has room.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* frameWindow();
    void keepNormalState();
    void buildControls();
    void placeTopRow();
    void buildGrid();
    void connectHandlers();
    void setGridTexts(const PointPageTexts& texts);
    void setWriteButtonsEnabled();
    // Save and the caption follow whether a page holds a read cut short.
    void showReadState();
    QString text(int id) const;
    platform::FileDialogRequest dialogRequest(const QString& filter, const QString& fileName) const;
    void loadPointFile(const QString& path);

    Module& module_;
    Windows& windows_;
    PointBuffer& buffer_;
    const platform::Services& services_;
    const platform::StringTable& texts_;
    QPointer<PntRW> progress_;
    QPointer<QWidget> watchedHost_; // the main window's frame around the editor
    std::array<std::array<QLineEdit*, kPointsPerPage>, kPointColumnCount> grid_{};
    QHash<const QObject*, std::pair<PointColumn, int>> boxPlaces_; // column and row of each box
    bool clickSelectsAll_ = false;
    std::array<bool, kPointPageCount> readInPart_{}; // a read was cut short in the page
    QString dialogInitialDir_;
    QString dialogFileName_; // the name last chosen in any of the window's file dialogs
};

} // namespace torvex2
