/*
 * Puts random faults on replies and counts them. command() sets the rates and the seed; deliver()
 * may put a stray frame first and passes the reply through noisy() when noise is on. Both draw
 * from one generator, so a run repeats only with the same seed, settings and sequence of replies.
 */
#include "tools/drivesim/LineFaults.h"

#include <QStringList>
#include <cstdio>

namespace drivesim {

bool LineFaults::command(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() == 1 && words[0] == QLatin1String("faults")) {
        std::printf("faults damaged %lld lost %lld repeated %lld stray %lld\n", damaged_, lost_, repeated_,
                    strays_);
        std::fflush(stdout);
        return true;
    }
    if (words.size() != 2) return false;
    bool numeric = false;
    const long long number = words[1].toLongLong(&numeric);
    if (!numeric || number < 0) return false;
    if (words[0] == QLatin1String("noise") && number <= 1000000)
        noisePpm_ = int(number);
    else if (words[0] == QLatin1String("stray") && number <= 1000)
        strayPermille_ = int(number);
    else if (words[0] == QLatin1String("seed"))
        random_.seed(std::mt19937::result_type(number));
    else
        return false;
    return true;
}

QByteArray LineFaults::deliver(const QByteArray& frame) {
    QByteArray out;
    // The draw runs from 0 to 999, so 1000 always adds a stray. The stray itself gets no noise.
    if (strayPermille_ > 0 && std::uniform_int_distribution<int>(0, 999)(random_) < strayPermille_) {
        out = fromAnotherAxis_(frame);
        strays_ += !out.isEmpty();
    }
    return out + (noisePpm_ > 0 ? noisy(frame) : frame);
}

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

QByteArray LineFaults::noisy(const QByteArray& frame) {
    std::uniform_int_distribution<int> chance(0, 999999), fault(0, 9);
    QByteArray out;
    for (const char c : frame) {
        if (chance(random_) >= noisePpm_) {
            out += c;
            continue;
        }
        // Of ten equally likely values, eight flip a bit, one repeats the byte and one drops it.
        const int f = fault(random_);
        if (f < 8) { // a bit flipped, the most common fault
            // A digit that a flipped bit turns into another digit passes every check a reply
            // allows; on a real line the parity check catches it. The bit next to it flips instead.
            int bit = f;
            // For '0', bits 0 to 3 give '1', '2', '4' and '8', so the search goes on to bit 4,
            // which gives a space. It always ends, as bit 7 turns no digit into another.
            while (IsHexDigit(c) && IsHexDigit(char(c ^ (1 << bit))))
                bit = (bit + 1) % 8;
            out += char(c ^ (1 << bit));
            ++damaged_;
        } else if (f == 8) {
            out += QByteArray(2, c);
            ++repeated_;
        } else {
            ++lost_;
        }
    }
    return out;
}

} // namespace drivesim
