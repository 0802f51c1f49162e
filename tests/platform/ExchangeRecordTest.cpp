// The exchange record both links judge replies by: which reply answers, which comes late to a request
// that is over, which is a stray, and how long late answers are awaited.
#include "platform/ExchangeRecord.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Both programs' names: a two-letter code with "ER" for a driver error, a command word with "ERR".
struct Naming {
    QString error;
    QString request;
    QString name;
    QString other;
};
// Each row holds the error name, a full request, the reply name that answers it, and a name
// belonging to some other request. Tests that loop over the rows prove the rules do not depend on
// one naming style.
const Naming kNamings[] = {{"ER", "0PR5", "PR", "TR"}, {"ERR", "TBLR2;5", "TBLR2", "CND"}};

} // namespace

TEST(ExchangeRecordTest, AReplyAnswersOnlyTheAwaitedRequestFromTheAxisAsked) {
    for (const Naming& n : kNamings) {
        ExchangeRecord record(n.error);
        EXPECT_EQ(record.RoleOf(n.name), ReplyRole::Stray) << "nothing asked yet";
        record.Begin(n.request, n.name);
        record.Transmitted(n.request);
        struct Case {
            QString reply;
            bool fromAskedAxis;
            ReplyRole role;
        };
        // The error name counts as an answer although it does not say which request it refers to.
        // The axis decides first: from another axis, even the right name or an error is a stray.
        for (const Case& c : {Case{n.name, true, ReplyRole::Answer}, Case{n.error, true, ReplyRole::Answer},
                              Case{n.other, true, ReplyRole::Stray}, Case{n.name, false, ReplyRole::Stray},
                              Case{n.error, false, ReplyRole::Stray}})
            EXPECT_EQ(record.RoleOf(c.reply, c.fromAskedAxis), c.role)
                << c.reply.toStdString() << c.fromAskedAxis;
        EXPECT_EQ(record.Sends(), 1);
        record.Answered();
        // One send less one answer leaves nothing owed, so the margin of 2 has nothing to wait
        // for.
        record.Over(2);
        EXPECT_FALSE(record.Awaiting());
        EXPECT_EQ(record.LateAnswers(), 0) << "every send was answered";
        EXPECT_EQ(record.RoleOf(n.name), ReplyRole::Stray) << "an answer nobody waits for";
    }
}

TEST(ExchangeRecordTest, EverySendNotAnsweredIsOwedLateAndTheNextRequestOfItsNameWaits) {
    for (const Naming& n : kNamings) {
        ExchangeRecord record(n.error);
        record.Begin(n.request, n.name);
        for (int send = 0; send < 3; ++send)
            record.Transmitted(n.request);
        // The text sent is compared with the request begun, so the count stays at 3.
        record.Transmitted(QStringLiteral("0ma")) /* another request's send does not count */;
        EXPECT_EQ(record.Sends(), 3);
        record.Answered(); // a damaged reply, refused: still one send answered
        record.Answered(); // the answer taken
        // Three sends less two answers leave one owed, and that one keeps the name held.
        record.Over(0);
        EXPECT_EQ(record.LateAnswers(), 1);
        EXPECT_TRUE(record.Holds(n.name));
        EXPECT_FALSE(record.Holds(n.other));
        EXPECT_EQ(record.RoleOf(n.name), ReplyRole::LateAnswer);
        EXPECT_EQ(record.RoleOf(n.error), ReplyRole::LateAnswer) << "the drive may refuse a late send";
        EXPECT_EQ(record.RoleOf(n.other), ReplyRole::Stray);
        // The only answer owed has now come, so the hold ends and a further reply of that name is
        // a stray again.
        EXPECT_TRUE(record.LateAnswerCame());
        EXPECT_FALSE(record.Holds(n.name));
        EXPECT_EQ(record.RoleOf(n.name), ReplyRole::Stray);
    }
}

