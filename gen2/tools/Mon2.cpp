/*
 * Builds a grid of state labels above a row of address fields, and shows or hides those fields
 * with service mode.
 */
#include "gen2/tools/Mon2.h"

#include "platform/WinUnits.h"

#include <QGridLayout>
#include <QMdiSubWindow>

namespace torvex2 {

Mon2::Mon2(const Module& module, const platform::StringTable& texts, QWidget* parent)
    : ToolWindow(QStringLiteral("2"), parent) {
    setWindowTitle(texts.Text(module.LanguageBase + 3301));
    auto* layout = new QGridLayout(this);
    for (std::size_t i = 0; i < LblSS.size(); ++i) {
        LblSS[i] = new QLabel(QStringLiteral(": OFF"), this);
        // Fills column by column, eight labels each: label 9 goes to row 1, column 1.
        layout->addWidget(LblSS[i], int(i % 8), int(i / 8));
    }
    // The memory view belongs to service mode; its address fields stay hidden until then.
    for (std::size_t i = 0; i < TxtAdr.size(); ++i) {
        TxtAdr[i] = new QLineEdit(QStringLiteral("0000"), this);
        TxtAdr[i]->setMaxLength(4);
        TxtAdr[i]->hide();
        layout->addWidget(TxtAdr[i], 8, int(i));
    }
}

void Mon2::ApplyTexts() {}

void Mon2::SetServiceMode(bool on) {
    for (QLineEdit* address : TxtAdr)
        address->setVisible(on);
    // Inside an MDI area the sub-window carries the size, otherwise this widget does.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame) frame = this;
    // A minimised or maximised window keeps its size; only the fields have changed.
    if (frame->isMinimized() || frame->isMaximized()) return;
    frame->resize(platform::TwipsToPixels(on ? 6960 : 6060), platform::TwipsToPixels(on ? 4605 : 3075));
}

} // namespace torvex2
