#pragma once

#include "bench/SoakBoxes.h"
#include "bench/SoakOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <map>

namespace soak {

// How a transfer ended, as the soak judges it.
enum class Ending {
    Exact,     // the table or the drive as it should be
    Told,      // short, and a box told the user
    CutByUser, // short, after the user chose another axis
    Silent,    // short, and no one told: a silent end, the soak's finding
    FalseMark, // something marked or shown as read or written that was not, told or not: a silent
               // end too
    Stuck,     // did not end within the limit: a finding
};

// Whether `value` is what `expected` reads as when the line loses one of its hexadecimal digits as
// the drive sends them (eight, or as few as it needs): a reply whose fields may hold one to eight
// digits cannot show that loss, nor can a 16-bit sum when the digit lost is a high one.
inline bool ADigitLost(std::int32_t value, std::int32_t expected) {
    const QByteArray fewest = QByteArray::number(std::uint32_t(expected), 16);
    for (const QByteArray& digits : {fewest.rightJustified(8, '0'), fewest}) {
        for (qsizetype at = 0; at < digits.size(); ++at) {
            bool ok = false;
            const QByteArray shorter = QByteArray(digits).remove(at, 1);
            if (!shorter.isEmpty() && std::uint32_t(shorter.toULong(&ok, 16)) == std::uint32_t(value) && ok)
                return true;
        }
    }
    return false;
}

// What a transfer left: how many values are not as they should be, and whether the program marks
// something read or written whole that is not.
struct Outcome {
    int wrong = 0;
    int digitLost = 0;   // read with a digit lost on the line, which no reply check can see
    int first = -1;      // the first wrong value's place
    QString firstValues; // the first wrong value and what it should be
    bool falselyMarked = false;
    QString what; // says where, for a finding

    // A transfer whose result could not be seen (it did not end, the drive did not answer).
    static Outcome Unseen(const QString& what) {
        Outcome outcome;
        outcome.wrong = 1;
        outcome.what = what;
        return outcome;
    }

    // Counts a value at `place` against what it should be; `lossHidden` when it came over the line
    // in a field whose length may vary.
    void compare(int place, std::int32_t value, std::int32_t expected, bool lossHidden) {
        if (value == expected) return;
        if (lossHidden && ADigitLost(value, expected)) {
            ++digitLost;
            return;
        }
        if (wrong++ == 0) {
            first = place;
            firstValues = QStringLiteral("%1 for %2").arg(value).arg(expected);
        }
    }
};

inline Ending Judge(const Outcome& outcome, bool told, bool cutByUser) {
    if (outcome.falselyMarked) return Ending::FalseMark;
    if (outcome.wrong == 0) return Ending::Exact;
    if (told) return Ending::Told;
    return cutByUser ? Ending::CutByUser : Ending::Silent;
}

// The figures of one run, and the summary it ends with.
class Figures {
public:
    void transfer(int number, const QString& kind, Ending ending, const Outcome& outcome) {
        ++runs_[kind];
        ++endings_[ending];
        if (outcome.wrong == 0) digitLost_ += outcome.digitLost;
        if (ending == Ending::Silent || ending == Ending::FalseMark || ending == Ending::Stuck) {
            const char* name = ending == Ending::Silent  ? "silent end, no box"
                               : ending == Ending::Stuck ? "stuck"
                                                         : "silent end, marked whole";
            findings_ << QStringLiteral("transfer %1 (%2): %3: %4")
                             .arg(number)
                             .arg(kind, QLatin1String(name), outcome.what);
            std::printf("  finding: %s\n", qPrintable(findings_.back()));
            std::fflush(stdout);
        }
    }
    // A command clicked while nothing else cut the link, and whether it reached the drive.
    void command(int transfer, const QString& name, bool heard) {
        ++clicked_[name];
        if (heard) return;
        findings_ << QStringLiteral("transfer %1: %2 clicked, never sent, no word").arg(transfer).arg(name);
        std::printf("  finding: %s\n", qPrintable(findings_.back()));
        std::fflush(stdout);
    }
    void axisChange() { ++axisChanges_; }
    // A transfer whose button was off when the soak would have clicked it.
    void notClickable(const QString& kind) { ++notClickable_[kind]; }
    // Something else worth its figure ("transfers started while a capture waited").
    void tally(const QString& what) { ++tallies_[what]; }
    int findings() const { return int(findings_.size()); }
    int count(Ending ending) const { return endings_.count(ending) ? endings_.at(ending) : 0; }

    // `lineFaults` is what the simulated drive reports ("damaged D lost L repeated R stray S").
    void print(const char* program, const Options& options, double seconds, const QString& lineFaults,
               const Boxes& boxes) const {
        int transfers = 0;
        for (const auto& [kind, n] : runs_)
            transfers += n;
        std::printf("\n%s soak, seed %u, %.0f s, noise %d ppm, strays %d per mille\n", program, options.seed,
                    seconds, options.noisePpm, options.strayPermille);
        std::printf("transfers run: %d (", transfers);
        const char* separator = "";
        for (const auto& [kind, n] : runs_) {
            std::printf("%s%s %d", separator, qPrintable(kind), n);
            separator = ", ";
        }
        std::printf(")\n");
        for (const auto& [kind, n] : notClickable_)
            std::printf("not started, its button off: %s %d\n", qPrintable(kind), n);
        for (const auto& [what, n] : tallies_)
            std::printf("%s: %d\n", qPrintable(what), n);
        std::printf("faults injected on the line: %s\n", qPrintable(lineFaults));
        std::printf("ended exact %d, short with a box %d, short after the user's axis change %d\n",
                    count(Ending::Exact), count(Ending::Told), count(Ending::CutByUser));
        std::printf(
            "words read with a digit lost on the line in reads otherwise exact (no reply check can see "
            "it; not judged): %d\n",
            digitLost_);
        std::printf("boxes: %d answered to end or go on, %d answered Retry\n", boxes.told(), boxes.retried());
        for (const auto& [text, n] : boxes.shown())
            std::printf("  %d x \"%s\"\n", n, qPrintable(text));
        std::printf("commands clicked:");
        for (const auto& [name, n] : clicked_)
            std::printf(" %s %d,", qPrintable(name), n);
        std::printf(" axis changes %d\n", axisChanges_);
        std::printf("silent ends %d (short with no box %d, marked or shown as read or written whole though "
                    "not %d), stuck %d, commands clicked and never sent %d\n",
                    count(Ending::Silent) + count(Ending::FalseMark), count(Ending::Silent),
                    count(Ending::FalseMark), count(Ending::Stuck),
                    findings() - count(Ending::Silent) - count(Ending::FalseMark) - count(Ending::Stuck));
        for (const QString& finding : findings_)
            std::printf("  %s\n", qPrintable(finding));
        if (!findings_.isEmpty())
            std::printf("replay: --seed %u --noise %d --stray %d (the same choices and faults; the timing "
                        "differs)\n",
                        options.seed, options.noisePpm, options.strayPermille);
        std::fflush(stdout);
    }

private:
    std::map<QString, int> runs_;
    std::map<Ending, int> endings_;
    std::map<QString, int> clicked_;
    std::map<QString, int> notClickable_;
    std::map<QString, int> tallies_;
    int axisChanges_ = 0;
    int digitLost_ = 0;
    QStringList findings_;
};

} // namespace soak
