// Whatever bytes a driver or a noisy line may send, Torvex2 takes them without crashing or
// hanging: replies of every name with any fields, cut frames, noise, while its timers tick and its
// port now and then goes away and comes back.
#include "fuzz/FuzzServices.h"
#include "gen2/link/TitleBar.h"
#include "gen2/program/Program.h"

#include <QCoreApplication>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One program for the whole run: building its windows per input would leave little time for
    // the input itself. Its state carries over, as a long-running program's does.
    fuzz::FuzzServices& env = fuzz::OneEnvironment();
    torvex2::Program& program = fuzz::OneStartedProgram<torvex2::Program>();
    torvex2::TitleBar& bar = *program.windows().titleBar;
    env.source.reset(data, size);
    bar.TimerDateTime_Timer(); // opens the port when it is closed
    env.deliverRest([&](std::uint8_t action) {
        // The boxes the link raised after the event that found their cause.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (action & 1) bar.DelayTimer_Timer();
        if (action & 2) bar.TimerDateTime_Timer();
        if ((action & 0x3C) == 0x3C) bar.RTSTimer_Timer();
        // Now and then the adapter goes away; the supervisor opens the port again.
        env.vanishOn(action);
    });
    return 0;
}
