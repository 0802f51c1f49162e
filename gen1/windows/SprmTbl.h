#pragma once

#include "gen1/windows/TableCommands.h"

#include <QLabel>
#include <QTabWidget>
#include <QWidget>

namespace torvex106 {

// The system parameter table: parameters 60 to 119 (field i is parameter 60 + i) on six pages of
// ten, with fixed texts. It has no menu entry: a hidden gesture on the parameter table opens it,
// and closing it only hides it. Its values move with the parameter table's buttons.
class SprmTbl : public QWidget {
public:
    explicit SprmTbl(Context& context);

    // Shows the window (the hidden gesture).
    void ShowWindow();

    // Event handlers, named after control and event.
    void Form_Load();
    void TxtPrm_KeyDown(int index, int keyCode);
    void TxtPrm_LostFocus(int index);

    QTabWidget* SSTabSprm = nullptr;
    std::array<QLabel*, 60> Label1{};
    std::array<QLineEdit*, 60> TxtPrm{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Context& context_;
};

} // namespace torvex106