TEST(ExchangeRecordTest, LateAnswersAreAwaitedAsLongAsTheExchangeTookAndTheMarginMore) {
    ExchangeRecord record("ER");
    record.Begin("0PR5", "PR");
    record.Transmitted("0PR5");
    for (int tick = 0; tick < 4; ++tick)
        EXPECT_FALSE(record.Tick());
    record.Transmitted("0PR5");
    EXPECT_EQ(record.AgeTicks(), 4);
    // One answer to two sends leaves one owed; without it there would be no wait to measure below.
    record.Answered();
    // The exchange took 4 ticks and the margin is 2, so six ticks pass quietly and the seventh
    // gives the late answer up. Tick reports this once and then returns false again.
    record.Over(2);
    for (int tick = 0; tick < 6; ++tick)
        EXPECT_FALSE(record.Tick()) << tick;
    EXPECT_TRUE(record.Tick()) << "outlived: lost on the line";
    EXPECT_EQ(record.LateAnswers(), 0);
    EXPECT_FALSE(record.Tick());
}

TEST(ExchangeRecordTest, ANewSeriesCountsTheWaitAfreshAndKeepsTheSendsOwed) {
    ExchangeRecord record("ERR");
    record.Begin("TBLR2;5", "TBLR2");
    record.Transmitted("TBLR2;5");
    for (int tick = 0; tick < 31; ++tick)
        record.Tick();
    // Sets the age back to 0 but keeps the count of sends: two sends less one answer still leave
    // one owed at the end.
    record.NewSeries(); // Retry
    EXPECT_EQ(record.AgeTicks(), 0);
    record.Transmitted("TBLR2;5");
    record.Tick();
    record.Answered();
    // The new series took 1 tick and the margin is 3, so the fifth tick gives up. Had the 31
    // earlier ticks counted, the wait would be far longer.
    record.Over(3);
    EXPECT_EQ(record.LateAnswers(), 1) << "the first send may still be answered";
    for (int tick = 0; tick < 4; ++tick)
        EXPECT_FALSE(record.Tick()) << tick;
    EXPECT_TRUE(record.Tick()) << "awaited as long as the new series took, and the margin";
}

TEST(ExchangeRecordTest, LateAnswersOfOneNameAddUpAndAnotherNameReplacesThem) {
    ExchangeRecord record("ERR");
    for (int round = 0; round < 2; ++round) {
        record.Begin("TBLW2;3", "TBLW2");
        record.Transmitted("TBLW2;3");
        record.Transmitted("TBLW2;3");
        record.Over(3); // given up: both sends are owed
    }
    // Two rounds of two unanswered sends: beginning the same name again keeps what the first round
    // left owed.
    EXPECT_EQ(record.LateAnswers(), 4);
    record.Begin("R;01", "R");
    record.Transmitted("R;01");
    record.Over(3);
    // The single send of R replaces the four owed before, giving 1 and not 5, and the old name is
    // no longer held.
    EXPECT_EQ(record.LateAnswers(), 1);
    EXPECT_TRUE(record.Holds("R"));
    EXPECT_FALSE(record.Holds("TBLW2"));
}

TEST(ExchangeRecordTest, DroppedAndForgottenExchangesOweNothing) {
    ExchangeRecord record("ERR");
    record.Begin("S", "S");
    record.Transmitted("S");
    // Unlike Over, Drop ends the exchange without turning its unanswered send into a late answer.
    record.Drop();
    EXPECT_FALSE(record.Awaiting());
    EXPECT_EQ(record.LateAnswers(), 0);
    EXPECT_EQ(record.RoleOf("S"), ReplyRole::Stray);

    record.Begin("TBLW2;3", "TBLW2");
    record.Transmitted("TBLW2;3");
    record.Over(3);
    record.Begin("TBLW2;4", "TBLW2");
    // Here one answer is owed from the finished request while a second one is open; Forget clears
    // both, so even an error reply is a stray.
    record.Forget();
    EXPECT_FALSE(record.Awaiting());
    EXPECT_EQ(record.LateAnswers(), 0);
    EXPECT_EQ(record.RoleOf("TBLW2"), ReplyRole::Stray);
    EXPECT_EQ(record.RoleOf("ERR"), ReplyRole::Stray);
}
