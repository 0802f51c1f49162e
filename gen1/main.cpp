#include "gen1/shell/Program.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::QuitOnTerminationSignals();
    torvex106::Program program(platform::QtServices());
    program.Start();
    return app.exec();
}
