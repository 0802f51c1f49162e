#pragma once

#include "gen1/program/ToolWindowLayout.h"
#include "gen1/state/Context.h"
#include "platform/QtTexts.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <array>

namespace torvex106 {

// The main window: a multiple-document frame with the status strip below it. It reads the stored
// settings at start-up, switches the language, saves the settings when the program ends and hands
// over to the launcher.
class MDIParent : public QMainWindow {
public:
    // The size the main window opens at where the screen allows; it grows from there, as far as
    // the screen allows, to where its windows lie side by side.
    static constexpr QSize kUsualSize{1200, 800};

    explicit MDIParent(Context& context);

    // The frame caption: text 1020 on-line (offline 0) or 1021 off-line (offline 1).
    void CaptionOffLineChange(int language, int offline);
    // Start-up: settings, windows in their order, language; shows the frame, sized and placed.
    void MDIForm_Load();
    // Places a tool window in the frame, hidden until the start-up shows it. Closing it by the
    // user minimises it: the tool windows live until the program ends.
    void AddToolWindow(QWidget* window);

    void mnuFileItem_Click(int index);
    void mnuSystemItem_Click(int index);
    void mnuSystemLang_Click(int index);

    QMdiArea* mdiArea = nullptr;
    QMenu* mnuFile = nullptr;
    std::array<QAction*, 1> mnuFileItem{};
    QMenu* mnuWindow = nullptr;
    QMenu* mnuSystem = nullptr;
    std::array<QAction*, 5> mnuSystemItem{};
    QMenu* mnuSystemLangMenu = nullptr;
    std::array<QAction*, 2> mnuSystemLang{};

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SaveRegistrySettings();
    // Quit and the launcher hand-off: save once, then end the program.
    void SaveAndEnd();
    void AllFormsLanguageSelect(int language);
    void MenuLanguageSelect(int language);
    void WaveComboLanguageSelect(int language);
    void FillWindowMenu();
    // Lays the shown tool windows out in the area and sizes the frame to them.
    void PlaceToolWindows();
    void SettleLayout();
    // LayOutFrames on the grid the start-up uses, as it was last worked out for the same frames in
    // the same room: it takes a while.
    FramesLaidOut LaidOut(const QList<FrameShape>& shapes, QSize room);
    // Once the window system has framed the shown frame: sized anew and the windows laid out again
    // in the room its real frame leaves them.
    void LayOutInRealFrame();
    // Each tool window takes the size its texts need, within the area.
    void FitToolWindowsToContents();
    WindowUse UseOf(const QMdiSubWindow& frame) const;
    // Moves windows just brought forward together (one picked from the Window menu, or a joined
    // pair), within the view, to where they hide the least of the others.
    void PlaceClearOfOthers(const QList<QMdiSubWindow*>& moved);
    // Moves a frame that reaches past the area back inside it, as far as it fits.
    void KeepInArea(QMdiSubWindow& frame);
    void StartLauncher();

    Context& context_;
    // Qt's own texts (message-box buttons, file dialogs) follow the language.
    platform::QtTexts qtTexts_;
    bool started_ = false;
    bool ending_ = false;
    // Shown, and not yet laid out in its real frame.
    bool awaitingFrame_ = false;
    struct LayoutAsked {
        QList<FrameShape> shapes;
        QSize room;
        FramesLaidOut laidOut;
    };
    // The layouts last worked out, the latest first.
    QList<LayoutAsked> layoutsAsked_;
};

} // namespace torvex106
