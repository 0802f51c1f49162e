#pragma once

#include "gen2/program/PrintOuts.h"
#include "gen2/protocol/ServiceCode.h"
#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <array>

namespace torvex2 {

// The main window: the multiple-document parent of every tool window, the menus and the status
// bar. It starts the program and ends it.
class MDItbl final : public QMainWindow {
    Q_OBJECT
public:
    MDItbl(Module& module, const platform::Services& services, const platform::StringTable& texts,
           Windows& windows);

    // Start-up: status bar, tool windows, shared start values. The port opens on the status bar's
    // first supervisor tick.
    void MDIForm_Load();
    void MDIForm_QueryUnload();
    void mnuFile1_Click(int index);
    void mnuSystem1_Click(int index);
    void PrintPrm_Click();
    void PrintTbl_Click();
    void PrintAlm_Click();
    void PrintWave_Click();

    // Service mode is the check mark of System > PassWord.
    bool ServiceMode() const { return mnuSystem1[1]->isChecked(); }
    // The code the password dialog accepts: the build's, unless replaced here.
    void UseServiceCode(ServiceCodeHash code) { serviceCode_ = std::move(code); }

    QMdiArea* mdiArea = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuPrint = nullptr;
    QAction* PrintPrm = nullptr;
    QAction* PrintTbl = nullptr;
    QAction* PrintAlm = nullptr;
    QAction* PrintWave = nullptr;
    std::array<QAction*, 1> mnuFile1{};
    QMenu* mnuWindow = nullptr;
    QMenu* mnuSystem = nullptr;
    std::array<QAction*, 5> mnuSystem1{};

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every window's texts from the string table: 0 Japanese, 1 English, anything else keeps the
    // language in force.
    void LoadLanguageTexts(const int& language);
    void MainWindowTexts();
    // The branding of CstLogo.dat, when the file is there.
    void CstLogoRead();
    void ShowPassWord();
    void AskToLeaveServiceMode();
    void BuildMenus();
    void ConnectHandlers();
    void AddToolWindow(QWidget* window);
    void FillWindowMenu();
    QMdiSubWindow* FrameOf(const QWidget* window) const;
    void FillPointStartValues();
    void HandOverToLauncher();
    void EndProgram();
    QString Text(int id) const;

    Module& module_;
    const platform::Services& services_;
    const platform::StringTable& texts_;
    Windows& windows_;
    PrintOuts printOuts_;
    ServiceCodeHash serviceCode_ = BuildServiceCode();
};

} // namespace torvex2
