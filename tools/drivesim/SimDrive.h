#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace drivesim {

// One simulated driver generation. Receives the text of each request frame (the bytes between
// STX and EOT) and returns the whole reply frame to send back, or nothing for no reply.
class SimDrive {
public:
    virtual ~SimDrive() = default;
    virtual std::optional<QByteArray> answer(const QByteArray& request) = 0;
    // A console command the drive understands beyond the common ones ("alarm 5"); false if unknown.
    virtual bool command(const QString& line) { return line.isEmpty(); }
    // `frame` as a drive of another axis would send it: what a second drive on the bus puts on the
    // line, for LineFaults' strays.
    virtual QByteArray fromAnotherAxis(const QByteArray& frame) const = 0;
    // A whole frame the drive sends on its own now (a capture's trigger and data), if one is due.
    virtual std::optional<QByteArray> unsolicited() { return std::nullopt; }
};

} // namespace drivesim
