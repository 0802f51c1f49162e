/*
 * Judges replies against the one awaited request and passes the unanswered sends of a finished one
 * to the ledger of late answers.
 */
#include "platform/ExchangeRecord.h"

namespace platform {

void ExchangeRecord::Begin(const QString& request, const QString& name) {
    request_ = request;
    name_ = name;
    awaiting_ = true;
    sends_ = answers_ = ageTicks_ = 0;
}

void ExchangeRecord::Transmitted(const QString& request) {
    if (awaiting_ && request == request_) ++sends_;
}

ReplyRole ExchangeRecord::RoleOf(QAnyStringView replyName, bool fromAskedAxis) const {
    if (!fromAskedAxis) return ReplyRole::Stray;
    const bool driverError = QAnyStringView::equal(replyName, errorName_);
    // Owed answers are matched first: a driver error that comes while any is owed counts for the
    // old request, not for the awaited one.
    if (late_.Owed() > 0 && (driverError || late_.Owes(replyName))) return ReplyRole::LateAnswer;
    if (awaiting_ && (driverError || QAnyStringView::equal(replyName, name_))) return ReplyRole::Answer;
    return ReplyRole::Stray;
}

void ExchangeRecord::Answered() {
    if (awaiting_) ++answers_;
}

void ExchangeRecord::Over(int marginTicks) {
    if (!awaiting_) return;
    awaiting_ = false;
    // Three sends with one answered leave two owed; a difference of zero adds nothing.
    late_.Owe(name_, sends_ - answers_, ageTicks_ + marginTicks);
}

bool ExchangeRecord::Tick() {
    if (awaiting_) ++ageTicks_;
    return late_.Tick();
}

void ExchangeRecord::Forget() {
    Drop();
    late_.Forget();
}

} // namespace platform
