#pragma once

#include <QList>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace platform {

// Who a request is for, which also decides when it goes: the drive is asked who it is before
// anything else, then for the alarms it reports, a user's command goes between a transfer's steps,
// and a poll only fills a line that nothing else wants.
enum class RequestKind {
    Identification,
    AlarmFetch, // the link's own, once the drive reports an alarm
    Command,    // a window's, on the user's behalf
    Step,       // of a transfer, one at a time
    Poll,
};

// Everything a link will send that is not yet on the line, each request with the one who asked for
// it. Nothing here overwrites or loses a request: each goes out once, in turn, or its asker is told
// that it was dropped. A request whose turn has come but may not go yet (answers to an earlier one
// of its name are still owed) keeps its place at the head: it goes next.
//
// `Text` is what a program puts on the line: a framed request, or a command the link frames.
template <typename Text> class RequestQueue {
public:
    // Told when a request will not go after all (the port was lost, another axis chosen, the drive
    // must be identified first), with the request as it was posted.
    using Dropped = std::function<void(const Text&)>;

    struct Request {
        Text text;
        RequestKind kind;
        Dropped dropped;
    };

    // Adds a request behind those of its kind, and behind a held head whatever its kind. The
    // link's own poll is only ever one: a newer one takes the older one's place, which goes to no
    // one.
    void Post(RequestKind kind, Text text, Dropped dropped = {}) {
        if (kind == RequestKind::Poll)
            DropIf([](const Request& r) { return r.kind == RequestKind::Poll; }, false);
        const auto behind = std::find_if(requests_.begin() + (held_ ? 1 : 0), requests_.end(),
                                         [kind](const Request& r) { return r.kind > kind; });
        requests_.insert(behind, Request{std::move(text), kind, std::move(dropped)});
    }
    // A request whose turn has come but which may not go yet: it is put at the head and held
    // there (see HoldNext).
    void Hold(RequestKind kind, Text text, Dropped dropped = {}) {
        requests_.prepend(Request{std::move(text), kind, std::move(dropped)});
        HoldNext();
    }

    bool IsEmpty() const { return requests_.isEmpty(); }
    // The request whose turn it is, if any.
    const Request* Next() const { return requests_.isEmpty() ? nullptr : &requests_.first(); }
    std::optional<Request> TakeNext() {
        held_ = false;
        if (requests_.isEmpty()) return std::nullopt;
        return requests_.takeFirst();
    }
    // The request whose turn has come may not go yet: it stays at the head, whatever is posted
    // meanwhile, until it is taken or dropped.
    void HoldNext() { held_ = !requests_.isEmpty(); }
    bool NextHeld() const { return held_; }
    bool Holds(RequestKind kind) const {
        return std::any_of(requests_.begin(), requests_.end(),
                           [kind](const Request& r) { return r.kind == kind; });
    }

    // Drops every request for which `which` is true, telling each one's asker.
    template <typename Predicate> void DropIf(Predicate which, bool tell = true) {
        QList<Request> dropped;
        if (held_ && which(std::as_const(requests_.first()))) held_ = false;
        for (auto it = requests_.begin(); it != requests_.end();) {
            if (which(std::as_const(*it))) {
                dropped.append(std::move(*it));
                it = requests_.erase(it);
            } else {
                ++it;
            }
        }
        // Told only once the queue is whole again: an asker may post anew from its notice.
        if (!tell) return;
        for (const Request& request : std::as_const(dropped))
            if (request.dropped) request.dropped(request.text);
    }
    // Nothing waiting will go: each asker hears of its own.
    void DropAll() {
        DropIf([](const Request&) { return true; });
    }

private:
    QList<Request> requests_; // in the order they go
    bool held_ = false;       // the head's turn has come; nothing is put before it
};

} // namespace platform
