/*
 * Damages or delays single replies on demand. command() files a fault under the text of the
 * request it is meant for; deliver(), given that request and its reply, first sleeps for a pending
 * delay, then applies a pending damage, and erases each as it is used. A request can have one
 * delay and one damage waiting at a time, and a newer command of the same sort replaces the one
 * waiting.
 */
#include "tools/drivesim/Gen2ReplyFaults.h"

#include <QStringList>
#include <QThread>

namespace drivesim {

namespace {

// The frame is STX, two axis characters, ";", the name and its fields, and the terminator.
QByteArray damaged(QByteArray frame, const QByteArray& kind) {
    const qsizetype end = frame.size() - 1;
    // The search starts at 4, past the separator behind the axis characters, so it finds the one
    // behind the name. With -1 the reply has no fields, and the kinds that need one leave it
    // unchanged.
    const qsizetype firstField = frame.indexOf(';', 4);
    if (kind == "missing" && firstField > 0)
        return frame.remove(frame.lastIndexOf(';'), end - frame.lastIndexOf(';'));
    if (kind == "extra") return frame.insert(end, ";0");
    if (kind == "nonhex" && firstField > 0 && firstField + 1 < end)
        return frame.replace(firstField + 1, 1, "G");
    if (kind == "joined" && firstField > 0) {
        const qsizetype second = frame.indexOf(';', firstField + 1);
        if (second > 0) return frame.remove(second, 1);
    }
    if (kind == "name") return frame.replace(4, 1, "?");
    return frame;
}

} // namespace

bool Gen2ReplyFaults::command(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 3) return false;
    const QByteArray request = words[1].toLatin1();
    if (words[0] == QLatin1String("damage")) {
        damage_[request] = words[2].toLatin1();
        return true;
    }
    bool numeric = false;
    const int ms = words[2].toInt(&numeric);
    if (words[0] != QLatin1String("late") || !numeric || ms < 0) return false;
    late_[request] = ms;
    return true;
}

QByteArray Gen2ReplyFaults::deliver(const QByteArray& request, QByteArray frame) {
    if (const auto late = late_.find(request); late != late_.end()) {
        QThread::msleep(ulong(late->second));
        late_.erase(late);
    }
    if (const auto damage = damage_.find(request); damage != damage_.end()) {
        frame = damaged(frame, damage->second);
        damage_.erase(damage);
    }
    return frame;
}

} // namespace drivesim
