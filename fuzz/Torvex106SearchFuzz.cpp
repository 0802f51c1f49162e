// Whatever a line brings while Torvex106 searches for a driver's axis and rate (answers at any
// candidate, noise, cut frames, the user cancelling or closing the dialog between ticks), the
// search ends cleanly and the program takes it without crashing or hanging.
#include "fuzz/FuzzServices.h"
#include "gen1/link/CommSettings.h"
#include "gen1/link/SystemBar.h"
#include "gen1/program/MDIParent.h"
#include "gen1/program/Program.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzServices& env = fuzz::OneEnvironment();
    torvex106::Program& program = fuzz::OneStartedProgram<torvex106::Program>();
    const torvex106::Forms& forms = program.forms();
    torvex106::CommSettings& dialog = *forms.commSettings;
    env.source.reset(data, size);
    // Each input searches on the connection its first byte chooses.
    if (!dialog.isVisible()) forms.mdiParent->mnuSystemItem[0]->trigger();
    dialog.OpUsbRs232c[env.source.next() & 1]->click();
    if (!program.module().search.Searching) dialog.CmdSrch->click();
    env.deliverRest([&](std::uint8_t action) {
        if (action & 1) forms.systemBar->Timer1_Timer();
        if ((action & 6) == 6) forms.systemBar->Timer2_Timer();
        if (action == 0xF0) dialog.CmdSrch->click();
        if (action >= 0xF8 && action <= 0xFA) dialog.Command[action - 0xF8]->click();
        if (action == 0xFF) dialog.close();
    });
    return 0;
}
