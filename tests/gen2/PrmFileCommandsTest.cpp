// The parameter editor's file buttons as a user sees them: dialogs, messages and files.
#include "gen2/windows/PrmFileCommands.h"

#include "PrmTestStrings.h"
#include "gen2/protocol/PrmBinaryFile.h"
#include "support/TestDoubles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace torvex2 {
namespace {

using platform::MsgAnswer;

// Drives opening, saving and CSV export through scripted dialogs and message boxes, with real
// files in the test's program folder. Each test queues its answers first, in the order the command
// will ask for them, then runs the command and compares texts, files and the recorded requests.
// Opening also converts parameter files of an older text format, which may need a second file for
// the torque values. The result tells apart whether the texts changed and whether writing is to be
// enabled, and the two do not always agree.
class PrmFileCommandsTest : public ::testing::Test {
protected:
    PrmFileCommandsTest() : services(test.services()), strings(Torvex2TestStrings()) {
        // The presets are filled before any command object is made from them. The text "service"
        // marks parameter 80, so that a test can see whether an import leaves it alone.
        InitPrmPresets(presets);
        texts[80] = "service";
    }
    // Runs after each test body, so the expected boxes are checked without a call in every test.
    ~PrmFileCommandsTest() override { test.boxes.verifyAllAnswered(); }

