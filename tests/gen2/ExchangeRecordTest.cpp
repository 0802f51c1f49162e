// The exchange record on its own: which reply answers, which comes late, what a request of the
// same name waits for and for how long.
#include "gen2/link/ExchangeRecord.h"

#include <gtest/gtest.h>

namespace torvex2 {
namespace {

// The literal is split after \x02 because a hex escape takes in every hex digit that follows, so
// the zeros of the address would become part of it.
QByteArray Request(const QByteArray& command) {
    return "\x02"
           "00;" +
           command + "\x04";
}

// The record keeps the command up to its first semicolon, here "TBLR2", and compares whole names:
// the shorter "TBLR" is a stray although it is a prefix. "ERR" answers too, whatever was asked.
TEST(ExchangeRecordTest, OnlyTheRequestsOwnNameOrADriverErrorAnswers) {
    ExchangeRecord exchange;
    EXPECT_EQ(exchange.RoleOf("S", "00"), ReplyRole::Stray) << "nothing asked yet";
    exchange.Sent(Request("TBLR2;5"));
    const struct {
        QByteArray name;
        ReplyRole role;
    } cases[] = {{"TBLR2", ReplyRole::Answer}, {"ERR", ReplyRole::Answer}, {"TBLR", ReplyRole::Stray},
                 {"TBLW2", ReplyRole::Stray},  {"S", ReplyRole::Stray},    {"", ReplyRole::Stray}};
    for (const auto& c : cases)
        EXPECT_EQ(exchange.RoleOf(c.name, "00"), c.role) << c.name.constData();
    EXPECT_EQ(exchange.Name(), "TBLR2");
}

// Two sends and one answer leave one answer owed once the exchange is over. Until it comes, a new
// "TBLR2" is held, since the old reply could be taken for the new one's; "S" has another name and
// may go. An "ERR" in this time also counts as the late answer.
TEST(ExchangeRecordTest, AnswersOwedToFurtherSendsComeLateAndHoldTheNextRequestOfTheirName) {
    ExchangeRecord exchange;
    exchange.Sent(Request("TBLR2;5"));
    for (int tick = 0; tick < 31; ++tick)
        exchange.Tick();
    exchange.Sent(Request("TBLR2;5")); // Retry
    EXPECT_EQ(exchange.Sends(), 2);
    // The age runs on from the first send; the retry doesn't set it back to zero.
    EXPECT_EQ(exchange.AgeTicks(), 31);
    exchange.Answered();
    exchange.Over();
    EXPECT_EQ(exchange.LateAnswers(), 1);
    EXPECT_TRUE(exchange.Holds("TBLR2"));
    EXPECT_FALSE(exchange.Holds("S"));
    EXPECT_EQ(exchange.RoleOf("TBLR2", "00"), ReplyRole::LateAnswer);
    EXPECT_EQ(exchange.RoleOf("ERR", "00"), ReplyRole::LateAnswer);
    EXPECT_TRUE(exchange.LateAnswerCame());
    EXPECT_FALSE(exchange.Holds("TBLR2"));
}

// The exchange lasted 5 ticks, so the owed answer is waited for 5 + 3 = 8 ticks. The ninth tick
// returns true and frees the name, so a reply that was lost for good can't block its request for
// ever.
TEST(ExchangeRecordTest, LateAnswersThatStayAwayAreOutlived) {
    ExchangeRecord exchange;
    exchange.Sent(Request("R;01"));
    for (int tick = 0; tick < 5; ++tick)
        exchange.Tick();
    exchange.Sent(Request("R;01"));
    exchange.Answered();
    exchange.Over();
    // As long as the exchange took, and three ticks more.
    for (int tick = 0; tick < 8; ++tick)
        EXPECT_FALSE(exchange.Tick()) << tick;
    EXPECT_TRUE(exchange.Tick());
    EXPECT_FALSE(exchange.Holds("R"));
}

// Two sends and one answer would leave one owed for a table or block read, but for these names the
// count stays at 0. A new record per command keeps one case from affecting the next.
TEST(ExchangeRecordTest, PollsAndIdentificationOweNothingThatCouldBeMistaken) {
    for (const QByteArray command : {"S", "CND", "VV", "ALM", "IO", "MON", "RESET"}) {
        ExchangeRecord exchange;
        exchange.Sent(Request(command));
        exchange.Sent(Request(command));
        exchange.Answered();
        exchange.Over();
        EXPECT_EQ(exchange.LateAnswers(), 0) << command.constData();
    }
}

// Drop ends the waiting for "S", so its reply is then a stray. Over without Answered leaves both
// sends of "TBLW2" owed, and Forget clears that debt as well, so a later reply isn't even taken as
// late.
TEST(ExchangeRecordTest, ARequestGivenUpOrForgottenAwaitsNothing) {
    ExchangeRecord exchange;
    exchange.Sent(Request("S"));
    exchange.Drop();
    EXPECT_FALSE(exchange.Awaiting());
    EXPECT_EQ(exchange.RoleOf("S", "00"), ReplyRole::Stray);

    exchange.Sent(Request("TBLW2;3"));
    exchange.Sent(Request("TBLW2;3"));
    exchange.Over();
    EXPECT_EQ(exchange.LateAnswers(), 2);
    exchange.Forget();
    EXPECT_EQ(exchange.LateAnswers(), 0);
    EXPECT_EQ(exchange.RoleOf("TBLW2", "00"), ReplyRole::Stray);
}

// The asked axis is the request's first field, if that is a two-character address. "03,S" and "0S"
// are not, so a reply from axis 03 or 04 still answers them. "99" accepts a reply from axis 07.
TEST(ExchangeRecordTest, AReplyFromAnotherAxisIsAStrayUnlessAnyAxisMayAnswer) {
    const struct {
        QByteArray request;
        QByteArray replyName;
        QByteArray replyAxis;
        ReplyRole role;
    } cases[] = {
        {"03;R;00", "R", "03", ReplyRole::Answer},
        {"03;R;00", "R", "00", ReplyRole::Stray},
        {"03;R;00", "ERR", "04", ReplyRole::Stray},
        {"9A;R;00", "R", "9A", ReplyRole::Answer},
        {"99;S", "S", "07", ReplyRole::Answer},
        // "9A" reaches whichever drive is there, and it may answer with its own number.
        {"9A;CND", "CND", "03", ReplyRole::Answer},
        {"9A;CND", "ERR", "05", ReplyRole::Answer},
        // Free text carrying no address: no axis was asked, so none can be another.
        {"S", "ERR", "03", ReplyRole::Answer},
        {"0S", "ERR", "03", ReplyRole::Answer},
        {"03,S;1", "ERR", "04", ReplyRole::Answer},
    };
    for (const auto& c : cases) {
        ExchangeRecord exchange;
        exchange.Sent("\x02" + c.request + "\x04");
        EXPECT_EQ(exchange.RoleOf(c.replyName, c.replyAxis), c.role)
            << c.request.constData() << " answered by " << c.replyAxis.constData();
    }
}

// Refused returns the number of the refusal within the current series, and Retried starts that
// count and the age again. Without this, the 600 ticks spent behind the box would count as
// exchange time and lengthen the wait for late answers.
TEST(ExchangeRecordTest, RetryStartsANewSeriesOfTriesAndTheWaitIsTheRecords) {
    ExchangeRecord exchange;
    exchange.Sent(Request("TBLW2;3"));
    EXPECT_EQ(exchange.Refused(), 1);
    exchange.Sent(Request("TBLW2;3"));
    EXPECT_EQ(exchange.Refused(), 2);
    for (int tick = 0; tick < 600; ++tick)
        exchange.Tick();
    exchange.Retried();
    EXPECT_EQ(exchange.Refused(), 1);
    EXPECT_EQ(exchange.AgeTicks(), 0) << "the time the box was up is not the exchange's";

    exchange.Armed();
    EXPECT_TRUE(exchange.ReplyAwaited());
    // The wait is 31 ticks, so 30 pass without effect and the next one reports the time-out.
    for (int tick = 0; tick < 30; ++tick)
        EXPECT_FALSE(exchange.WatchdogTick()) << tick;
    EXPECT_TRUE(exchange.WatchdogTick()) << "on the 31st tick";
    // The shortened wait of 4 ticks holds until a reply comes; ReplyCame then restores 31 and
    // stops the waiting.
    exchange.ShortenWait();
    EXPECT_EQ(exchange.TicksBeforeTimeOut(), 4);
    exchange.ReplyCame();
    EXPECT_FALSE(exchange.ReplyAwaited());
    EXPECT_EQ(exchange.TicksBeforeTimeOut(), 31);
}

} // namespace
} // namespace torvex2
