// Replies damaged on the line, as a drive's whole reply would be shown: a separator lost at each
// place (two fields merged), a character that is no hexadecimal digit, the reply cut short. None
// of them may change what the windows show, and each is asked for again at once.
#include "PrmWritFixture.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/windows/Alarm.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/IOMon.h"
#include "gen2/windows/Mon2.h"

#include <QLabel>
#include <algorithm>
#include <span>
#include <vector>

namespace torvex2 {
namespace {

using platform::MsgAnswer;

// Every place a damaged reply could leave a mark: each label of the status bar and the monitor
// windows, its text, whether it is lit and its colour.
QStringList Shown(const Windows& windows) {
    QStringList shown;
    const QWidget* const places[] = {windows.titleBar, windows.ioMon, windows.mon2, windows.alarm,
                                     windows.commComm};
    for (const QWidget* place : places)
        for (const QLabel* label : place->findChildren<QLabel*>())
            if (label != windows.titleBar->LblDateTime)
                shown << label->text() + QString::number(label->autoFillBackground()) +
                             label->palette().color(QPalette::Window).name();
    return shown;
}

// The damaged forms of the fields text `fields` (";a;b;c"): each separator lost, the last
// character of each field at `read` replaced, and the text cut before and after each separator.
// A character in a field nothing reads damages nothing.
QList<QByteArray> DamagedForms(const QByteArray& fields, std::span<const int> read) {
    QList<QByteArray> damaged;
    int field = 0;
    for (qsizetype at = fields.indexOf(';'); at >= 0; at = fields.indexOf(';', at + 1), ++field) {
        damaged << QByteArray(fields).remove(at, 1) << fields.left(at) << fields.left(at + 1);
        const qsizetype end = fields.indexOf(';', at + 1);
        const qsizetype last = (end < 0 ? fields.size() : end) - 1;
        if (last > at && std::ranges::find(read, field) != read.end())
            damaged << QByteArray(fields).replace(last, 1, "?");
    }
    return damaged;
}

struct ReplyCase {
    const char* request;
    QByteArray name;
    QByteArray fields;         // as the drive sends them, each behind a ";"
    std::vector<int> read;     // the fields the program reads
    QByteArray unreadReplaced; // `fields` with something else in each field nothing reads
};

std::vector<int> FieldRange(int first, int last) {
    std::vector<int> fields;
    for (int field = first; field <= last; ++field)
        fields.push_back(field);
    return fields;
}

std::vector<int> Joined(std::vector<int> first, const std::vector<int>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The polls and the identification: a whole reply, the fields read of it, and the same reply with
// the fields nobody reads empty, too long or no hexadecimal digits, and with more fields after
// the last read one.
const std::vector<ReplyCase>& PollCases() {
    static const std::vector<ReplyCase> cases = {
        {"CND", "CND", ";3;DC;6;5;8;9;2A;0;0;0;0;0;0;0;3;2;1;4;5", Joined(FieldRange(0, 6), FieldRange(14, 18)),
         ";3;DC;6;5;8;9;2A;;x;123456789;-1; ;G;?;3;2;1;4;5;zz;;1"},
        {"S", "S", ";80808109;0;2C;C5F", {0, 2, 3}, ";80808109;+;2C;C5F;;9"},
        {"ALM", "ALM", ";5;1;2;4;0;0;0;10;8", FieldRange(0, 8), ";5;1;2;4;0;0;0;10;8;?"},
        {"IO", "IO", ";1F0013", {0}, ";1F0013;;x"},
        {"MON;10", "MON", ";10;FFFFFF38", {0, 1}, ";10;FFFFFF38;123456789"},
        {"VV;FFFF0000;FFFF0000;", "VV",
         ";1A;2B;3C;4D;5E;6F;70;81;92;A3;B4;C5;D6;E7;F8;1F0013;123;234;345;456",
         Joined(FieldRange(0, 13), FieldRange(15, 19)),
         ";1A;2B;3C;4D;5E;6F;70;81;92;A3;B4;C5;D6;E7;;1F0013;123;234;345;456;x"},
    };
    return cases;
}

class DamagedRepliesTest : public PrmWritFixture {};

TEST_F(DamagedRepliesTest, NothingOfADamagedReplyIsShownAndItIsAskedForAgain) {
    identify(); // a poll is armed: each request below goes in its place
    for (const ReplyCase& c : PollCases()) {
        SCOPED_TRACE(c.request);
        for (const QByteArray& damaged : DamagedForms(c.fields, c.read)) {
            SCOPED_TRACE(damaged.constData());
            // The whole reply first, so that what is shown is what the drive holds.
            ask(c.request);
            reply(Reply(c.name + c.fields));
            const QStringList before = Shown(windows());
            ask(c.request);
            reply(Reply(c.name + damaged));
            EXPECT_EQ(Shown(windows()), before);
            EXPECT_TRUE(module().Drive.Identified);
            ASSERT_TRUE(transmit());
            EXPECT_EQ(lastSent(), Frame(c.request)) << "asked again";
            reply(Reply(c.name + c.fields));
        }
    }
}

TEST_F(DamagedRepliesTest, WhatADriveSendsInFieldsNothingReadsIsTakenAsTheWholeReply) {
    identify();
    for (const ReplyCase& c : PollCases()) {
        SCOPED_TRACE(c.request);
        // Something else shown first, so that the reply below has to show its own.
        ask(c.request);
        reply(Reply(c.name + QByteArray(";0").repeated(25)));
        ask(c.request);
        reply(Reply(c.name + c.fields));
        const QStringList whole = Shown(windows());
        ask(c.request);
        reply(Reply(c.name + QByteArray(";0").repeated(25)));
        ask(c.request);
        reply(Reply(c.name + c.unreadReplaced));
        EXPECT_EQ(Shown(windows()), whole) << "taken as the whole reply";
    }
}

TEST_F(DamagedRepliesTest, AReplyOnlyShownAsTextIsShownWhateverItsFields) {
    identify();
    for (const QByteArray text : {"TRST;;x;123456789", "ARST;?", "TRST"}) {
        const QByteArray request = CommandWord(Reply(text));
        ask(request);
        reply(Reply(text));
        EXPECT_EQ(windows().commComm->LblRecv->text(), "<STX>00;" + text + "<ETX>") << "taken";
    }
}

TEST_F(DamagedRepliesTest, AnOlderDriveIsKnownOnlyFromAWholeIdentificationAndItsWriteRestrictionIsAsked) {
    // A drive of ROM 2.20 whose identification loses the separator between motor and ROM: read
    // as it came, it would be a drive of ROM 0.05.
    const QByteArray whole = "CND;2;DC;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5";
    tick();
    ASSERT_TRUE(transmit());
    for (const QByteArray& damaged : {QByteArray("CND;2DC;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5"),
                                      QByteArray("CND;2;DC;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4"),
                                      QByteArray("CND;2;DC;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5?")}) {
        reply(Reply(damaged));
        EXPECT_FALSE(module().Drive.Identified) << damaged.constData();
        EXPECT_EQ(titleBar().LblROMV->text(), "-.--");
        ASSERT_TRUE(transmit());
        EXPECT_EQ(lastSent(), Frame("CND")) << "asked again";
    }
    reply(Reply(whole));
    EXPECT_EQ(titleBar().LblROMV->text(), "2.20");
    transmit();
    reply(Reply("S;0;0;0;0"));
    transmit();

    // The parameters are read and parameter 27 is set to a value that drive does not support.
    prm().CmdRW_Click(0);
    for (int replies = 0; replies < 8 && module().Transfer.ParamXfer != 0; ++replies) {
        const QByteArray& asked = module().Mailbox.LastSent;
        const int values = asked.contains("R;02") ? 30 : 40;
        reply(Reply(CommandWord(asked) == "R" ? "R" + QByteArray(";0").repeated(values + 1)
                                              : WholePollReply(CommandWord(asked))));
        transmit();
    }
    ASSERT_TRUE(prm().CmdRW[1]->isEnabled());
    setText(27, " 7");
    env.boxes.expect(QStringLiteral("パラメータ27：原点復帰方式"), MsgAnswer::Cancel);
    prm().CmdRW_Click(1);
    EXPECT_EQ(env.boxes.shown().last().title, QStringLiteral("ソフトウェアバージョンによる制限"));
}

} // namespace
} // namespace torvex2
