#pragma once

#include "gen1/protocol/ModuleRecords.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace torvex106 {

// The parameter text file (.prm): a header line, then one decimal value per line, every line
// ended by CR LF. It is written with the plain header and all 120 values; a reader takes the
// user parameters 0 to 59 after the plain header and all 120 after the header that names the
// system parameters. Torvex2 imports these files too.
inline const QString kParameterFileHeader = QStringLiteral("Zanth-Servo parameter file");
inline const QString kParameterFileHeaderWithSystem =
    QStringLiteral("Zanth-Servo parameter file with system parameter");

QByteArray ParameterFileBytes(const std::array<std::int32_t, kParameterCount>& values);

struct ParameterFileContents {
    enum class Status {
        Complete,      // every value the header promises
        Short,         // a value line is missing or not a 32-bit number: the values before it
        NotIdentified, // the first line is not one of the two headers
        NoHeader,      // the file is empty, or its first line too long for one
    };
    Status status = Status::NoHeader;
    bool hasSystem = false;           // the header names the system parameters
    std::vector<std::int32_t> values; // from parameter 0 on, as written (not yet clamped)

    // How many values the header promises: 60 or 120.
    int expected() const { return hasSystem ? kParameterCount : kUserParameterCount; }
};

// Reads a parameter file's bytes. Lines may end in CR LF or LF alone; lines after the last value
// the header promises are ignored. A line longer than 255 characters ends the values as a line
// that is not a number does (a first line that long: no header).
ParameterFileContents ReadParameterFile(const QByteArray& bytes);

} // namespace torvex106
