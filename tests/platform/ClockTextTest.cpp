// The status bar's clock label: whole, of fixed size, growing only when a text needs more room.
#include "platform/ClockText.h"

#include "support/WaitFor.h"

#include <QDateTime>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

using platform::ClockText;

namespace {

bool IsFixedAtItsHint(const QLabel& label) {
    return label.minimumSize() == label.maximumSize() && label.minimumWidth() >= label.sizeHint().width() &&
           label.minimumHeight() == label.sizeHint().height();
}

// Shows the clock on `label` until the second it shows has changed (at most about a second).
bool ShowTheNextSecond(ClockText& clock, QLabel& label) {
    const QString before = label.text();
    return testing_support::WaitFor([&] {
        clock.ShowOn(label);
        return label.text() != before;
    }, 3000);
}

} // namespace

TEST(ClockTextTest, ShowsTheDateAndTimeWholeInALabelOfFixedSize) {
    QWidget bar;
    auto* layout = new QHBoxLayout(&bar);
    auto* label = new QLabel(&bar);
    layout->addStretch(1);
    layout->addWidget(label);
    ClockText clock;

    clock.ShowOn(*label);
    const QString year = QString::number(QDate::currentDate().year() % 100);
    EXPECT_TRUE(label->text().contains(year)) << label->text().toStdString();
    EXPECT_TRUE(IsFixedAtItsHint(*label)) << "a new second must not lay the bar out again";

    // A larger font needs more room: the label grows with the next second's text.
    QFont larger = label->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    label->setFont(larger);
    ASSERT_TRUE(ShowTheNextSecond(clock, *label));
    EXPECT_TRUE(IsFixedAtItsHint(*label));
    const int grown = label->width();

    // Back to a smaller one, it keeps its room rather than shifting the bar.
    QFont smaller = larger;
    smaller.setPointSizeF(larger.pointSizeF() / 4);
    label->setFont(smaller);
    ASSERT_TRUE(ShowTheNextSecond(clock, *label));
    EXPECT_EQ(label->minimumWidth(), grown);
    EXPECT_EQ(label->maximumWidth(), grown);
    EXPECT_EQ(label->height(), label->sizeHint().height());
}
