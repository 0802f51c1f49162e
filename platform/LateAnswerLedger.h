#pragma once

#include <QAnyStringView>
#include <QString>

namespace platform {

// The answers still owed by requests that are over. A request may go out more than once (resent
// after a silence, Retry, asked again after a damaged reply) and the drive may answer every send,
// each as slowly as the first. Replies that carry no number cannot be told from the answer to the
// next request of their name: only this count can. What stays away for long enough was lost on
// the line and is given up.
class LateAnswerLedger {
public:
    // `answers` more answers named `name` are owed, and awaited for `quietTicksLimit` ticks without
    // one. Owed answers of the same name add up; those of another name are given up (they would
    // answer nothing now).
    void Owe(const QString& name, int answers, int quietTicksLimit);
    // Whether answers of this name are still owed.
    bool Owes(QAnyStringView name) const { return owed_ > 0 && QAnyStringView::equal(name, name_); }
    int Owed() const { return owed_; }
    // One of them came; true when none is owed any longer.
    bool Heard();
    // One tick of the owner's timer; true when the answers still owed were outlived just now.
    bool Tick();
    // Nothing sent before will be answered (the port went away).
    void Forget() { owed_ = 0; }

private:
    QString name_;
    int owed_ = 0;
    int quietTicks_ = 0;
    int quietTicksLimit_ = 0;
};

} // namespace platform
