#pragma once

#include "bench/BlockingWait.h"
#include "bench/SoakFigures.h"
#include "tests/support/SimulatedDrive.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace soak {

// Clicks `button` as a user does; false when it is disabled.
inline bool Click(QAbstractButton* button) {
    if (!button->isEnabled()) return false;
    button->click();
    return true;
}

// A command of a window that the user clicks while a transfer runs.
struct UserCommand {
    QString name;
    std::function<bool()> click; // false when it cannot be clicked now
    QString request;             // how the request the drive hears begins, as its trace shows it
};

// The user while a transfer runs: up to two clicks at random moments in its first seconds, each a
// window's command or, now and then, another axis chosen and the drive's own chosen again a
// little later.
class User {
public:
    User(std::mt19937& random, testing_support::SimulatedDrive& drive, std::vector<UserCommand> commands,
         std::function<void(bool away)> chooseAxis)
        : random_(random), drive_(drive), commands_(std::move(commands)), chooseAxis_(std::move(chooseAxis)) {
    }

    // Runs the program until `ended` holds, clicking meanwhile; false when it did not end within
    // `limitMs`. The drive's axis is chosen again before it returns.
    bool runUntil(const std::function<bool()>& ended, int limitMs) {
        changedAxis_ = false;
        clicked_.clear();
        std::vector<std::pair<qint64, int>> plan; // when, which (-1: another axis)
        for (int n = std::uniform_int_distribution<int>(0, 2)(random_); n > 0; --n) {
            const bool axis = std::uniform_int_distribution<int>(0, 9)(random_) == 0;
            plan.emplace_back(
                std::uniform_int_distribution<int>(0, 2500)(random_),
                axis ? -1 : std::uniform_int_distribution<int>(0, int(commands_.size()) - 1)(random_));
        }
        std::sort(plan.begin(), plan.end());
        QElapsedTimer clock;
        clock.start();
        std::optional<qint64> backAt;
        std::size_t next = 0;
        const bool done = bench::WaitUntil(
            [&] {
                const qint64 now = clock.elapsed();
                if (backAt && now >= *backAt) {
                    chooseAxis_(false);
                    backAt.reset();
                }
                if (next < plan.size() && now >= plan[next].first && !ended()) {
                    const int which = plan[next++].second;
                    if (which < 0 && !backAt) {
                        chooseAxis_(true);
                        changedAxis_ = true;
                        backAt = now + std::uniform_int_distribution<int>(200, 1500)(random_);
                    } else if (which >= 0) {
                        click(which);
                    }
                }
                return ended();
            },
            limitMs);
        if (backAt) chooseAxis_(false);
        return done;
    }

    bool changedAxis() const { return changedAxis_; }

    // Whether each command clicked in the last run reached the drive, unless another axis was
    // chosen meanwhile (which may drop it).
    void judgeCommands(Figures& figures, int transfer) {
        for (const auto& [which, clicks] : clicked_) {
            const UserCommand& command = commands_[std::size_t(which)];
            const bool reached = changedAxis_ || heard(command.request, clicks.before + clicks.count);
            for (int n = 0; n < clicks.count; ++n)
                figures.command(transfer, command.name, reached);
        }
    }

private:
    struct Clicks {
        qsizetype before = 0; // how often the drive had heard it before the first click
        int count = 0;
    };

    void click(int which) {
        const UserCommand& command = commands_[std::size_t(which)];
        const qsizetype before = heardCount(command.request);
        if (!command.click()) return;
        Clicks& clicks = clicked_[which];
        if (clicks.count++ == 0) clicks.before = before;
    }
    // Whether the drive heard `request` as often as expected, waiting a few seconds for a command
    // still in the queue.
    bool heard(const QString& request, qsizetype expected) {
        for (int wait = 0; wait < 12; ++wait) {
            if (heardCount(request) >= expected) return true;
            bench::RunEventsFor(250);
        }
        return heardCount(request) >= expected;
    }
    qsizetype heardCount(const QString& request) const {
        const QStringList requests = drive_.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [&](const QString& heard) { return heard.startsWith(request); });
    }

    std::mt19937& random_;
    testing_support::SimulatedDrive& drive_;
    std::vector<UserCommand> commands_;
    std::function<void(bool away)> chooseAxis_;
    bool changedAxis_ = false;
    std::map<int, Clicks> clicked_; // by command
};

} // namespace soak
