/*
 * Exercises the desktop services around the programs one by one: text tables, settings, file
 * dialogs, message texts, starting a program, PDF output and Windows units. Tests that touch the
 * disk work in a temporary folder of their own. The save dialog is a real Qt dialog with its own
 * modal loop, so it is answered from a timer queued beforehand, while message boxes are answered
 * by a scripted double. The program folder comes from an environment variable shared by the whole
 * process, which is why its test puts the old value back.
 */
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramStarter.h"
#include "platform/SettingsStore.h"
#include "platform/StringTable.h"
#include "platform/WinUnits.h"
#include "support/TestDoubles.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace platform;

TEST(StringTableTest, EscapesAndJapaneseTextsSurviveUnchanged)
{
    const StringTable table = StringTable::FromText(QStringLiteral(
        "# comment\n"
        "4214\tこのポートは既に使用されています。\n"
        "3604\tｵﾌﾗｲﾝ（半角）\r\n"
        "1716\tAll axis command sent.\\r\\n(no repry)\n"
        "77\ta\\tb\\\\c\n"
        "bad line\n"
        "88\t\n"));
    EXPECT_EQ(table.Text(4214), QStringLiteral("このポートは既に使用されています。"));
    EXPECT_EQ(table.Text(3604), QStringLiteral("ｵﾌﾗｲﾝ（半角）"));
    EXPECT_EQ(table.Text(1716), QStringLiteral("All axis command sent.\r\n(no repry)"));
    EXPECT_EQ(table.Text(77), QStringLiteral("a\tb\\c"));
    // An id with an empty text counts as present, unlike an id that is not in the table.
    EXPECT_TRUE(table.Contains(88));
    EXPECT_EQ(table.Text(88), QString());
    // Five ids; the comment and the line without a tab are skipped.
    EXPECT_EQ(table.size(), 5);
}

TEST(StringTableTest, AMissingIdIsReportedNotSilent)
{
    const StringTable table = StringTable::FromText(QStringLiteral("1\tone\n"));
    // The macro passes only if the lookup raises a test failure with this text, so a missing id is
    // loud in tests.
    EXPECT_NONFATAL_FAILURE(table.Text(2), "no text for string id 2");
}

TEST(SettingsStoreTest, ValuesRoundTripPerApplicationAndSection)
{
    QTemporaryDir folder;
    QtSettingsStore store(folder.path());
    const QString app = QStringLiteral("Orvanta Electronics Torvex");
    EXPECT_EQ(store.GetSetting(app, "COMSetting", "RetryTime", "250"), "250");
    store.SaveSetting(app, "COMSetting", "RetryTime", "400");
    store.SaveSetting(app, "COMSetting", "Online", "True");
    store.SaveSetting(app, "Language", "Language", "1");
    store.SaveSetting("Orvanta Electronics Torvex Int", "Setting", "SkipFg", "False");

    // A second store on the same folder must find the values while the first one still exists.
    QtSettingsStore reopened(folder.path());
    EXPECT_EQ(reopened.GetSetting(app, "COMSetting", "RetryTime", "250"), "400");
    EXPECT_EQ(reopened.GetSetting(app, "COMSetting", "Online"), "True");
    EXPECT_EQ(reopened.GetSetting(app, "Language", "Language"), "1");
    // RetryTime was saved under COMSetting, so in section Language it is unknown and the default
    // comes back.
    EXPECT_EQ(reopened.GetSetting(app, "Language", "RetryTime", "x"), "x");
    EXPECT_EQ(reopened.GetSetting("Orvanta Electronics Torvex Int", "Setting", "SkipFg"), "False");
}

