#pragma once

#include "gen1/state/Context.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace torvex106 {

// The options: the link's retry time, the real-time monitor, the parameter table's two cautions
// and its parameter 1 to 45 connection, and, in the service layout (while the console's free-text
// send is open), whether each table writes to the driver's non-volatile memory or RAM only.
class OptionDialog : public QDialog {
public:
    OptionDialog(Context& context, QWidget* parent);

    void LanguageSelect(int language);
    // Shows the dialog application-modal without waiting for it.
    void ShowModal();

    void Form_Load();
    void Form_Activate();
    void TxtRetryTime_LostFocus();
    void CmdOkCancel_Click(int index);

    QLabel* Label1 = nullptr;
    QLineEdit* TxtRetryTime = nullptr;
    QCheckBox* ChkRtmon = nullptr;
    QCheckBox* ChkAxisCtn = nullptr;
    QGroupBox* Frame2 = nullptr; // parameter 1 to 45 connection
    QLabel* Label2 = nullptr;
    QComboBox* CmbConnectSel = nullptr;
    QCheckBox* ChkPrmCngCtn = nullptr;
    QGroupBox* Frame1 = nullptr; // non-volatile memory write, the service layout only
    std::array<QLabel*, 3> LblDataKind{};
    std::array<QComboBox*, 3> CmbWriteSel{};
    std::array<QPushButton*, 2> CmdOkCancel{};

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();
    void FillLists(int language);
    // The service layout shows the write choices; the short one leaves them out of sight.
    void ApplyLayout(bool service);

    Context& context_;
};

} // namespace torvex106
