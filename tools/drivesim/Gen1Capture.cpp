/*
 * Plays the capture, alarm and refusal part of the drive. Requests through answer() and console
 * lines through command() change the shared state; unsolicited() has to be polled, for it alone
 * moves an armed capture on to its trigger and then to its data. One timer serves both delays and
 * restarts at each step. The texts returned carry neither axis digit nor framing.
 */
#include "tools/drivesim/Gen1Capture.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace drivesim {

namespace {

QByteArray Hex4(int value) {
    return QByteArray::number(value & 0xFFFF, 16).toUpper().rightJustified(4, '0');
}

} // namespace

std::optional<QByteArray> Gen1Capture::answer(const QByteArray& code, const QByteArray& arguments) {
    // Checked before any state changes, so a refused "wm" arms nothing. The item is compared as
    // text, letter case and leading zeros included.
    if (!refusedCode_.isEmpty() && code == refusedCode_ &&
        (refusedItem_.isEmpty() || arguments.split(';').front() == refusedItem_))
        return "ER" + QByteArray(1, refusalKind_);
    if (code == "wt") {
        settings_ = arguments;
        return code;
    }
    if (code == "wm") {
        settings_ = arguments;
        capture_ = Capture::Armed;
        since_.start();
        return code;
    }
    if (code == "wq") {
        capture_ = Capture::Idle;
        return code;
    }
    if (code == "QP") return code;
    if (code == "AD") return "AD" + alarmData();
    if (code == "AR") {
        alarm_ = 0;
        return code;
    }
    if (code == "HC") {
        history_.fill(0);
        return code;
    }
    return std::nullopt;
}

std::optional<QByteArray> Gen1Capture::unsolicited() {
    // While the trigger is off the timer runs on, so a delay already over fires at the first poll
    // after it is switched on.
    if (capture_ == Capture::Armed && triggerEnabled_ && since_.hasExpired(kTriggerDelayMs)) {
        capture_ = Capture::Triggered;
        since_.start();
        return QByteArray("wr");
    }
    if (capture_ == Capture::Triggered && since_.hasExpired(kDataDelayMs)) {
        capture_ = Capture::Idle;
        const QByteArray data = "wd" + waveData();
        ++captures_;
        return data;
    }
    return std::nullopt;
}

bool Gen1Capture::command(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() == 2 && words[0] == QLatin1String("alarm")) {
        bool ok = false;
        const int number = words[1].toInt(&ok);
        if (!ok || number < 0 || number > 8) return false;
        alarm_ = number;
        if (number != 0) {
            // Copying from the back keeps the overlapping ranges intact; the oldest entry drops
            // out, so 3, 1 becomes 5, 3, 1 when alarm 5 is raised.
            std::copy_backward(history_.begin(), history_.end() - 1, history_.end());
            history_[0] = number;
        }
        return true;
    }
    if (words.size() >= 2 && words.size() <= 4 && words[0] == QLatin1String("refuse")) {
        refusedCode_ = words.size() >= 3 ? words[1].toLatin1() : QByteArray();
        refusalKind_ = words.size() >= 3 ? words[2].toLatin1().front() : '0';
        refusedItem_ = words.size() == 4 ? words[3].toUpper().toLatin1() : QByteArray();
        return words.size() >= 3 || words[1].size() == 2;
    }
    if (words.size() == 2 && words[0] == QLatin1String("trigger")) {
        triggerEnabled_ = words[1] == QLatin1String("on");
        return true;
    }
    if (words.size() >= 2 && words.size() <= 9 && words[0] == QLatin1String("history")) {
        // Filled aside, so a bad entry leaves the present history untouched; places not given
        // become 0.
        std::array<int, 8> history{};
        for (qsizetype i = 1; i < words.size(); ++i) {
            if (words[i].size() != 1 || words[i][0] < u'0' || words[i][0] > u'9') return false;
            history[std::size_t(i - 1)] = words[i][0].unicode() - u'0';
        }
        history_ = history;
        return true;
    }
    return false;
}

// 250 samples: a velocity sine, a torque command that leads it, and a logic signal high over the
// middle of the record; each capture a little shifted so that the previous trace shows beside it.
QByteArray Gen1Capture::waveData() const {
    QByteArray text;
    text.reserve(250 * 12);
    const double phase = 0.35 * captures_;
    for (int i = 0; i < 250; ++i) {
        // One period is 125 samples, so a record holds two; each capture's 0.35 rad moves the
        // curve about 7 samples earlier.
        const double angle = 2 * M_PI * i / 125.0 + phase;
        const int velocity = int(std::lround(1500 * std::sin(angle)));
        const int torque = int(std::lround(800 * std::cos(angle)));
        const int logic = (i >= 80 && i < 170) ? 1 : 0;
        text += Hex4(velocity) + Hex4(torque) + QByteArray::number(logic) + "000";
    }
    return text;
}

QByteArray Gen1Capture::alarmData() const {
    // Alarm N sets bit N - 1: alarm 4 gives 08, alarm 8 gives 80, none gives 00.
    QByteArray text =
        QByteArray::number(alarm_ != 0 ? 1 << (alarm_ - 1) : 0, 16).toUpper().rightJustified(2, '0');
    for (int entry : history_)
        text += ';' + QByteArray::number(entry);
    return text;
}

} // namespace drivesim
