#pragma once

#include "bench/PrintedMessageBoxes.h"
#include "platform/QtSerialBackend.h"
#include "platform/Services.h"

namespace bench {

// The platform's own services on real ports (the simulated drive's pseudo-terminals), every box
// answered by `boxes` (printed, in most benchmarks): what a program object needs to run in a
// benchmark.
inline platform::Services RealPortServices(platform::MessageBoxes& boxes) {
    platform::Services services = platform::QtServices();
    services.serialFactory = platform::QtSerialBackend::factory();
    services.messageBoxes = &boxes;
    return services;
}

} // namespace bench
