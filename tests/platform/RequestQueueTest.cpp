/*
 * Checks a queue whose requests leave by kind, Identification first, then Command, Step and Poll,
 * and within a kind in the order posted. Only one Poll waits at a time: a newer one replaces it. A
 * held request stands ahead of every kind until it is taken or dropped. A request can carry a
 * notice that is called with its text when it is dropped, but not when a newer poll replaces it.
 */
#include "platform/RequestQueue.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using platform::RequestKind;
using Queue = platform::RequestQueue<QString>;

namespace {

// Takes requests until none is left and returns their texts in the order they left. The queue is
// empty afterwards, so a test can go on using it.
QStringList Drain(Queue& queue) {
    QStringList order;
    while (auto request = queue.TakeNext())
        order << request->text;
    return order;
}

} // namespace

TEST(RequestQueue, GoesOutByKindThenInTheOrderPosted) {
    Queue queue;
    queue.Post(RequestKind::Poll, "poll");
    queue.Post(RequestKind::Step, "step 2");
    queue.Post(RequestKind::Command, "alarm reset");
    queue.Post(RequestKind::Command, "servo off");
    queue.Post(RequestKind::Identification, "who");
    EXPECT_EQ(Drain(queue), QStringList({"who", "alarm reset", "servo off", "step 2", "poll"}));
    EXPECT_TRUE(queue.IsEmpty());
    // An empty queue answers with a null pointer, so Next must be checked before it is followed.
    EXPECT_EQ(queue.Next(), nullptr);
}

// The kind alone decides the replacement: "alarm" takes the place of "status" although the texts
// differ, while two equal "jog" commands both stay, as each is an action of its own.
TEST(RequestQueue, ANewerPollTakesTheOlderOnesPlaceAndNothingElseIsReplaced) {
    Queue queue;
    QStringList dropped;
    const auto tell = [&dropped](const QString& text) { dropped << text; };
    queue.Post(RequestKind::Poll, "status", tell);
    queue.Post(RequestKind::Command, "jog", tell);
    queue.Post(RequestKind::Command, "jog", tell);
    queue.Post(RequestKind::Step, "step 1", tell);
    queue.Post(RequestKind::Step, "step 2", tell);
    queue.Post(RequestKind::Poll, "alarm", tell);
    EXPECT_TRUE(dropped.isEmpty());
    EXPECT_EQ(Drain(queue), QStringList({"jog", "jog", "step 1", "step 2", "alarm"}));
}

// The notices come in the order the requests would have gone out, not as posted: the reset is told
// before the step. They run after the removal is finished, so a notice can post without disturbing
// it. The "again" posted that way stays in the queue, although the condition would have matched
// it.
TEST(RequestQueue, DroppingTellsEachAskerOfItsOwnOnceTheQueueIsWhole) {
    Queue queue;
    QStringList heard;
    queue.Post(RequestKind::Step, "step", [&](const QString& text) { heard << "transfer: " + text; });
    queue.Post(RequestKind::Command, "reset", [&](const QString& text) {
        heard << "window: " + text;
        // The notice may post anew: the queue is consistent again when it is told.
        queue.Post(RequestKind::Command, "again");
    });
    queue.Post(RequestKind::Poll, "poll");
    queue.DropIf([](const Queue::Request& r) { return r.kind != RequestKind::Poll; });
    EXPECT_EQ(heard, QStringList({"window: reset", "transfer: step"}));
    EXPECT_TRUE(queue.Holds(RequestKind::Command));
    EXPECT_FALSE(queue.Holds(RequestKind::Step));
    EXPECT_EQ(Drain(queue), QStringList({"again", "poll"}));
}

TEST(RequestQueue, DropAllEmptiesItAndTellsEveryAsker) {
    Queue queue;
    int told = 0;
    queue.Post(RequestKind::Identification, "who", [&](const QString&) { ++told; });
    queue.Post(RequestKind::Command, "cmd", [&](const QString&) { ++told; });
    // A request without a notice must be dropped without calling anything, so the count stays at
    // two.
    queue.Post(RequestKind::Poll, "poll"); // no one to tell
    queue.DropAll();
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(queue.IsEmpty());
}

