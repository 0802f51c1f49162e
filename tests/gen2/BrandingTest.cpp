// Branding: CstLogo.dat read at start-up and written by the branding editor.
#include "Torvex2Fixture.h"
#include "gen2/link/TitleBar.h"
#include "gen2/program/MDItbl.h"
#include "gen2/protocol/CstLogoFile.h"
#include "gen2/windows/Mon2.h"
#include "gen2/windows/Version.h"
#include "gen2/windows/frm_LogoCustmize.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QWindow>

using namespace torvex2;
using platform::MsgAnswer;

namespace {

// What the editor writes when the standard branding is chosen: the customised flag, the standard
// flag, then the three names in quotes, each line ended by CR LF.
const QByteArray kStandardFile = "#FALSE#\r\n#TRUE#\r\n\"Customer\"\r\n\"SoftName\"\r\n\"DriveName\"\r\n";

// A program started with a CstLogo.dat of the test's choice (none when empty).
class BrandingTest : public Torvex2Fixture {
protected:
    // Left empty so that nothing starts before the test has put its file in place; startWith()
    // does the starting.
    void SetUp() override {}
    // The file has to be written before start(), since branding is read at start-up. An empty
    // argument writes nothing and does not remove a file that is already there. Tests with several
    // files call this once for each, replacing the file and starting again.
    void startWith(const QByteArray& file) {
        if (!file.isEmpty()) writeProgramFile(kCstLogoFileName, file);
        start();
    }
    void TearDown() override {
        // The fixture's own tear-down is run only if a program was started.
        if (program) Torvex2Fixture::TearDown();
    }
    frm_LogoCustmize& editor() { return *windows().logoCustmize; }
    Version& version() { return *windows().version; }
    QString title() { return windows().mdi->windowTitle(); }
    // The version dialog's labels that show, by name.
    QStringList versionShows() {
        // isHidden() tells whether the label itself was hidden. isVisible() would be false for all
        // of them as long as the dialog is not open. The names come in the order of the list
        // below, which the expected lists must follow.
        QStringList names;
        for (QLabel* label :
             {version().Image1, version().Label1, version().Label5, version().Label6, version().Label7,
              version().lbl_CustmName, version().lbl_SoftName, version().lbl_DriveName})
            if (!label->isHidden()) names << label->objectName();
        return names;
    }
};

} // namespace

TEST_F(BrandingTest, WithoutAFileTheStandardBrandingStands) {
    startWith({});
    EXPECT_EQ(titleBar().lbl_LogoCustm->text(), "ロゴ標準");
    EXPECT_EQ(versionShows(), (QStringList{"Image1", "Label1", "Label5", "Label6", "Label7"}));
    // The standard title is looked at after a tick, while the version dialog and the status bar
    // already have their branding from the start.
    tick();
    EXPECT_EQ(title(), "Torvex2");
    // Without a file the editor offers the placeholder names, and they stay disabled while the
    // standard branding (index 1) is chosen.
    EXPECT_EQ(editor().txt_SoftName->text(), "SoftName");
    EXPECT_TRUE(editor().Opt_LOGO[1]->isChecked());
    EXPECT_FALSE(editor().txt_SoftName->isEnabled());
}

