/*
 * Lays out the alarm window's two buttons side by side on construction; LanguageSelect then sets
 * the title and button texts for a given language.
 */
#include "gen1/tools/AlarmMon.h"

#include "gen1/shell/Controls.h"

#include <QHBoxLayout>

namespace torvex106 {

AlarmMon::AlarmMon(Context& context)
    : CommandALM(MakeControls<QPushButton, 2>(this, "CommandALM")), context_(context) {
    auto* layout = new QHBoxLayout(this);
    for (QPushButton* button : CommandALM)
        layout->addWidget(button);
}

void AlarmMon::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1050));
    // For language 1 TextIn adds 1000, so button 0 takes text 2152.
    for (int i = 0; i < 2; ++i)
        CommandALM[i]->setText(context_.TextIn(language, 1152 + i));
}

} // namespace torvex106
