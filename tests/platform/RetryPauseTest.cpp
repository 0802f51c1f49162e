// Retries held behind message boxes, one over another included.
#include "platform/RetryPause.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using platform::RetryPause;

// The hold counts by nesting: two Hold objects overlap here, and the end of the inner one must
// leave Paused() true. The timer itself is untouched throughout, in running state and in its
// interval of 250.
TEST(RetryPauseTest, TheTimerGoesOnAndTheRetriesWaitUntilTheLastHoldEnds) {
    QTimer timer;
    timer.setInterval(250);
    timer.start();
    RetryPause pause(&timer);
    {
        const RetryPause::Hold outer(pause);
        EXPECT_TRUE(pause.Paused());
        EXPECT_TRUE(timer.isActive()) << "its ticks draw the clock behind the box";
        {
            const RetryPause::Hold inner(pause); // a box raised behind the first one
            EXPECT_TRUE(pause.Paused());
        }
        EXPECT_TRUE(pause.Paused()) << "the first box is still up";
    }
    EXPECT_FALSE(pause.Paused());
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 250);
}

TEST(RetryPauseTest, ATimerThatIsOffWhenTheLastHoldEndsStaysOff) {
    QTimer timer;
    RetryPause pause(&timer);
    { const RetryPause::Hold hold(pause); }
    EXPECT_FALSE(timer.isActive());

    // An optional lets a hold begin and end between chosen statements, by emplace() and reset(),
    // instead of at a scope's end. Ending a hold must leave the timer as it then stands, running
    // after Restart() and off after stop().
    std::optional<RetryPause::Hold> hold;
    hold.emplace(pause);
    pause.Restart();
    EXPECT_TRUE(timer.isActive()) << "restarted behind the box";
    hold.reset();
    EXPECT_TRUE(timer.isActive());

    hold.emplace(pause);
    timer.stop(); // stopped behind the box
    hold.reset();
    EXPECT_FALSE(timer.isActive());
}

TEST(RetryPauseTest, WithoutATimerTheOwnerAsks) {
    RetryPause pause;
    EXPECT_FALSE(pause.Paused());
    {
        // Destroyed in reverse order, so second ends while first still holds.
        const RetryPause::Hold first(pause);
        const RetryPause::Hold second(pause);
        EXPECT_TRUE(pause.Paused());
    }
    EXPECT_FALSE(pause.Paused());
    pause.Restart(); // nothing to start
}
