/*
 * Builds the test-operation window from a monitor list, two rows of step buttons, a grid of lamps
 * and the reply label. The lamps sit in maps keyed by signal number. A lamp's state has no
 * variable of its own: it is the label's background fill flag, which SetLampLit writes and
 * IsLampLit reads.
 */
#include "gen2/tools/CommComm.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace torvex2 {

CommComm::CommComm(const Module& module, const platform::StringTable& texts, QWidget* parent)
    : ToolWindow(QStringLiteral("4"), parent), CmbMON(new QComboBox(this)), LblRecv(new QLabel(this)) {
    const int base = module.LanguageBase;
    setWindowTitle(texts.Text(base + 3001));
    // List index i stands for text 6000 + i.
    for (int id = 6000; id <= 6016; ++id)
        CmbMON->addItem(texts.Text(base + id));
    CmbMON->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CmbMON);
    auto* steps = new QGridLayout;
    for (std::size_t i = 0; i < CmdSTPON.size(); ++i) {
        CmdSTPON[i] = new QPushButton(QStringLiteral("STPON%1").arg(i), this);
        steps->addWidget(CmdSTPON[i], 0, int(i));
    }
    for (std::size_t i = 0; i < CmdSTEP.size(); ++i) {
        CmdSTEP[i] = new QPushButton(QStringLiteral("STEP%1").arg(i), this);
        steps->addWidget(CmdSTEP[i], 1, int(i));
    }
    layout->addLayout(steps);

    // Lamp pairs, "on" above "off", ten pairs to a row.
    auto* lamps = new QGridLayout;
    int slot = 0;
    for (int pair : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 50, 51, 60, 61, 62, 63, 64}) {
        // The integer division comes first: pair 12 has slot 10, so its labels go to rows 2 and 3
        // of column 0.
        const int row = slot / 10 * 2, column = slot % 10;
        LblON[pair] = new QLabel(QStringLiteral("ON"), this);
        lamps->addWidget(LblON[pair], row, column);
        // These pairs have no "off" label. Look them up in LblOFF with find, since operator[]
        // would insert a null pointer.
        if (pair != 12 && pair != 51 && (pair < 61 || pair > 64)) {
            LblOFF[pair] = new QLabel(QStringLiteral("OFF"), this);
            lamps->addWidget(LblOFF[pair], row + 1, column);
        }
        ++slot;
    }
    for (auto& entry : LblON)
        SetLampLit(*entry.second, false);
    for (auto& entry : LblOFF)
        SetLampLit(*entry.second, false);
    layout->addLayout(lamps);
    layout->addWidget(LblRecv);
}

void CommComm::SetLampLit(QLabel& lamp, bool lit) {
    // Repeating the same state causes no repaint.
    if (lamp.autoFillBackground() == lit) return;
    lamp.setAutoFillBackground(lit);
    lamp.update();
}

bool CommComm::IsLampLit(const QLabel& lamp) {
    return lamp.autoFillBackground();
}

void CommComm::ApplyTexts() {}

} // namespace torvex2
