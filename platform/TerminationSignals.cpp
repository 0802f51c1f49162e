#include "platform/TerminationSignals.h"

#include "platform/TerminationSignalPipe.h"

#include <QApplication>
#include <QMainWindow>
#include <QSocketNotifier>
#include <unistd.h>

namespace platform {

namespace {

// The quit closes every window first, and one that hides itself instead (a dialog kept for its next
// showing) turns it down. A termination signal ends the program all the same: the windows left are
// closed, main windows last so that what they do on closing sees the others gone, and the loop
// ends.
void EndProgram() {
    const auto closeVisible = [](bool mainWindows) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && (qobject_cast<QMainWindow*>(window) != nullptr) == mainWindows)
                window->close();
    };
    closeVisible(false);
    closeVisible(true);
    QCoreApplication::exit(0);
}

} // namespace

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
        EndProgram();
    });
}

} // namespace platform