TEST(FileDialogsTest, FilterPairsAndDefaultExtension)
{
    // The pairs alternate description and patterns. Patterns already named in the description are
    // not repeated, semicolons become the blanks Qt expects, and a pattern that differs from the
    // description is added behind it, as for "Old".
    EXPECT_EQ(QtFilterFromPairs("Parameter (*.prm)|*.prm|All|*.*"), "Parameter (*.prm);;All (*.*)");
    EXPECT_EQ(QtFilterFromPairs("Tables|*.tbl;*.sct"), "Tables (*.tbl *.sct)");
    EXPECT_EQ(QtFilterFromPairs("Wave Data(*.csv)|*.csv|All(*.*)|*.*"), "Wave Data (*.csv);;All (*.*)");
    EXPECT_EQ(QtFilterFromPairs("PointTable File (*.ptc;*.tbl)|*.ptc;*.tbl"), "PointTable File (*.ptc *.tbl)");
    EXPECT_EQ(QtFilterFromPairs("Old (*.prm)|*.txt"), "Old (*.prm) (*.txt)");
    // The first pattern decides; a wildcard yields no extension.
    EXPECT_EQ(FilterExtension("PointTable File (*.ptc *.tbl)"), "ptc");
    EXPECT_EQ(FilterExtension("All (*.*)"), "");
    EXPECT_EQ(FilterExtension("Any (*)"), "");
    EXPECT_EQ(WithDefaultExtension("/a/b/file", "prm"), "/a/b/file.prm");
    // The dot in the folder name b.d does not count as an extension of the file.
    EXPECT_EQ(WithDefaultExtension("/a/b.d/file", "prm"), "/a/b.d/file.prm");
    EXPECT_EQ(WithDefaultExtension("/a/b/file.txt", "prm"), "/a/b/file.txt");
    EXPECT_EQ(WithDefaultExtension("/a/b/file", ""), "/a/b/file");
}

// The real dialog, answered as a user would: the filter chosen, a name typed, Save pressed.
TEST(FileDialogsTest, ATypedNameGetsTheChosenFiltersExtension)
{
    QTemporaryDir folder;
    // filterIndex counts from 1, chosenFilter is a row of the combo box and counts from 0. For
    // "b", index 2 opens on CSV and gives b.csv; for "d", the chosen All filter has no extension,
    // so defaultExt supplies csv.
    const struct {
        QString filter;
        int filterIndex;
        int chosenFilter; // -1: the one the dialog opens with
        QString defaultExt;
        QString typed;
        QString saved;
    } cases[] = {
        {"Parameter File (*.prm)|*.prm", 1, -1, "", "a", "a.prm"},
        {"Wave File (*.wva)|*.wva|CSV (*.csv)|*.csv", 2, -1, "", "b", "b.csv"},
        {"Wave File (*.wva)|*.wva|CSV (*.csv)|*.csv", 1, 1, "", "c", "c.csv"},
        {"Wave Data(*.csv)|*.csv|All(*.*)|*.*", 1, 1, "csv", "d", "d.csv"},
        {"Parameter File (*.prm)|*.prm", 1, -1, "", "e.txt", "e.txt"},
    };
    for (const auto& c : cases) {
        // Queued before ShowSave() blocks, and run by the dialog's own loop once it is up.
        // Capturing by reference works because ShowSave() returns only after the dialog is
        // answered.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (c.chosenFilter >= 0) {
                auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                ASSERT_NE(types, nullptr);
                types->setCurrentIndex(c.chosenFilter);
                // Qt emits this signal for a user's choice but not for setCurrentIndex(), so the
                // dialog would not notice the new filter without it.
                emit types->textActivated(types->currentText()); // as a click on the item does
            }
            dialog->selectFile(c.typed);
            // accept() is protected in QFileDialog but public in QDialog; the call through the
            // base still reaches the file dialog's override.
            static_cast<QDialog*>(dialog)->accept(); // Save, as the dialog handles it
        });
        FileDialogRequest request;
        request.filter = c.filter;
        request.filterIndex = c.filterIndex;
        request.defaultExt = c.defaultExt;
        request.initialDir = folder.path();
        const std::optional<QString> path = QtFileDialogs().ShowSave(request);
        ASSERT_TRUE(path.has_value()) << c.typed.toStdString();
        EXPECT_EQ(QFileInfo(*path).fileName(), c.saved);
    }
}

TEST(MessageBoxesTest, CarriageReturnsBreakLines)
{
    // A lone carriage return and a CR LF pair each give one line break, not two for the pair.
    EXPECT_EQ(MessageDisplayText("COMM3\rport\r\nin use"), "COMM3\nport\nin use");
}

