/*
 * Runs the program inside a QApplication, which must exist before any widget is built.
 */
#include "gen2/program/Program.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::QuitOnTerminationSignals();
    torvex2::Program program(platform::QtServices());
    program.Start();
    return app.exec();
}
