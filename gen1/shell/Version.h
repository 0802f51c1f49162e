#pragma once

#include "gen1/shell/Context.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace torvex106 {

// The program's version and that of the connected driver.
class Version : public QDialog {
public:
    Version(Context& context, QWidget* parent);
    void LanguageSelect(int language);

    QLabel* Label1; // the product name
    QLabel* Label2;
    QLabel* LblVer;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* LblZanthM1Ver;
    QPushButton* CmdOk;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Activate();
    void CmdOk_Click();

    Context& context_;
};

// The program's version x 100.
constexpr int kProgramVersion = 106;

} // namespace torvex106
