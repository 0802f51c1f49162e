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

// The damaged forms of the fields text `fields` (";a;b;c"): each separator lost, each field's last
// character replaced, and the text cut before and after each separator.
QList<QByteArray> DamagedForms(const QByteArray& fields) {
    QList<QByteArray> damaged;
    for (qsizetype at = fields.indexOf(';'); at >= 0; at = fields.indexOf(';', at + 1)) {
        damaged << QByteArray(fields).remove(at, 1) << fields.left(at) << fields.left(at + 1);
        const qsizetype end = fields.indexOf(';', at + 1);
        const qsizetype last = (end < 0 ? fields.size() : end) - 1;
        if (last > at) damaged << QByteArray(fields).replace(last, 1, "?");
    }
    return damaged;
}

struct ReplyCase {
    const char* request;
    QByteArray name;
    QByteArray fields; // as the drive sends them, each behind a ";"
};

class DamagedRepliesTest : public PrmWritFixture {};

TEST_F(DamagedRepliesTest, NothingOfADamagedReplyIsShownAndItIsAskedForAgain) {
    const ReplyCase cases[] = {
        {"CND", "CND", ";3;DC;6;5;8;9;2A;0;0;0;0;0;0;0;3;2;1;4;5"},
        {"S", "S", ";80808109;0;2C;C5F"},
        {"ALM", "ALM", ";5;1;2;4;0;0;0;10;8"},
        {"IO", "IO", ";1F0013"},
        {"MON;10", "MON", ";10;FFFFFF38"},
        {"VV;FFFF0000;FFFF0000;", "VV",
         ";1A;2B;3C;4D;5E;6F;70;81;92;A3;B4;C5;D6;E7;F8;1F0013;123;234;345;456"},
    };
    identify(); // a poll is armed: each request below goes in its place
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.request);
        for (const QByteArray& damaged : DamagedForms(c.fields)) {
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
