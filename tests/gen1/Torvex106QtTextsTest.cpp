// Qt's own texts (message-box buttons, file dialogs) speak the language the user chose.
#include "Torvex106Fixture.h"
#include "gen1/program/MDIParent.h"
#include "support/QtOwnTexts.h"

using namespace testing_support;

using Torvex106QtTextsTest = Torvex106Fixture;

// Checks that the texts Qt itself supplies follow the program's language: the menu switches them
// while it runs, and a stored Japanese setting applies from the start.
TEST_F(Torvex106QtTextsTest, FollowTheLanguageSwitch) {
    store("COMSetting", "Online", "False");
    start();
    EXPECT_EQ(MessageBoxButtonTexts(), kEnglishButtons);
    f().mdiParent->mnuSystemLang[1]->trigger();
    EXPECT_EQ(MessageBoxButtonTexts(), kJapaneseButtons);
    EXPECT_TRUE(FileDialogLabels().contains("ファイル名(&N):"));
    f().mdiParent->mnuSystemLang[0]->trigger();
    EXPECT_EQ(MessageBoxButtonTexts(), kEnglishButtons);
}

TEST_F(Torvex106QtTextsTest, AreJapaneseFromTheStartWhenJapaneseWasStored) {
    store("COMSetting", "Online", "False");
    store("Language", "Language", "1");
    start();
    EXPECT_EQ(MessageBoxButtonTexts(), kJapaneseButtons);
    // Ending the program must take its translation out of the Qt application, which lives on and
    // would otherwise keep showing Japanese buttons.
    program.reset();
    EXPECT_EQ(MessageBoxButtonTexts(), kEnglishButtons) << "the translation ends with the program";
}
