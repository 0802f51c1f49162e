/*
 * Lays out the terminal labels in two columns under their headings, inputs left and outputs right,
 * with no text yet.
 */
#include "gen2/tools/IOMon.h"

#include <QGridLayout>

namespace torvex2 {

IOMon::IOMon(const Module& module, const platform::StringTable& texts, QWidget* parent)
    : ToolWindow(QStringLiteral("1"), parent) {
    const int base = module.LanguageBase;
    setWindowTitle(texts.Text(base + 3201));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(texts.Text(base + 3203), this), 0, 0);
    layout->addWidget(new QLabel(texts.Text(base + 3204), this), 0, 1);
    for (int k = 0; k < 5; ++k) {
        // An output's key is 12 above the input beside it: row 3 holds 2 and 14.
        LblIO[k] = new QLabel(this);
        LblIO[k + 12] = new QLabel(this);
        layout->addWidget(LblIO[k], k + 1, 0);
        layout->addWidget(LblIO[k + 12], k + 1, 1);
    }
}

void IOMon::ApplyTexts() {}

} // namespace torvex2
