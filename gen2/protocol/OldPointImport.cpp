/*
 * Imports the old point table and the command table it refers to. LineReader feeds both parsers
 * and remembers the first failure, so they can read several fields before checking it.
 * ParseOldPointTable checks the entry numbers, and ApplyOldPointTable then uses them as indexes to
 * replace each reference with the velocity, time or torque itself. Both tables must therefore be
 * parsed before they are applied.
 */
#include "gen2/protocol/OldPointImport.h"

#include "platform/NumberText.h"

#include <algorithm>

namespace torvex2 {

namespace {

// A line as a number: blanks around it, a decimal fraction and an exponent, or the "&H" form.
// Hexadecimal digits read as the field width's two's complement, as the first-generation program
// wrote and read them.
std::optional<double> lineNumber(const QString& line, int bits) {
    const QString text = line.trimmed();
    if (text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        const QString digits = text.mid(2);
        bool ok = false;
        const qulonglong value = digits.toULongLong(&ok, 16);
        // One digit holds four bits, so a 16-bit field takes at most four digits and a 32-bit
        // field eight. &HFFFF reads as -1 in the first and 65535 in the second.
        if (!ok || digits.size() > bits / 4) return std::nullopt;
        return bits == 16 ? double(std::int16_t(std::uint16_t(value)))
                          : double(std::int32_t(std::uint32_t(value)));
    }
    if (!platform::IsNumeric(text)) return std::nullopt;
    return platform::ParseLeadingNumber(text);
}

// Reads the lines one after another; the first failure sticks.
class LineReader {
public:
    // The reader keeps a reference, so the list must outlive it.
    explicit LineReader(const QStringList& lines) : lines_(lines) {}

    std::int16_t next16() {
        const auto value = nextNumber(16);
        const auto result = value ? platform::ToInt16(*value) : std::nullopt;
        failed_ = failed_ || !result;
        // A failed read returns 0, which is also a valid value; failed() tells them apart.
        return result.value_or(0);
    }
    std::int32_t next32() {
        const auto value = nextNumber(32);
        const auto result = value ? platform::ToInt32(*value) : std::nullopt;
        failed_ = failed_ || !result;
        return result.value_or(0);
    }
    bool failed() const { return failed_; }

private:
    std::optional<double> nextNumber(int bits) {
        // After a failure no further line is consumed, so later values cannot shift into the wrong
        // fields.
        if (failed_ || next_ >= lines_.size()) {
            failed_ = true;
            return std::nullopt;
        }
        return lineNumber(lines_[next_++], bits);
    }

    const QStringList& lines_;
    qsizetype next_ = 0;
    bool failed_ = false;
};

constexpr std::int32_t kMaxAccelTime = 9999;
constexpr std::int32_t kMaxPosition = 9999999;
constexpr std::int32_t kMaxWaitTime = 9999;
constexpr int kEndOfRun = 256;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

std::int32_t nextPointOf(const OldPoint& point, int index) {
    const bool last = index == kOldPointCount - 1;
    // For index 5, code 1 gives 6 and code 2 gives 1006, which is 1000 plus the following point.
    // The last old point, 63, wraps to point 0.
    switch (point.nextStart) {
    case 1:
        return last ? 0 : index + 1; // run on to the following point
    case 2:
        return last ? 1000 : 1001 + index; // the same, waiting for a start signal
    case 3:
        return 0;
    default:
        return kEndOfRun;
    }
}

} // namespace

std::optional<OldCommandTable> ParseOldCommandTable(const QStringList& lines) {
    // Reading starts at the first list entry, so the header must already have been removed.
    LineReader reader(lines);
    OldCommandTable table;
    for (auto& velocity : table.velocity)
        velocity = reader.next32();
    for (auto& accel : table.accelTime)
        accel = std::min(reader.next32(), kMaxAccelTime);
    // Entry 0 has no line in the file and stays 0. A stored 12345 becomes 123.
    for (std::size_t entry = 1; entry < table.torque.size(); ++entry)
        table.torque[entry] = std::int32_t(platform::RoundHalfEven(reader.next32() / 100.0));
    if (reader.failed()) return std::nullopt;
    return table;
}

std::optional<OldPointTable> ParseOldPointTable(const QStringList& lines) {
    LineReader reader(lines);
    OldPointTable points;
    for (OldPoint& point : points) {
        point.posTor = reader.next16();
        point.absInc = reader.next16();
        point.position = std::clamp(reader.next32(), -kMaxPosition, kMaxPosition);
        point.velocity = reader.next16();
        point.accConst = reader.next16();
        point.waitTime = std::min(reader.next32(), kMaxWaitTime);
        point.nextStart = reader.next16();
        // This has to come before the range checks, because the zeros returned by failed reads
        // would pass them.
        if (reader.failed()) return std::nullopt;
        // The entries refer into the command table.
        if (!inRange(point.velocity, 0, 9) || !inRange(point.accConst, 0, 9) || !inRange(point.posTor, 0, 7))
            return std::nullopt;
    }
    return points;
}

void ApplyOldPointTable(const OldPointTable& points, const OldCommandTable& commands,
                        std::span<std::int32_t, kPointWordCount> data) {
    for (int i = 0; i < kOldPointCount; ++i) {
        const OldPoint& old = points[std::size_t(i)];
        const auto word = [&](int k) -> std::int32_t& { return data[PointWordIndex(i, k)]; };
        word(kWordMove) = old.position;
        // The velocity and accConst indexes must lie in 0 to 9 and posTor in 0 to 7, as
        // ParseOldPointTable ensures; they are not checked again here.
        word(kWordSpeed) = commands.velocity[std::size_t(old.velocity)];
        word(kWordAccel) = commands.accelTime[std::size_t(old.accConst)];
        word(kWordWait) = old.waitTime;
        word(kWordNext) = nextPointOf(old, i);
        word(kWordFlags) = old.absInc;
        // The old format has no branches or loops, but these words are still written so that
        // nothing of the replaced point remains.
        word(kWordBranch1) = -1;
        word(kWordBranch2) = -1;
        word(kWordBranch3) = -1;
        word(kWordLoopCount) = 0;
        word(kWordLoopBranch) = 0;
        word(kWordTorque) = old.posTor == 0 ? 0 : commands.torque[std::size_t(old.posTor)];
        word(kWordLoopClear) = -1;
    }
}

} // namespace torvex2
