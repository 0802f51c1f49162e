/*
 * Lays out the console's two labelled text rows, send button and command buttons, and takes their
 * captions from the numbered texts of a language. The constructor only places the controls, so
 * LanguageSelect has to run to caption them.
 */
#include "gen1/link/ComConsole.h"

#include "gen1/shell/Controls.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace torvex106 {

ComConsole::ComConsole(Context& context)
    : ComText(MakeControls<QLineEdit, 2>(this, "ComText")), Label1(MakeControls<QLabel, 2>(this, "Label1")),
      CmdButton(MakeControls<QPushButton, kButtonCount>(this, "CmdButton")),
      CommandSend(new QPushButton(this)), context_(context) {
    ComText[1]->setReadOnly(true);
    CommandSend->hide();
    auto* texts = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        texts->addWidget(Label1[i], i, 0);
        texts->addWidget(ComText[i], i, 1);
    }
    texts->addWidget(CommandSend, 0, 2);
    auto* buttons = new QGridLayout;
    // Seven buttons go to a row: index 8 lands in row 1, column 1, and the 35 fill five rows.
    for (int i = 0; i < kButtonCount; ++i)
        buttons->addWidget(CmdButton[i], i / 7, i % 7);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addLayout(buttons);
}

void ComConsole::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1051));
    for (int i = 0; i < 2; ++i)
        Label1[i]->setText(context_.TextIn(language, 1100 + i));
    CommandSend->setText(context_.TextIn(language, 1102));
    // Button captions are consecutive texts, 1110 for index 0 up to 1144 for index 34.
    for (int i = 0; i < kButtonCount; ++i)
        CmdButton[i]->setText(context_.TextIn(language, 1110 + i));
}

} // namespace torvex106
