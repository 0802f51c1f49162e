#pragma once

#include "gen2/protocol/CstLogoFile.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

namespace torvex2 {

// The branding editor: standard or customised branding and the customer's company, software and
// drive names. OK writes CstLogo.dat and ends the program, so that the next start applies it;
// Cancel and the close box go back to the names last read or written.
class frm_LogoCustmize final : public QWidget {
    Q_OBJECT
public:
    frm_LogoCustmize(const platform::Services& services, const platform::StringTable& texts,
                     const int& languageBase, QWidget* parent);

    // What a read of CstLogo.dat got, into the controls; it becomes what Cancel returns to.
    void ShowRead(const LogoFileRead& read);
    // The branding the controls hold.
    LogoSettings Settings() const;

    void Form_Load();
    void Opt_LOGO_Click(int index);
    void cmd_OK_Click();
    void cmd_Cancel_Click();

    std::array<QRadioButton*, 2> Opt_LOGO{};
    QLabel* lbl_CmpnyName = nullptr;
    QLineEdit* txt_CmpnyName = nullptr;
    QLabel* lbl_SoftName = nullptr;
    QLineEdit* txt_SoftName = nullptr;
    QLabel* lbl_DriveName = nullptr;
    QLineEdit* txt_DriveName = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* cmd_OK = nullptr;
    QPushButton* cmd_Cancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowSettings(const LogoSettings& settings);
    QString Text(int id) const;

    const platform::Services& services_;
    const platform::StringTable& texts_;
    const int& languageBase_;
    LogoSettings kept_; // what Cancel returns to: the names last read or written
};

} // namespace torvex2
