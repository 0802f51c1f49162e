// Whatever bytes a driver or a noisy line may send, Torvex106 takes them without crashing or
// hanging: replies of every code with any fields, cut frames, noise, while its timers tick.
#include "fuzz/FuzzServices.h"
#include "gen1/link/SystemBar.h"
#include "gen1/shell/Program.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One program for the whole run, as in the Torvex2 target.
    static fuzz::FuzzServices& env = *[] {
        fuzz::EnsureApplication();
        return new fuzz::FuzzServices;
    }();
    static torvex106::Program& program = *[] {
        auto* p = new torvex106::Program(env.services());
        p->Start();
        return p;
    }();
    torvex106::SystemBar& bar = *program.forms().systemBar;
    env.source.reset(data, size);
    env.deliverRest([&](std::uint8_t action) {
        if (action & 1) bar.Timer1_Timer();
        if ((action & 6) == 6) bar.Timer2_Timer();
    });
    return 0;
}
