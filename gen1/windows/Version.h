#pragma once

#include "gen1/state/Context.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace torvex106 {

// The program's version and that of the connected driver.
class Version : public QDialog {
public:
    Version(Context& context, QWidget* parent);
    void LanguageSelect(int language);

    QLabel* Label1 = nullptr; // the product name
    QLabel* Label2 = nullptr;
    QLabel* LblVer = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* LblZanthM1Ver = nullptr;
    QPushButton* CmdOk = nullptr;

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
