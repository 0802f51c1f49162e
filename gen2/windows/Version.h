#pragma once

#include "platform/StringTable.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace torvex2 {

// The about box of System > Version information: program name, kind, version and maker, or the
// customer's names when the branding is customised (the branding shows and hides the labels).
class Version final : public QWidget {
    Q_OBJECT
public:
    // The program version x 100.
    static constexpr int kProgramVersion = 208;

    Version(const platform::StringTable& texts, QWidget* parent);

    // Shows the dialog modal to the whole program; it stays up until OK or the close box.
    void ShowModal();

    // Caption and the two lines of text from the string table (the main window's language routine).
    void ApplyTexts(int languageBase);
    void Form_Load();
    void Command1_Click();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LblVer = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lbl_CustmName = nullptr;
    QLabel* lbl_SoftName = nullptr;
    QLabel* lbl_DriveName = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const platform::StringTable& texts_;
};

} // namespace torvex2