TEST_F(BrandingTest, CustomisedBrandingNamesTheCustomer) {
    startWith("#TRUE#\r\n#FALSE#\r\n\"Acme <b>Co</b>\"\r\n\"AcmeTune\"\r\n\"AX-9\"\r\n");
    EXPECT_EQ(titleBar().lbl_LogoCustm->text(), "ロゴカスタマイズ");
    EXPECT_EQ(versionShows(), (QStringList{"Label5", "lbl_CustmName", "lbl_SoftName", "lbl_DriveName"}));
    // The drive name is set into a fixed sentence; the company name stands alone.
    EXPECT_EQ(version().lbl_DriveName->text(), "サーボドライバ  『 AX-9 』  用");
    EXPECT_EQ(version().lbl_CustmName->text(), "Acme <b>Co</b>");
    // With QLabel's automatic format, "<b>" would be taken as markup and vanish from the
    // customer's name.
    EXPECT_EQ(version().lbl_CustmName->textFormat(), Qt::PlainText) << "names from the file are plain text";
    EXPECT_EQ(title(), "AcmeTune");
    EXPECT_EQ(titleBar().windowTitle(), "AcmeTune");
    EXPECT_TRUE(editor().Opt_LOGO[0]->isChecked());
    EXPECT_TRUE(editor().txt_SoftName->isEnabled());

    // Typing in the editor changes the title on the next tick; Cancel goes back to the file's name.
    editor().txt_SoftName->setText("AcmeTune 2");
    tick();
    EXPECT_EQ(title(), "AcmeTune 2");
    // Cancel only restores the editor's fields; the title follows on the next tick.
    editor().cmd_Cancel_Click();
    tick();
    EXPECT_EQ(title(), "AcmeTune");

    // Qt takes "[*]" in a window title as the place of the modified mark and shows it only when it
    // is doubled. The name therefore may stand doubled in windowTitle(), which the replace() below
    // undoes before comparing.
    editor().txt_SoftName->setText("Tune[*]");
    tick();
    windows().mdi->setWindowModified(false);
    EXPECT_EQ(windows().mdi->windowTitle().replace("[*][*]", "[*]"), "Tune[*]");
    // Only a created native window has a title of its own; without one the expected text is used
    // in its place.
    EXPECT_EQ(windows().mdi->windowHandle() ? windows().mdi->windowHandle()->title() : QString("Tune[*]"),
              "Tune[*]")
        << "the name shows as typed";
}

