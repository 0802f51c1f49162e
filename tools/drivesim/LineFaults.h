#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <random>

namespace drivesim {

// A noisy line between the drive and the program, for every reply of either generation:
//   "noise PPM": each reply byte is damaged (a bit flipped, never a digit into another digit, which
//   a real line's parity check catches and no reply check can), lost or repeated with a chance of
//   PPM in a million; "noise 0" ends it.
//   "stray PERMILLE": with a chance of PERMILLE in a thousand, a copy of the reply as another axis
//   would send it arrives just before the reply itself, as from a second drive on the same bus.
//   "seed N": the chances follow the sequence of seed N from now on (without it, a fixed one, so
//   that runs repeat).
//   "faults": prints "faults damaged D lost L repeated R stray S", how many of each so far.
class LineFaults {
public:
    // `fromAnotherAxis` readdresses a reply frame to an axis other than the drive's.
    explicit LineFaults(std::function<QByteArray(const QByteArray&)> fromAnotherAxis)
        : fromAnotherAxis_(std::move(fromAnotherAxis)) {}

    bool command(const QString& line);
    // A reply frame as the line delivers it, any stray frame before it.
    QByteArray deliver(const QByteArray& frame);

private:
    QByteArray noisy(const QByteArray& frame);

    std::function<QByteArray(const QByteArray&)> fromAnotherAxis_;
    int noisePpm_ = 0;
    int strayPermille_ = 0;
    std::mt19937 random_{28};
    long long damaged_ = 0, lost_ = 0, repeated_ = 0, strays_ = 0;
};

} // namespace drivesim
