#pragma once

#include "gen1/protocol/ModuleRecords.h"

#include <array>

namespace torvex106 {

// The shared state of Torvex106, one per program object.
struct Module {
    RegistrySettings settings;
    DriveLinkState link;
    ReplyAssembly reply;
    ParameterTable params;
    PresetTuningTable presets{};
    TableTransferState PrmXfer;
    TableTransferState PtblXfer;
    TableTransferState ComXfer;
    WaveMonCapture wave;
    ComSearchState search;
    PointRowTable points;
    ComTable com;
    std::array<int, 8> AlarmHistoryCodes{}; // alarm numbers of the last alarms (1 to 8 named), 0 = no entry
};

} // namespace torvex106