// Hold puts its request in front even of "step 3", which is of the same kind and was posted
// earlier. Once it is taken, the usual order by kind applies again to everything that gathered
// behind it.
TEST(RequestQueue, AHeldRequestStaysAtTheHeadWhateverIsPostedBehindIt) {
    Queue queue;
    queue.Post(RequestKind::Step, "step 3");
    queue.Hold(RequestKind::Step, "step 2");
    EXPECT_TRUE(queue.NextHeld());
    queue.Post(RequestKind::Command, "alarm reset");
    queue.Post(RequestKind::Identification, "who");
    queue.Post(RequestKind::Poll, "poll");
    EXPECT_EQ(queue.Next()->text, "step 2");
    EXPECT_EQ(queue.TakeNext()->text, "step 2");
    EXPECT_FALSE(queue.NextHeld());
    queue.Post(RequestKind::Command, "servo off");
    EXPECT_EQ(Drain(queue), QStringList({"who", "alarm reset", "servo off", "step 3", "poll"}));
}

TEST(RequestQueue, DroppingAHeldRequestFreesTheHead) {
    Queue queue;
    queue.Post(RequestKind::Command, "reset");
    queue.Hold(RequestKind::Step, "step");
    queue.DropIf([](const Queue::Request& r) { return r.kind == RequestKind::Step; });
    EXPECT_FALSE(queue.NextHeld());
    // Were the head still held, "who" could not pass the waiting reset.
    queue.Post(RequestKind::Identification, "who");
    EXPECT_EQ(Drain(queue), QStringList({"who", "reset"}));

    // The opposite case: dropping a request that waits behind the held one must not release the
    // hold.
    queue.Hold(RequestKind::Step, "step");
    queue.Post(RequestKind::Command, "reset");
    queue.DropIf([](const Queue::Request& r) { return r.kind == RequestKind::Command; });
    EXPECT_TRUE(queue.NextHeld()) << "the held one is still there";
    EXPECT_EQ(Drain(queue), QStringList({"step"}));
}

// HoldNext pins the request already at the head, where Hold brings in a new one. Without the pin,
// "alarm reset" and "who" would both overtake "step 4".
TEST(RequestQueue, AHeldHeadKeepsItsPlaceUntilTakenOrDropped) {
    Queue queue;
    queue.Post(RequestKind::Step, "step 4");
    queue.HoldNext();
    queue.Post(RequestKind::Command, "alarm reset");
    queue.Post(RequestKind::Identification, "who");
    EXPECT_TRUE(queue.NextHeld());
    EXPECT_EQ(queue.Next()->text, "step 4");
    EXPECT_EQ(queue.TakeNext()->text, "step 4");
    EXPECT_FALSE(queue.NextHeld());
    queue.Post(RequestKind::Step, "step 5");
    queue.Post(RequestKind::Identification, "again");
    EXPECT_EQ(Drain(queue), QStringList({"who", "again", "alarm reset", "step 5"}));

    queue.Post(RequestKind::Step, "step 6");
    queue.HoldNext();
    queue.DropIf([](const Queue::Request& r) { return r.kind == RequestKind::Step; });
    EXPECT_FALSE(queue.NextHeld());
    // Posted before "servo off" yet sent after it, which shows that the hold went with the dropped
    // "step 6" and did not pass to the next request.
    queue.Post(RequestKind::Step, "step 7");
    queue.Post(RequestKind::Command, "servo off");
    EXPECT_EQ(Drain(queue), QStringList({"servo off", "step 7"}));

    // A hold on an empty queue must leave no trace, or it could pin whichever request is posted
    // next.
    queue.HoldNext();
    EXPECT_FALSE(queue.NextHeld()) << "an empty queue holds nothing";
}
