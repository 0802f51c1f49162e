// Qt's own texts follow the language the program shows, and a missing translation leaves them
// English without harm.
#include "platform/QtTexts.h"

#include "support/QtOwnTexts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testing_support;

TEST(QtTextsTest, JapaneseTurnsQtsOwnTextsJapaneseAndEnglishTurnsThemBack) {
    platform::QtTexts texts;
    // Fixes the starting point: if the texts were not English here, the check after switching back
    // would prove nothing.
    ASSERT_EQ(MessageBoxButtonTexts(), kEnglishButtons);
    EXPECT_TRUE(texts.UseJapanese(true));
    EXPECT_EQ(MessageBoxButtonTexts(), kJapaneseButtons);
    // A second dialog with other strings, so the message box buttons are not the only evidence.
    EXPECT_TRUE(FileDialogLabels().contains("ファイル名(&N):"))
        << FileDialogLabels().join(", ").toStdString();
    EXPECT_TRUE(texts.UseJapanese(false));
    EXPECT_EQ(MessageBoxButtonTexts(), kEnglishButtons);
}

// The object is destroyed with Japanese still switched on, so its destructor has to take the
// translation out of the application.
TEST(QtTextsTest, TheTranslationEndsWithItsObject) {
    {
        platform::QtTexts texts;
        texts.UseJapanese(true);
    }
    EXPECT_EQ(MessageBoxButtonTexts(), kEnglishButtons);
}

// The empty folder stands in for the place translations are loaded from, so loading fails and the
// call reports it.
TEST(QtTextsTest, AMissingTranslationLeavesQtsOwnTextsEnglish) {
    QTemporaryDir empty;
    platform::QtTexts texts(empty.path());
    EXPECT_FALSE(texts.UseJapanese(true));
    EXPECT_EQ(MessageBoxButtonTexts(), kEnglishButtons);
}
