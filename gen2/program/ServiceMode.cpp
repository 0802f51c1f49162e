#include "gen2/program/ServiceMode.h"

#include "gen2/program/MDItbl.h"
#include "gen2/windows/Mon2.h"
#include "gen2/windows/Prm_Writ.h"

namespace torvex2 {

void SetServiceMode(Windows& windows, bool on) {
    MDItbl& mdi = *windows.mdi;
    mdi.mnuSystem1[1]->setChecked(on);
    windows.prmWrit->ShowServiceParams(on);
    // The internal-data window shows or hides its memory view and readings and, in its normal
    // state, takes the size of the mode.
    windows.mon2->SetServiceMode(on);
    // The print-outs are offered in service mode only.
    mdi.mnuPrint->menuAction()->setVisible(on);
    mdi.PrintAlm->setVisible(on);
    mdi.PrintWave->setVisible(on);
    mdi.mnuSystem1[4]->setVisible(on);
}

} // namespace torvex2
