#pragma once

// The whole program with the parameter editor in front, for tests that use it as a user does.
#include "Torvex2Fixture.h"
#include "gen2/program/MDItbl.h"
#include "gen2/program/ServiceMode.h"
#include "gen2/windows/Prm_Writ.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>

class PrmWritFixture : public Torvex2Fixture {
protected:
    void SetUp() override {
        Torvex2Fixture::SetUp();
        // The tests tick the supervisor by hand; its real timer must not fire in processEvents.
        titleBar().TimerDateTime.stop();
        QApplication::setActiveWindow(&program->mainWindow());
        program->mainWindow().activateWindow();
        for (QMdiSubWindow* frame : program->mainWindow().mdiArea->subWindowList())
            if (frame->widget() == &prm()) program->mainWindow().mdiArea->setActiveSubWindow(frame);
        QApplication::processEvents();
    }

    torvex2::Prm_Writ& prm() { return *windows().prmWrit; }
    QString text(int n) { return prm().TxtPrm[n]->text(); }
    void setText(int n, const QString& text) { prm().TxtPrm[n]->setText(text); }

    void focus(int n) {
        prm().SSTabPrm->setCurrentIndex(n / 10);
        prm().TxtPrm[n]->setFocus();
        QApplication::processEvents();
    }
    // The user enters a field and types a new text.
    void type(int n, const QString& text) {
        focus(n);
        setText(n, text);
    }
    void key(int n, Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(prm().TxtPrm[n], &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(prm().TxtPrm[n], &release);
        QApplication::processEvents();
    }
    int focused() {
        const auto& fields = prm().TxtPrm;
        const auto it = std::find(fields.begin(), fields.end(), QApplication::focusWidget());
        return it == fields.end() ? -1 : int(it - fields.begin());
    }
    // Service mode as the password dialog switches it.
    void enterServiceMode() { torvex2::SetServiceMode(program->windows(), true); }
    QString file(const char* name) const {
        return QDir(env.programFolder()).filePath(QString::fromLatin1(name));
    }
};
