#pragma once

#include "gen1/state/Context.h"

#include <QDialog>
#include <QLabel>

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
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Activate();

    Context& context_;
};

} // namespace torvex106