TEST(MessageBoxesTest, ScriptedBoxesAnswerInOrderAndFailOnSurprises)
{
    testing_support::ScriptedMessageBoxes boxes;
    // Part of the text is enough to match: "Retry?" is found in "Failure. Retry?".
    boxes.expect("Retry?", MsgAnswer::Retry);
    EXPECT_EQ(boxes.show({"Failure. Retry?", MsgButtons::RetryCancel, MsgIcon::Critical, "Error"}), MsgAnswer::Retry);
    EXPECT_NONFATAL_FAILURE(boxes.show({"Surprise", MsgButtons::OkCancel, MsgIcon::None, ""}), "unexpected message box");
    // The surprise box is recorded too, beside the expected one.
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST(ProgramStarterTest, StartsOnlyAnExecutableOfTheProgramFolder)
{
    QTemporaryDir folder;
    // A null array means the variable was unset, an empty one that it was set to nothing; the last
    // line of the test needs the difference.
    const QByteArray saved = qgetenv("TORVEX_PROGRAM_DIR");
    qputenv("TORVEX_PROGRAM_DIR", folder.path().toLocal8Bit());
    EXPECT_EQ(ProgramFolder(), folder.path());

    QtProgramStarter starter;
    EXPECT_FALSE(starter.Start("TorvexIntegral.exe"));
    QFile script(folder.filePath("TorvexIntegral.exe"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
    script.close();
    EXPECT_FALSE(starter.Start("TorvexIntegral.exe")) << "not executable yet";
    // The same file is refused before this line and started after it, so the permission alone
    // makes the difference.
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    EXPECT_TRUE(starter.Start("TorvexIntegral.exe"));
    // The whole string is taken as a file name, and no such file exists.
    EXPECT_FALSE(starter.Start("TorvexIntegral.exe; touch injected")) << "no shell reads the name";

    saved.isNull() ? qunsetenv("TORVEX_PROGRAM_DIR") : qputenv("TORVEX_PROGRAM_DIR", saved);
}

TEST(PrinterTest, PrintsLinesAndImagesIntoADocument)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("out.pdf");
    {
        QtPrinter printer(pdf);
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(printer.PrintLine(QStringLiteral("パラメータ %1").arg(i)));
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(printer.PrintImage(image));
        ASSERT_TRUE(printer.EndDoc()) << printer.LastError().toStdString();
    }
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST(PrinterTest, APdfFileNamedWithoutExtensionGetsPdf)
{
    struct Case {
        const char* given;
        const char* written;
    };
    // A suffix is added only where the name has none. A fresh folder for each case lets the
    // listing show that exactly one file was written.
    for (const Case& c : {Case{"name", "name.pdf"}, Case{"name.pdf", "name.pdf"}, Case{"list.txt", "list.txt"}}) {
        QTemporaryDir folder;
        {
            QtPrinter printer(folder.filePath(c.given));
            ASSERT_TRUE(printer.PrintLine(QStringLiteral("00：軸番号")));
            ASSERT_TRUE(printer.EndDoc()) << printer.LastError().toStdString();
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{c.written}) << c.given;
    }
}

TEST(PrinterTest, AnAbortedDocumentIsNotPrinted)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("aborted.pdf");
    {
        QtPrinter printer(pdf);
        ASSERT_TRUE(printer.PrintLine(QStringLiteral("00：軸番号")));
        // The printer is destroyed right after, so neither the abort nor the destructor may leave
        // a file.
        printer.Abort();
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST(WinUnitsTest, WindowsColourValuesAreBlueGreenRed)
{
    // The lowest byte is red: 0x8080FF has red FF, green 80, blue 80.
    EXPECT_EQ(WinColor(0x8080FF), QColor(0xFF, 0x80, 0x80));
    EXPECT_EQ(WinColor(0x00FFC0FF), QColor(0xFF, 0xC0, 0xFF));
    EXPECT_EQ(WinColor(0x0000FF00), QColor(0, 0xFF, 0));
    // 1440 twips to the inch at 96 pixels to the inch is 15 per pixel, so 1500 give 100.
    EXPECT_EQ(TwipsToPixels(1500), 100);
}
