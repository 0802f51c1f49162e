#pragma once

#include <QByteArray>
#include <QString>
#include <map>

namespace drivesim {

// Faults of the line for one chosen reply of a second-generation driver, each applied once.
// Console commands, REQUEST being the request's text after its axis field ("TBLR2;5", "R;01"):
//   "damage REQUEST KIND": the reply to REQUEST arrives damaged; KIND is "missing" (its last field
//   lost), "extra" (a field more), "nonhex" (a digit of its first field turned into "G"),
//   "joined" (the separator behind its first field lost, two fields run together) or "name" (the
//   first character of its name turned into "?").
//   "late REQUEST MS": the reply to REQUEST goes out MS milliseconds late.
// Faults of every reply, a noisy line, are LineFaults'.
class Gen2ReplyFaults {
public:
    bool command(const QString& line);
    // The reply frame to `request` as the line delivers it; waits first when it is to be late.
    QByteArray deliver(const QByteArray& request, QByteArray frame);

private:
    std::map<QByteArray, QByteArray> damage_; // request -> kind
    std::map<QByteArray, int> late_;          // request -> milliseconds
};

} // namespace drivesim
