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

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* LblVer;
    QLabel* Label5;
    QLabel* Label7;
    QLabel* Label6;
    QLabel* lbl_CustmName;
    QLabel* lbl_SoftName;
    QLabel* lbl_DriveName;
    QPushButton* Command1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const platform::StringTable& texts_;
};

} // namespace torvex2
