#include "gen2/tools/CommComm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace torvex2 {

CommComm::CommComm(const Module& module, const platform::StringTable& texts, QWidget* parent)
    : ToolWindow(QStringLiteral("4"), parent), CmbMON(new QComboBox(this)), LblRecv(new QLabel(this)) {
    const int base = module.LanguageBase;
    setWindowTitle(texts.Text(base + 3001));
    for (int id = 6000; id <= 6016; ++id)
        CmbMON->addItem(texts.Text(base + id));
    CmbMON->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CmbMON);
    auto* steps = new QHBoxLayout;
    for (std::size_t i = 0; i < CmdSTPON.size(); ++i) {
        CmdSTPON[i] = new QPushButton(QStringLiteral("STPON%1").arg(i), this);
        steps->addWidget(CmdSTPON[i]);
    }
    for (std::size_t i = 0; i < CmdSTEP.size(); ++i) {
        CmdSTEP[i] = new QPushButton(QStringLiteral("STEP%1").arg(i), this);
        steps->addWidget(CmdSTEP[i]);
    }
    layout->addLayout(steps);

    auto* lamps = new QGridLayout;
    int column = 0;
    for (int pair : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 50, 51, 60, 61, 62, 63, 64}) {
        auto* on = new QLabel(QStringLiteral("ON"), this);
        LblON[pair] = on;
        lamps->addWidget(on, 0, column);
        if (pair != 12 && pair != 51 && (pair < 61 || pair > 64)) {
            auto* off = new QLabel(QStringLiteral("OFF"), this);
            LblOFF[pair] = off;
            lamps->addWidget(off, 1, column);
        }
        ++column;
    }
    for (auto& entry : LblON)
        SetLampLit(*entry.second, false);
    for (auto& entry : LblOFF)
        SetLampLit(*entry.second, false);
    layout->addLayout(lamps);
    layout->addWidget(LblRecv);
}

void CommComm::SetLampLit(QLabel& lamp, bool lit) {
    if (lamp.autoFillBackground() == lit) return;
    lamp.setAutoFillBackground(lit);
    lamp.update();
}

bool CommComm::IsLampLit(const QLabel& lamp) {
    return lamp.autoFillBackground();
}

} // namespace torvex2
