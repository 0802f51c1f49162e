#pragma once

#include "platform/MessageBoxes.h"

#include <cstdio>

namespace bench {

// No one answers boxes in a benchmark: each is printed and cancelled, which ends a stuck transfer.
class PrintedMessageBoxes final : public platform::MessageBoxes {
public:
    platform::MsgAnswer show(const platform::MessageRequest& request) override {
        std::fprintf(stderr, "message box: %s\n", qPrintable(request.text));
        return request.buttons == platform::MsgButtons::Ok ? platform::MsgAnswer::Ok
                                                           : platform::MsgAnswer::Cancel;
    }
};

} // namespace bench
