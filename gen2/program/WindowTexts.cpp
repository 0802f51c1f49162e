// The texts of every window from the string table, applied once at start-up.
#include "gen2/link/PortInp.h"
#include "gen2/link/TitleBar.h"
#include "gen2/program/MDItbl.h"
#include "gen2/windows/Alarm.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/HMon.h"
#include "gen2/windows/IOMon.h"
#include "gen2/windows/Mon2.h"
#include "gen2/windows/Prm_Writ.h"
#include "gen2/windows/Tbl_Writ.h"
#include "gen2/windows/Version.h"

namespace torvex2 {

void MDItbl::LoadLanguageTexts(const int& language) {
    if (language == 0) module_.LanguageBase = 0;
    if (language == 1) module_.LanguageBase = 10000;
    // Window by window, in this order; each window's routine sets its captions, lists and tool tips.
    MainWindowTexts();
    windows_.ioMon->ApplyTexts();
    windows_.prmWrit->ApplyTexts();
    windows_.commComm->ApplyTexts();
    windows_.alarm->ApplyTexts();
    windows_.mon2->ApplyTexts();
    windows_.hmon->ApplyLanguageTexts();
    windows_.tblWrit->ApplyTexts();
    windows_.portInp->ApplyTexts();
    windows_.version->ApplyTexts(module_.LanguageBase);
    windows_.titleBar->ApplyTexts();
}

void MDItbl::MainWindowTexts() {
    setWindowTitle(texts_.Text(20000));
    mnuFile->setTitle(Text(3906));
    mnuFile1[0]->setText(Text(3907));
    mnuPrint->setTitle(Text(3908));
    mnuSystem->setTitle(Text(3909));
    mnuSystem1[0]->setText(Text(3910));
    mnuSystem1[2]->setText(Text(3911));
    mnuWindow->setTitle(Text(3912));
    PrintAlm->setText(Text(3913));
    PrintPrm->setText(Text(3914));
    PrintTbl->setText(Text(3915));
    PrintWave->setText(Text(3916));
    mnuSystem1[3]->setText(Text(3917));
    // The branding editor belongs to service mode.
    mnuSystem1[4]->setVisible(false);
}

} // namespace torvex2
