#include "gen1/program/Program.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::QuitOnTerminationSignals();
    torvex106::Program program(platform::QtServices());
    // The start-up may ask the user (a port that does not open); it runs inside the event loop so
    // that a termination signal arriving meanwhile still ends the program.
    QTimer::singleShot(0, &app, [&program] { program.Start(); });
    return app.exec();
}
