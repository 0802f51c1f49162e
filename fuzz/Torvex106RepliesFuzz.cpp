// Whatever bytes a driver or a noisy line may send, Torvex106 takes them without crashing or
// hanging: replies of every code with any fields, cut frames, noise, while its timers tick and its
// port now and then goes away and comes back.
#include "fuzz/FuzzServices.h"
#include "gen1/link/SystemBar.h"
#include "gen1/program/Program.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzServices& env = fuzz::OneEnvironment();
    torvex106::Program& program = fuzz::OneStartedProgram<torvex106::Program>();
    torvex106::SystemBar& bar = *program.forms().systemBar;
    env.source.reset(data, size);
    env.deliverRest([&](std::uint8_t action) {
        if (action & 1) bar.Timer1_Timer(); // opens a lost port again
        if ((action & 6) == 6) bar.Timer2_Timer();
        env.vanishOn(action);
    });
    return 0;
}
