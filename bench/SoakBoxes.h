#pragma once

#include "platform/MessageBoxes.h"

#include <QString>
#include <map>
#include <random>

namespace soak {

// The user at the message boxes: a Retry/Cancel box is answered Retry or Cancel at random, every
// other box with its first button. A box answered other than Retry tells the user that what ran
// has ended (or asks before it goes on); Retry tells nothing yet.
class Boxes final : public platform::MessageBoxes {
public:
    explicit Boxes(std::mt19937& random) : random_(random) {}

    platform::MsgAnswer show(const platform::MessageRequest& request) override {
        ++shown_[request.text.section(QLatin1Char('\r'), 0, 0).left(70)];
        if (request.buttons == platform::MsgButtons::RetryCancel &&
            std::uniform_int_distribution<int>(0, 1)(random_) == 0) {
            ++retried_;
            return platform::MsgAnswer::Retry;
        }
        ++told_;
        switch (request.buttons) {
        case platform::MsgButtons::YesNo:
            return platform::MsgAnswer::Yes;
        case platform::MsgButtons::RetryCancel:
            return platform::MsgAnswer::Cancel;
        default:
            return platform::MsgAnswer::Ok;
        }
    }

    int told() const { return told_; }
    int retried() const { return retried_; }
    // Boxes shown by their first line.
    const std::map<QString, int>& shown() const { return shown_; }

private:
    std::mt19937& random_;
    int told_ = 0;
    int retried_ = 0;
    std::map<QString, int> shown_;
};

} // namespace soak
