#include "platform/TerminationSignals.h"

#include "platform/TerminationSignalPipe.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <unistd.h>

namespace platform {

void QuitOnTerminationSignals() {
    static bool watched = false;
    if (watched) return;
    const int pipeEnd = TerminationSignalPipe();
    if (pipeEnd < 0) return;
    watched = true;
    auto* notifier = new QSocketNotifier(pipeEnd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [pipeEnd] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(pipeEnd, &byte, 1);
        QCoreApplication::quit();
    });
}

} // namespace platform
