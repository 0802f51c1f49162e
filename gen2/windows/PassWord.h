#pragma once

#include "gen2/protocol/ServiceCode.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace torvex2 {

// The dialog that takes the service code. It is not modal; a right code switches service mode on,
// a wrong one says so and leaves the program outside service mode. Either way the dialog empties
// its field and hides; a new attempt needs the menu again.
class PassWord final : public QWidget {
    Q_OBJECT
public:
    // `setServiceMode` switches service mode on or off.
    PassWord(const platform::Services& services, const platform::StringTable& texts, const int& languageBase,
             ServiceCodeHash code, std::function<void(bool)> setServiceMode, QWidget* parent);

    void HanteiPass();
    void WinPassExit();

    void Form_Load();
    void Form_Activate();
    void CmdOK_Click();
    void CmdCancel_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* TxtPassWord = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString Text(int id) const;

    const platform::Services& services_;
    const platform::StringTable& texts_;
    const int& languageBase_;
    ServiceCodeHash code_;
    std::function<void(bool)> setServiceMode_;
};

} // namespace torvex2