    // A new object for each call, so a later command can rely only on the fixture and the files,
    // not on what an earlier command object remembered.
    PrmFileCommands commands() { return PrmFileCommands(services, strings, presets, test.programFolder()); }
    QString path(const char* name) const {
        return QDir(test.programFolder()).filePath(QString::fromLatin1(name));
    }
    // Must return void, because ASSERT_TRUE leaves the function with a plain return. It ends only
    // this helper, not the calling test. The file is closed at the end of the scope, before a
    // command reads it.
    void write(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& file) {
        QFile f(file);
        // A file that cannot be opened gives the same empty array as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Builds an old-format file, a header and then one number a line, with line n holding old
    // parameter n. The given values override the defaults, and those at or beyond the line count
    // are not written. The default for parameter 3 must not be 0, or the conversion fails.
    static QByteArray oldParameterFile(std::initializer_list<std::pair<int, int>> values, int lines = 60) {
        std::array<int, 120> o{};
        o[2] = 4000, o[3] = 1000, o[4] = 1, o[5] = 1;
        for (const auto& [n, v] : values)
            o[n] = v;
        QByteArray file = "Zanth-Servo parameter file\r\n";
        for (int n = 0; n < lines; ++n)
            file += QByteArray::number(o[n]) + "\r\n";
        return file;
    }
    // Gives a header, twenty lines of 1 and seven torque values, 27 numbers in all. Only the first
    // torque and the header vary between tests.
    static QByteArray commandFile(const QByteArray& header, int torque1) {
        QByteArray file = header + "\r\n";
        for (int k = 0; k < 20; ++k)
            file += "1\r\n";
        file += QByteArray::number(torque1) + "\r\n100\r\n200\r\n300\r\n400\r\n500\r\n600\r\n";
        return file;
    }

    // Members are built in this order and the services are taken from the test object, so it has
    // to come first. It is then also destroyed last.
    testing_support::TestServices test;
    platform::Services services;
    platform::StringTable strings;
    PrmPresets presets;
    PrmTexts texts = InitialPrmTexts();
};

TEST_F(PrmFileCommandsTest, SaveAndOpenRoundTrip) {
    texts[1] = " 7";
    texts[45] = "9000";
    texts[60] = "FFFFFFFF";
    texts[6] = " 2.5";
    texts[80] = " 12";
    test.dialogs.answer(path("p.prm"));
    commands().Save(texts);
    EXPECT_EQ(read(path("p.prm")), EncodePrmFile(texts));
    // 110 parameters of four bytes each.
    ASSERT_EQ(read(path("p.prm")).size(), 440);

    PrmTexts loaded = InitialPrmTexts();
    test.dialogs.answer(path("p.prm"));
    const auto result = commands().Open(loaded);
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(result.enableWrite);
    EXPECT_EQ(loaded[1], QStringLiteral(" 7"));
    EXPECT_EQ(loaded[45], QStringLiteral("9000"));
    EXPECT_EQ(loaded[60], QStringLiteral("FFFFFFFF"));
    // The file holds whole numbers, so 2.5 is stored as 2 and the fraction does not come back.
    EXPECT_EQ(loaded[6], QStringLiteral(" 2"));
    EXPECT_EQ(loaded[80], QStringLiteral(" 12"));
    EXPECT_EQ(test.dialogs.requests().first().filter, QStringLiteral("Parameter File (*.prm)|*.prm"));
    EXPECT_TRUE(test.dialogs.requests().first().overwritePrompt);
}

TEST_F(PrmFileCommandsTest, CancelledDialogsDoNothing) {
    // One cancel for opening and one for saving, each queued just before its command.
    test.dialogs.answer(std::nullopt);
    const auto result = commands().Open(texts);
    EXPECT_FALSE(result.enableWrite);
    test.dialogs.answer(std::nullopt);
    commands().Save(texts);
    EXPECT_TRUE(QDir(test.programFolder()).entryList({"*.prm"}).isEmpty());
}

TEST_F(PrmFileCommandsTest, MissingFileIsReported) {
    test.dialogs.answer(path("none.prm"));
    test.boxes.expect(QStringLiteral("ファイルが見つかりません"), MsgAnswer::Ok);
    const PrmTexts before = texts;
    // A missing file ends the command after the message, with no second dialog and writing not
    // enabled.
    EXPECT_FALSE(commands().Open(texts).enableWrite);
    EXPECT_EQ(texts, before);
    EXPECT_EQ(test.boxes.shown().first().title, QStringLiteral("エラー"));
    EXPECT_EQ(test.boxes.shown().first().icon, platform::MsgIcon::Exclamation);
}

TEST_F(PrmFileCommandsTest, WrongFileIsReportedAndTheDialogComesAgain) {
    write(path("notes.txt"), "hello\r\nworld\r\n");
    test.dialogs.answer(path("notes.txt"));
    // The cancel ends the repeated dialog. Without it the command would ask again with no answer
    // queued.
    test.dialogs.answer(std::nullopt);
    test.boxes.expect(path("notes.txt") + QStringLiteral("\rパラメータのファイルではありません"),
                      MsgAnswer::Ok);
    const PrmTexts before = texts;
    const auto result = commands().Open(texts);
    EXPECT_EQ(texts, before);
    EXPECT_FALSE(result.changed);
    // Writing is enabled although nothing was loaded, unlike a cancel in the first dialog.
    EXPECT_TRUE(result.enableWrite);
    EXPECT_EQ(test.dialogs.requests().size(), 2);
    EXPECT_EQ(test.boxes.shown().first().title, QStringLiteral("error"));
    EXPECT_EQ(test.boxes.shown().first().icon, platform::MsgIcon::Critical);
}

TEST_F(PrmFileCommandsTest, EndlessDevicesAreLookedAtOnlyAtTheirStart) {
    // The dialogs take any typed path; a device that never ends must not stall the window.
    test.dialogs.answer(QStringLiteral("/dev/zero"));
    test.dialogs.answer(std::nullopt);
    test.boxes.expect(QStringLiteral("/dev/zero\rパラメータのファイルではありません"), MsgAnswer::Ok);
    const PrmTexts before = texts;
    EXPECT_FALSE(commands().Open(texts).changed);
    EXPECT_EQ(texts, before);

    // The second half sends the device to the command file dialog, which needs a bounded read of
    // its own. There the conversion goes on with full torque.
    write(path("old.prm"), oldParameterFile({}));
    test.dialogs.answer(path("old.prm"));
    test.boxes.expect(QStringLiteral("旧バージョンのパラメータファイルが選択されました。"), MsgAnswer::Ok);
    test.dialogs.answer(QStringLiteral("/dev/zero"));
    test.boxes.expect(QStringLiteral("/dev/zero\r\n速度/加減速/トルク指令テーブルのファイルではありません"),
                      MsgAnswer::Ok);
    EXPECT_TRUE(commands().Open(texts).changed);
    EXPECT_EQ(texts[70], QStringLiteral("300"));
}

TEST_F(PrmFileCommandsTest, ImportWithoutCommandFileUsesFullTorque) {
    write(path("old.prm"), oldParameterFile({{0, 3}, {27, 4}, {28, 1}, {32, 500}}));
    test.dialogs.answer(path("old.prm"));
    test.boxes.expect(QStringLiteral("旧バージョンのパラメータファイルが選択されました。"),
                      MsgAnswer::Cancel);
    const auto result = commands().Open(texts);
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(result.enableWrite);
    EXPECT_EQ(texts[0], QStringLiteral(" 3"));
    // Old values are converted and not just copied: 4 in old parameter 27 gives 5 here, and 500 in
    // old parameter 32 changes its sign.
    EXPECT_EQ(texts[27], QStringLiteral(" 5"));
    EXPECT_EQ(texts[32], QStringLiteral("-500"));
    EXPECT_EQ(texts[70], QStringLiteral("300"));
    EXPECT_EQ(texts[80], QStringLiteral("service"));
    EXPECT_EQ(test.boxes.shown().first().title, QStringLiteral("パラメータファイル変換"));
}

TEST_F(PrmFileCommandsTest, ImportTakesTorquesFromTheCommandFile) {
    write(path("old.prm"), oldParameterFile({}));
    write(path("table.sct"), commandFile("Zanth-Servo v/a/t commands file", 250));
    test.dialogs.answer(path("old.prm"));
    test.dialogs.answer(path("table.sct"));
    test.boxes.expect(QStringLiteral("速度/加減速/トルク指令テーブルファイル"), MsgAnswer::Ok);
    EXPECT_TRUE(commands().Open(texts).changed);
    // With the default old file the torques come out as hundredths, 250 as 2 and 100 as 1. The
    // last two numbers of the command file, 500 and 600, do not show up in these five fields.
    const QStringList torques{texts[70], texts[71], texts[72], texts[73], texts[74]};
    EXPECT_EQ(torques, (QStringList{"2", "1", "2", "3", "4"}));
    EXPECT_EQ(test.dialogs.requests().last().filter, QStringLiteral("Commands (*.sct)|*.sct"));
}

TEST_F(PrmFileCommandsTest, WrongCommandFileFallsBackToFullTorque) {
    write(path("old.prm"), oldParameterFile({}));
    // The numbers are the same as in the accepted file, so the header alone decides the refusal.
    // The dialog does not come again, and the import still succeeds with full torque.
    write(path("table.sct"), commandFile("Zanth-Servo point table", 250));
    test.dialogs.answer(path("old.prm"));
    test.dialogs.answer(path("table.sct"));
    test.boxes.expect(QStringLiteral("旧バージョン"), MsgAnswer::Ok);
    test.boxes.expect(path("table.sct") +
                          QStringLiteral("\r\n速度/加減速/トルク指令テーブルのファイルではありません"),
                      MsgAnswer::Ok);
    EXPECT_TRUE(commands().Open(texts).changed);
    EXPECT_EQ(texts[70], QStringLiteral("300"));
}

TEST_F(PrmFileCommandsTest, FailedImportsChangeNothing) {
    struct Case {
        const char* name;
        QByteArray parameterFile;
        std::optional<QByteArray> commandFile; // asked for when set
        QStringList boxes;
    };
    const QString failed = QStringLiteral("パラメータファイルを変換できませんでした");
    // 59 lines are one short, and the 4000 replaced by "four" is old parameter 2. Both fail before
    // the question about the command file, the zero divisor only after it. The first 60 bytes of
    // the command file are the 33-byte header line and nine lines of 1, so no torque is reached.
    const Case cases[] = {
        {"short parameter file", oldParameterFile({}, 59), std::nullopt, {failed}},
        {"bad parameter line",
         oldParameterFile({}).replace("\r\n4000\r\n", "\r\nfour\r\n"),
         std::nullopt,
         {failed}},
        {"division by zero",
         oldParameterFile({{3, 0}}),
         std::nullopt,
         {QStringLiteral("旧バージョン"), failed}},
        {"short command file",
         oldParameterFile({}),
         commandFile("Zanth-Servo v/a/t commands file", 1).left(60),
         {QStringLiteral("旧バージョン"), failed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening for writing empties the file first, so nothing of the previous case remains.
        write(path("old.prm"), c.parameterFile);
        test.dialogs.answer(path("old.prm"));
        if (c.commandFile) {
            write(path("table.sct"), *c.commandFile);
            test.dialogs.answer(path("table.sct"));
        }
        // The question about the command file is answered OK only when there is one to choose.
        for (const QString& box : c.boxes)
            test.boxes.expect(box, box == failed || c.commandFile ? MsgAnswer::Ok : MsgAnswer::Cancel);
        const PrmTexts before = texts;
        const auto result = commands().Open(texts);
        EXPECT_EQ(texts, before);
        EXPECT_TRUE(result.enableWrite);
        // Checked in each round, so a box that never came is reported under the name of its own
        // case.
        test.boxes.verifyAllAnswered();
    }
}

TEST_F(PrmFileCommandsTest, CancelledCommandFileDialogConvertsNothing) {
    write(path("old.prm"), oldParameterFile({{0, 5}}));
    test.dialogs.answer(path("old.prm"));
    // OK to the question and then a cancelled dialog drops the whole import, whereas Cancel to the
    // question itself converts with full torque.
    test.dialogs.answer(std::nullopt);
    test.boxes.expect(QStringLiteral("旧バージョン"), MsgAnswer::Ok);
    const PrmTexts before = texts;
    const auto result = commands().Open(texts);
    EXPECT_EQ(texts, before);
    EXPECT_TRUE(result.enableWrite);
}

TEST_F(PrmFileCommandsTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    const QString target = path("keep.prm");
    write(target, "old contents");
    QDir(test.programFolder()).mkdir("locked");
    // A folder in place of the file: the new contents cannot be put there.
    const QString blocked = path("locked");
    test.dialogs.answer(blocked);
    test.boxes.expect(QStringLiteral("ファイルに書き込めませんでした"), MsgAnswer::Ok);
    commands().Save(texts);
    // The failed save must not remove or replace the folder standing at the chosen path.
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(read(target), QByteArray("old contents"));
}

TEST_F(PrmFileCommandsTest, CsvExportReplacesTheExtension) {
    texts[43] = "1F";
    test.dialogs.answer(path("list.prm"));
    commands().ExportCsv(texts);
    const QByteArray csv = read(path("list.csv"));
    // The value loses the leading blank of its field text. Matching from the first byte also means
    // that no byte order mark comes before it.
    EXPECT_TRUE(csv.startsWith(QStringLiteral("00：軸番号,0\r\n").toUtf8()));
    EXPECT_TRUE(csv.contains(QStringLiteral("43：通信フォーマット選択,1Fh\r\n").toUtf8()));
    EXPECT_EQ(test.dialogs.requests().first().filter, QStringLiteral("CSV Parameter File (*.csv)|*.csv"));
    // Nothing may be left under the name as chosen, only under the changed one.
    EXPECT_FALSE(QFile::exists(path("list.prm")));
}

} // namespace
} // namespace torvex2
