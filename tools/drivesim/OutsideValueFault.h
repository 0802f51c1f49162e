#pragma once

#include <QByteArray>
#include <QString>
#include <set>

namespace drivesim {

// A value pushed out of range in one chosen reply, once, as a digit damaged on the line would push
// it: console command "outside WHICH". The second-highest bit of one field is flipped, so that the
// value lies outside every range the programs allow for it while the low 16 bits stay (a
// second-generation parameter block's sum still matches).
// - Second generation: WHICH is the request after its axis field ("R;00", "TBLR2;5"); the reply's
//   first field changes (parameter 0 or 40 of a block, the move amount of a point).
// - First generation: WHICH is a reply code; "pa", "PR" and "CR" change their first 8-digit field,
//   "ca", "VR" and "QR" their first 4-digit field, "ta" and "TR" the position of their first row.
class OutsideValueFault {
public:
    enum class Generation { First, Second };
    explicit OutsideValueFault(Generation generation) : generation_(generation) {}

    bool command(const QString& line);
    // The reply frame to `which` (a request or a code, by the generation) as it goes out.
    QByteArray deliver(const QByteArray& which, QByteArray frame);

private:
    Generation generation_;
    std::set<QByteArray> chosen_;
};

} // namespace drivesim
