/*
 * Raises SIGTERM, SIGINT and SIGHUP in the test's own process and checks that the running event
 * loop ends with 0. The handler is installed once and serves three loops in turn. Each round has a
 * main window that accepts its closing and a modal dialog that refuses it.
 */
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMainWindow>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// A dialog kept for its next showing: its close box only hides it.
class KeptDialog : public QDialog {
protected:
    void closeEvent(QCloseEvent* event) override {
        // Refuses the close, so quitting must not depend on this window's consent.
        event->ignore();
        hide();
    }
};

class RecordingMainWindow : public QMainWindow {
public:
    bool closed = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        closed = true;
        event->accept();
    }
};

} // namespace

TEST(TerminationSignals, EachEndsTheLoopOnceWithADialogUpThatOnlyHidesOnClose) {
    platform::QuitOnTerminationSignals();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        RecordingMainWindow main;
        main.show();
        KeptDialog dialog;
        dialog.setModal(true);
        dialog.show();
        bool timedOut = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Ends a stuck loop with 1 after ten seconds instead of hanging.
        QObject::connect(&watchdog, &QTimer::timeout, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(10000);
        // Queued, so the signal arrives once exec() is running.
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        EXPECT_EQ(QApplication::exec(), 0) << "signal " << signal;
        EXPECT_FALSE(timedOut) << "signal " << signal << " did not end the loop";
        EXPECT_TRUE(main.closed) << "signal " << signal << ": the main window was not closed";
        EXPECT_FALSE(dialog.isVisible());
    }
}
