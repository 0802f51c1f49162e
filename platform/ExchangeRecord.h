#pragma once

#include "platform/LateAnswerLedger.h"

#include <QAnyStringView>
#include <QString>
#include <utility>

namespace platform {

// What a complete reply is to a link.
enum class ReplyRole {
    Answer,     // it names the awaited request, or it is the driver's error
    LateAnswer, // an answer still owed to a further send of a request that is over
    Stray,      // anything else, a reply from another axis than the one asked included: it answers
                // nothing, ends no wait and stores nothing
};

// The part of a link's exchange record that both programs keep alike: the request awaited, how
// often it reached the line, how many of those sends were answered, how long it has waited, and
// the late answers owed by requests that are over. The one reply rule (RoleOf) is judged against
// it. Resends, time-outs and boxes are each program's own.
//
// A request's name is what its answer carries back: a two-letter code ("PR") or a command word
// ("TBLR2"). The driver's error reply ("ER", "ERR") answers any request.
class ExchangeRecord {
public:
    explicit ExchangeRecord(QString errorReplyName) : errorName_(std::move(errorReplyName)) {}

    // A new request is awaited: `request` is its whole text, `name` the name its answer carries.
    // No send is counted yet (Transmitted does). An exchange still awaited is dropped: a caller
    // that awaits its late answers ends it with Over first.
    void Begin(const QString& request, const QString& name);
    // `request` reached the line; it counts as a send when it is the awaited request.
    void Transmitted(const QString& request);
    // The user chose Retry: the awaited request's wait starts afresh, and so does the time its late
    // answers are awaited for; the sends before may still be answered and stay counted.
    void NewSeries() { ageTicks_ = 0; }

    // The reply rule.
    ReplyRole RoleOf(QAnyStringView replyName, bool fromAskedAxis = true) const;

    // The awaited request's reply came, whatever it held (taken or refused): one send is answered.
    void Answered();
    // The exchange is over (its answer taken, or given up): what its sends still owe comes late,
    // awaited for as long as the exchange took and `marginTicks` more.
    void Over(int marginTicks);
    // The exchange is over and owes nothing: should its answer still come, it is a stray.
    void Drop() { awaiting_ = false; }
    // A late answer came; true when none is owed any longer.
    bool LateAnswerCame() { return late_.Heard(); }
    // One tick of the owner's timer: the awaited exchange ages. True when the late answers still
    // owed were outlived just now.
    bool Tick();
    // Nothing sent before will be answered: the port went away.
    void Forget();

    bool Awaiting() const { return awaiting_; }
    const QString& Request() const { return request_; }
    const QString& Name() const { return name_; }
    int Sends() const { return sends_; }
    int Answers() const { return answers_; }
    int AgeTicks() const { return ageTicks_; }
    // A request of this name must wait: late answers of that name are still owed, and its own
    // answer could not be told from them.
    bool Holds(QAnyStringView name) const { return late_.Owes(name); }
    int LateAnswers() const { return late_.Owed(); }

private:
    QString errorName_;
    QString request_;
    QString name_;
    bool awaiting_ = false;
    int sends_ = 0;
    int answers_ = 0;
    int ageTicks_ = 0;
    LateAnswerLedger late_;
};

} // namespace platform
