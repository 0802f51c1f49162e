// Qt's own texts (message-box buttons, file dialogs) are Japanese, as the program's are.
#include "Torvex2Fixture.h"
#include "support/QtOwnTexts.h"

using namespace testing_support;

using QtTextsTest = Torvex2Fixture;

TEST_F(QtTextsTest, AreJapanese) {
    EXPECT_EQ(MessageBoxButtonTexts(), kJapaneseButtons);
    EXPECT_TRUE(FileDialogLabels().contains("ファイル名(&N):"));
}