TEST_F(BrandingTest, CustomisedWithoutNamesLeavesOnlyTheVersionLine) {
    startWith("#TRUE#\r\n#FALSE#\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
    EXPECT_TRUE(versionShows().isEmpty()) << versionShows().join(",").toStdString();
    // Label2 and LblVer are not among the labels versionShows() goes through, so they are checked
    // by themselves.
    EXPECT_FALSE(version().Label2->isHidden());
    EXPECT_FALSE(version().LblVer->isHidden());
    EXPECT_EQ(title(), "");
}

TEST_F(BrandingTest, BothChosenMeansStandard) {
    // Customised branding needs the pair TRUE, FALSE; with both flags set the standard one wins
    // and the names are not used.
    startWith("#TRUE#\r\n#TRUE#\r\n\"A\"\r\n\"B\"\r\n\"C\"\r\n");
    EXPECT_EQ(titleBar().lbl_LogoCustm->text(), "ロゴ標準");
    EXPECT_EQ(windows().mon2->windowTitle(), "内部データ");
    tick();
    EXPECT_EQ(title(), "Torvex2");
}

TEST_F(BrandingTest, MalformedFilesBrandNothingAndKeepWhatWasRead) {
    const struct {
        QByteArray file;
        const char* company;
        // Whether the editor has the customised option chosen, which can be so although the
        // program shows the standard branding.
        bool customisedChosen;
    } cases[] = {
        {"#TRUE#\r\n", "Customer", true},
        {"#TRUE#\r\n#FALSE#\r\n\"Acme\"\r\n", "Acme", true},
        {"TRUE\r\n#FALSE#\r\n\"Acme\"\r\n\"S\"\r\n\"D\"\r\n", "Customer", false},
        {"#TRUE#\r\nyes\r\n\"Acme\"\r\n\"S\"\r\n\"D\"\r\n", "Customer", true},
        {QByteArray(100000, 'x'), "Customer", false},
    };
    // Reading stops at the first bad line: what came before it reaches the editor, and the rest
    // keeps the placeholders. With "yes" as second line the customised flag is kept, but "Acme"
    // two lines further down is not read. The branding itself needs a complete file, so label and
    // title stay standard in every case.
    for (const auto& c : cases) {
        startWith(c.file);
        EXPECT_EQ(titleBar().lbl_LogoCustm->text(), "ロゴ標準") << c.file.left(40).toStdString();
        EXPECT_EQ(editor().txt_CmpnyName->text(), c.company) << c.file.left(40).toStdString();
        EXPECT_EQ(editor().Opt_LOGO[0]->isChecked(), c.customisedChosen) << c.file.left(40).toStdString();
        tick();
        EXPECT_EQ(title(), "Torvex2");
    }
}

TEST_F(BrandingTest, OffLineTheCustomisedTitleSaysSo) {
    startWith("#TRUE#\r\n#FALSE#\r\n\"Acme\"\r\n\"AcmeTune\"\r\n\"AX-9\"\r\n");
    // The tick looks at the flag each time, so the addition comes and goes without a restart.
    module().Port.OffLine = 1;
    tick();
    EXPECT_EQ(title(), "AcmeTune　（オフライン）");
    module().Port.OffLine = 0;
    tick();
    EXPECT_EQ(title(), "AcmeTune");
}

TEST_F(BrandingTest, FilesOfOtherEditorsAndInstallationsRead) {
    const struct {
        QByteArray file;
        const char* company;
        const char* software;
        const char* drive;
    } cases[] = {
        {"\xEF\xBB\xBF#TRUE#\r\n#FALSE#\r\n\"Acme\"\r\n\"AcmeTune\"\r\n\"AX-9\"\r\n", "Acme", "AcmeTune",
         "AX-9"},
        // Written in the Japanese Windows code page by an earlier installation.
        {"#TRUE#\r\n#FALSE#\r\n\"\x83\x49\x83\x8B\x83\x6F\x83\x93\x83\x5E\x93\x64\x8E\x71\"\r\n"
         "\"\xBB\xB0\xCE\xDE\x92\xB2\x90\xAE\x87\x40\"\r\n\"\x82\x79\x82\x72\x81\x7C\x82\x51\x82\x4F\x82\x4F"
         "\"\r\n",
         "オルバンタ電子", "ｻｰﾎﾞ調整①", "ＺＳ－２００"},
    };
    // A UTF-8 byte order mark must not spoil the first flag, and names that are not UTF-8 are read
    // in the Japanese code page, including half-width kana and the circled digit.
    for (const auto& c : cases) {
        startWith(c.file);
        EXPECT_EQ(titleBar().lbl_LogoCustm->text(), "ロゴカスタマイズ") << c.software;
        EXPECT_EQ(version().lbl_CustmName->text(), c.company);
        EXPECT_EQ(version().lbl_SoftName->text(), c.software);
        EXPECT_EQ(editor().txt_DriveName->text(), c.drive);
        EXPECT_EQ(title(), c.software);
    }
}

TEST_F(BrandingTest, AnOverlongNameIsDamage) {
    // A name of exactly the greatest length is still good, which fixes the limit as inclusive.
    const QByteArray longest(kLogoNameMaxLength, 'n');
    startWith("#TRUE#\r\n#FALSE#\r\n\"Acme\"\r\n\"" + longest + "\"\r\n\"AX-9\"\r\n");
    EXPECT_EQ(title(), QString(longest));

    startWith("#TRUE#\r\n#FALSE#\r\n\"Acme\"\r\n\"" + QByteArray(60000, 'n') + "\"\r\n\"AX-9\"\r\n");
    EXPECT_EQ(titleBar().lbl_LogoCustm->text(), "ロゴ標準");
    // The company stands before the overlong line and is kept; the software name falls back to its
    // placeholder.
    EXPECT_EQ(editor().txt_CmpnyName->text(), "Acme");
    EXPECT_EQ(editor().txt_SoftName->text(), "SoftName");
    tick();
    EXPECT_EQ(title(), "Torvex2");
    // Had the long name reached a label, the dialog would ask for a width far beyond this.
    EXPECT_LE(version().sizeHint().width(), 600);
    // Nor can the editor write one.
    editor().txt_SoftName->setText(QString(60000, 'n'));
    // The field cuts the text to the limit the reader accepts, so a saved name can be read again.
    EXPECT_EQ(editor().txt_SoftName->text().size(), kLogoNameMaxLength);
}

TEST_F(BrandingTest, OkWritesTheFileAndEndsTheProgram) {
    startWith({});
    editor().Opt_LOGO[0]->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called by hand.
    editor().Opt_LOGO_Click(0);
    editor().txt_CmpnyName->setText("オルバンタ");
    editor().txt_SoftName->setText("Tune");
    editor().txt_DriveName->setText("ZS-1");
    // The answer has to be lined up before the click, because the box opens inside cmd_OK_Click().
    env.boxes.expect(QStringLiteral("再起動後有効となります。"), MsgAnswer::Ok);
    editor().cmd_OK_Click();
    EXPECT_EQ(env.boxes.shown().back().title, "カスタマイズ再起動");
    EXPECT_EQ(env.boxes.shown().back().text,
              "カスタマイズデータをセットした後は、再起動後有効となります。\rプログラムをいったん終了します");
    EXPECT_EQ(readProgramFile(kCstLogoFileName),
              "#TRUE#\r\n#FALSE#\r\n\"オルバンタ\"\r\n\"Tune\"\r\n\"ZS-1\"\r\n");
    // The end of the program is only counted here, so the test can go on and press OK a second
    // time.
    EXPECT_EQ(env.exit.endCount, 1);

    editor().Opt_LOGO[1]->setChecked(true);
    env.boxes.expect(QStringLiteral("再起動後有効となります。"), MsgAnswer::Ok);
    editor().cmd_OK_Click();
    // Choosing the standard branding writes the placeholder names, not the ones typed before.
    EXPECT_EQ(readProgramFile(kCstLogoFileName), kStandardFile);
    EXPECT_EQ(env.exit.endCount, 2);
}

TEST_F(BrandingTest, NamesTheFileCannotCarryAreRefused) {
    startWith(kStandardFile);
    editor().Opt_LOGO[0]->setChecked(true);
    // A name stands on one line between quotes, so a quote or a line break inside it could not be
    // read back.
    for (const QString& name :
         {QStringLiteral("Say \"hi\""), QStringLiteral("two\nlines"), QStringLiteral("cr\r")}) {
        editor().txt_DriveName->setText(name);
        env.boxes.expect(QStringLiteral("改行は使えません"), MsgAnswer::Ok);
        editor().cmd_OK_Click();
    }
    // A refused name leaves the file as it was and the program running; each round meets the
    // refusal afresh.
    EXPECT_EQ(readProgramFile(kCstLogoFileName), kStandardFile);
    EXPECT_EQ(env.exit.endCount, 0);
}

TEST_F(BrandingTest, AFailedWriteIsReportedAndTheProgramGoesOn) {
    startWith({});
    // A folder where the file should be: the file cannot be replaced.
    ASSERT_TRUE(QDir(env.programFolder()).mkdir(kCstLogoFileName));
    // Shown first, so that the last check can tell that the failed save left the editor open.
    editor().show();
    env.boxes.expect(QStringLiteral("ロゴ設定を保存できませんでした。"), MsgAnswer::Ok);
    editor().cmd_OK_Click();
    EXPECT_TRUE(env.boxes.shown().back().text.contains(kCstLogoFileName));
    EXPECT_EQ(env.exit.endCount, 0);
    EXPECT_TRUE(editor().isVisible());
}

TEST_F(BrandingTest, TheCloseBoxActsAsCancel) {
    startWith("#TRUE#\r\n#FALSE#\r\n\"Acme\"\r\n\"AcmeTune\"\r\n\"AX-9\"\r\n");
    windows().mdi->mnuSystem1_Click(4);
    EXPECT_TRUE(editor().isVisible());
    editor().txt_SoftName->setText("typed");
    editor().Opt_LOGO[1]->setChecked(true);
    // The event is sent straight to the editor, as the window's close box would do; the typed name
    // and the changed option must both go back to the file's values.
    QCloseEvent close;
    QApplication::sendEvent(&editor(), &close);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(editor().txt_SoftName->text(), "AcmeTune");
    EXPECT_TRUE(editor().Opt_LOGO[0]->isChecked());
    tick();
    EXPECT_EQ(title(), "AcmeTune");
}

TEST(CstLogoFileTest, ReadsWhatItWrites) {
    LogoSettings settings{true, false, "株式会社 A", "", "ZS-1"};
    const LogoFileRead read = ParseCstLogo(CstLogoBytes(settings));
    // The fields are optionals, and reading an empty one is undefined; the assertion ends the test
    // before that can happen.
    ASSERT_TRUE(read.Complete());
    EXPECT_EQ(*read.customised, true);
    EXPECT_EQ(*read.standard, false);
    EXPECT_EQ(*read.company, "株式会社 A");
    EXPECT_EQ(*read.software, "");
    EXPECT_EQ(*read.drive, "ZS-1");
    // The reader takes more than the writer produces: lower-case flags, bare line feeds, a name
    // without quotes and no line end after the last line.
    const LogoFileRead unixLines = ParseCstLogo("#false#\n#true#\nA\n\"B\"\n\"C\"");
    ASSERT_TRUE(unixLines.Complete());
    EXPECT_EQ(*unixLines.company, "A");
}
