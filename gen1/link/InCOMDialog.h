#pragma once

#include "gen1/state/Context.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>

namespace torvex106 {

// The busy dialog shown while a table transfer runs. The user cannot close it; the link hides it
// when the transfer ends, on a driver error or on a communication failure, and the program's end
// closes it.
class InCOMDialog : public QDialog {
public:
    InCOMDialog(Context& context, QWidget* parent);
    void LanguageSelect(int language);
    // Shows the dialog modally without waiting for it: the link keeps running behind it.
    void ShowDialog();
    void HideDialog();

    QLabel* Label1 = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Activate();
    // A hidden dialog that is still the active window (the window system may activate it after a
    // quick transfer has hidden it again) would take every key: the window that had the
    // activation gets it back.
    void GiveActivationBack();

    Context& context_;
    QPointer<QWidget> activeBefore_;
};

} // namespace torvex106
