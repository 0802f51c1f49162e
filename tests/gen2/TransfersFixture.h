#pragma once

// A whole Torvex2 with the parameter editor in front, prepared for transfers of parameters and
// points, and the drives that answer them: one with every value 0, and one that keeps its point
// table.
#include "InRangeReplies.h"
#include "PrmWritFixture.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/windows/Alarm.h"
#include "gen2/windows/IOMon.h"
#include "gen2/windows/Mon2.h"
#include "gen2/windows/Tbl_Writ.h"

#include <array>
#include <functional>
#include <vector>

namespace torvex2 {

// What a drive with every value 0 answers to `frame`, whole.
inline QByteArray WholeAnswer(const QByteArray& frame) {
    const QByteArray word = CommandWord(frame);
    if (word == "R")
        return ReadAnswer(BlockValues(frame.contains("R;02") ? 2 : frame.contains("R;01") ? 1 : 0, 0));
    if (word == "TBLR2") return PointAnswer();
    if (word == "W" || word == "TBLW2" || word == "FLASH" || word == "ARST" || word == "TRST") return word;
    return WholePollReply(word);
}

// The same answer damaged on the line: its last field lost, or, for one without fields, its name.
inline QByteArray DamagedAnswer(const QByteArray& frame) {
    const QByteArray whole = WholeAnswer(frame);
    const qsizetype lastField = whole.lastIndexOf(';');
    return lastField < 0 ? whole + "?" : whole.left(lastField);
}

// A drive that keeps its point table: a point written is stored, a point read answers what it
// holds; every other request gets its whole answer as a drive with every value 0 gives it.
class PointDrive {
public:
    // Point p holds the point of PointAnswer with acceleration time `accelOf(p)`.
    explicit PointDrive(const std::function<std::int32_t(int)>& accelOf) {
        for (int p = 0; p < kPointCount; ++p)
            points_[std::size_t(p)] = Words(PointAnswer(accelOf(p)));
    }
    QByteArray Answer(const QByteArray& frame) {
        const QByteArray word = CommandWord(frame);
        const QList<QByteArray> fields = Fields(frame);
        if (word == "TBLW2" && fields.size() > kWordsPerPoint + 1) {
            auto& point = points_[std::size_t(fields[1].toInt(nullptr, 16))];
            for (int k = 0; k < kWordsPerPoint; ++k)
                point[std::size_t(k)] = std::int32_t(fields[k + 2].toUInt(nullptr, 16));
            return word;
        }
        if (word != "TBLR2") return WholeAnswer(frame);
        QByteArray text = word;
        for (const std::int32_t value : points_[std::size_t(fields.value(1).toInt(nullptr, 16))])
            text += ';' + QByteArray::number(std::uint32_t(value), 16).toUpper().rightJustified(8, '0');
        return text;
    }
    std::vector<std::int32_t> Table() const {
        std::vector<std::int32_t> words;
        for (const auto& point : points_)
            words.insert(words.end(), point.begin(), point.end());
        return words;
    }

    // The fields of a request: its command word, then its arguments.
    static QList<QByteArray> Fields(const QByteArray& frame) {
        return frame.mid(4, frame.size() - 5).split(';');
    }

private:
    using Point = std::array<std::int32_t, kWordsPerPoint>;
    static Point Words(const QByteArray& answer) {
        const QList<QByteArray> fields = answer.split(';');
        Point point{};
        for (int k = 0; k < kWordsPerPoint; ++k)
            point[std::size_t(k)] = std::int32_t(fields[k + 1].toUInt(nullptr, 16));
        return point;
    }
    std::array<Point, kPointCount> points_{};
};

class LinkCommandsDuringTransfersTest : public PrmWritFixture {
protected:
    Tbl_Writ& points() { return *windows().tblWrit; }
    bool running() { return module().Transfer.ParamXfer != 0 || module().Transfer.XferMode != 0; }
    bool editorsFree() {
        return prm().CmdRW[0]->isEnabled() && points().CmdRW[0]->isEnabled() &&
               points().CmdRW[2]->isEnabled();
    }
    // The drive answers what is on the line, as `answerOf` words it, until nothing more is sent
    // or `exchanges` have passed.
    void answerEach(int exchanges, const std::function<QByteArray(const QByteArray&)>& answerOf) {
        for (int i = 0; i < exchanges && module().Transfer.ParamXfer + module().Transfer.XferMode != 0; ++i) {
            reply(Reply(answerOf(module().Mailbox.LastSent)));
            // A request of the name of one asked again waits until the answer its first send may
            // still bring has had its time.
            for (int ticks = 0; ticks < 10 && !titleBar().DelayTimer.isActive(); ++ticks)
                tick();
            if (!transmit()) return;
        }
    }
    void answerWhole(int exchanges) { answerEach(exchanges, WholeAnswer); }

    struct Transfer {
        const char* name;
        std::function<void()> start;
    };
    QList<Transfer> transfers() {
        return {
            {"parameter read", [this] { prm().CmdRW_Click(0); }},
            {"parameter write", [this] { prm().CmdRW_Click(1); }},
            {"point page read", [this] { points().CmdRW[2]->click(); }},
            {"point page write", [this] { points().CmdRW[3]->click(); }},
        };
    }
    // The windows' commands a user may click while a transfer runs.
    struct Command {
        const char* name;
        QByteArray command;
        std::function<void()> click;
    };
    QList<Command> commands() {
        return {
            {"Alarm Reset", "ARST", [this] { windows().alarm->CmdARST->click(); }},
            {"the internal-data window's TRST", "TRST", [this] { windows().mon2->Monitor.CmdTRST->click(); }},
            {"the I/O monitor's TRST", "TRST", [this] { windows().ioMon->CmdTRST->click(); }},
        };
    }
    // One read of each kind: parameters and a page of points.
    QList<Transfer> reads() { return {transfers()[0], transfers()[2]}; }
    // Starts `transfer` and answers the poll in flight; its first step is on the line, returned.
    QByteArray startedAtFirstStep(const Transfer& transfer) {
        transfer.start();
        answerWhole(1);
        return lastSent();
    }
    // Identifies the drive, reads the parameters and a page of points, so that every transfer may
    // start; the status poll is armed.
    void prepare() {
        identify();
        transmit();
        prm().CmdRW_Click(0);
        answerWhole(10);
        points().CmdRW[2]->click();
        answerWhole(40);
        ASSERT_FALSE(running());
        ASSERT_TRUE(prm().CmdRW[1]->isEnabled());
        ASSERT_TRUE(points().CmdRW[3]->isEnabled());
        clearSent();
    }
};

} // namespace torvex2
