#pragma once

#include "bench/SoakOptions.h"
#include "tests/support/SimulatedDrive.h"

#include <QByteArrayList>
#include <cstdint>
#include <vector>

namespace soak {

// The drive's console commands that make its line as noisy as `options` say.
inline QByteArrayList LineFaultCommands(const Options& options) {
    return {"seed " + QByteArray::number(options.seed), "noise " + QByteArray::number(options.noisePpm),
            "stray " + QByteArray::number(options.strayPermille)};
}

// What the drive holds of `what` ("parameters", "points", "commands"), in its dump's order; empty
// when it did not say.
inline std::vector<std::int32_t> DriveHolds(testing_support::SimulatedDrive& drive, const QByteArray& what) {
    const QString prefix = QStringLiteral("dump %1 ").arg(QString::fromLatin1(what));
    std::vector<std::int32_t> values;
    if (const auto line = drive.ask("dump " + what, prefix))
        for (const QString& word : line->split(QLatin1Char(' '), Qt::SkipEmptyParts))
            values.push_back(word.toInt());
    return values;
}

// How many faults the line has brought so far, by kind, as the drive counts them.
inline QString LineFaultFigures(testing_support::SimulatedDrive& drive) {
    return drive.ask("faults", QStringLiteral("faults ")).value_or(QStringLiteral("(the drive did not say)"));
}

} // namespace soak
