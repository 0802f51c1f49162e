#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace torvex106 {

// What the link knew when the driver refused a command.
struct RefusalCircumstances {
    bool linked = false;
    bool rtMon = false;
    QString lastCommand;
    std::uint32_t statusWord = 0;
};

// The reason a command failed to execute: CR LF, CR LF and the reason text, or empty when the
// link is not up with the real-time monitor on (the status word is then stale) or no reason
// applies. `text` gives the text of an English string-table number in the current language.
QString ExecutionFailureReason(const RefusalCircumstances& at, const std::function<QString(int)>& text);

// The text of the "ER" box for the kind character of the reply (empty when the reply ends early): "Error", a
// blank, the kind and
// ":", a line break, then the kind's text (with the execution-failure reason for kind 3); a kind
// outside 0 to 3 has no text of its own.
QString DriverErrorText(const QString& kind, const RefusalCircumstances& at,
                        const std::function<QString(int)>& text);

} // namespace torvex106
