// The texts the start-up applies to the windows from the string table.
#include "Torvex2Fixture.h"
#include "gen2/link/PortInp.h"
#include "gen2/program/MDItbl.h"
#include "gen2/windows/Prm_Writ.h"
#include "gen2/windows/Tbl_Writ.h"
#include "gen2/windows/Version.h"

using namespace torvex2;

namespace {

// Adds nothing of its own: the fixture supplies the program, windows() and module() that the test
// reads, so the test sees the state the start-up left.
class WindowTextsTest : public Torvex2Fixture {};

// One row of the table below: the string table id, the text expected for it, and a way to read the
// same text back from a window. The control name serves only to label a failure.
struct Spot {
    const char* control;
    int id;
    const char* text;
    // A function rather than a stored value, because captions, menu titles, labels and tool tips
    // each have their own getter, and the text must be read from the windows when the row is
    // checked.
    std::function<QString(Windows&)> shown;
};

} // namespace

TEST_F(WindowTextsTest, StartUpAppliesTheTablesTexts) {
    // Texts are compared character by character, so the mix of full-width and ASCII brackets, as
    // in "ファイル（&F)", and the half-width kana must stay exactly as typed. An id may serve two
    // places: 3804 is both a label in PortInp and a tool tip in TitleBar. The two Prm_Writ
    // LblMaxMin rows check the ends of a run: index 0 has id 4310 and index 79 has 4389, which is
    // 4310 + 79.
    const Spot spots[] = {
        {"MDItbl caption", 20000, "Torvex2", [](Windows& w) { return w.mdi->windowTitle(); }},
        {"mnuFile", 3906, "ファイル（&F)", [](Windows& w) { return w.mdi->mnuFile->title(); }},
        {"mnuFile1(0)", 3907, "終了(&E)", [](Windows& w) { return w.mdi->mnuFile1[0]->text(); }},
        {"mnuPrint", 3908, "印刷（&P)", [](Windows& w) { return w.mdi->mnuPrint->title(); }},
        {"mnuSystem", 3909, "システム（&S)", [](Windows& w) { return w.mdi->mnuSystem->title(); }},
        {"mnuSystem1(0)", 3910, "通信設定(&C)", [](Windows& w) { return w.mdi->mnuSystem1[0]->text(); }},
        {"mnuSystem1(2)", 3911, "バージョン情報（&V)",
         [](Windows& w) { return w.mdi->mnuSystem1[2]->text(); }},
        {"mnuWindow", 3912, "ウィンドウ（&W)", [](Windows& w) { return w.mdi->mnuWindow->title(); }},
        {"PrintAlm", 3913, "アラーム履歴（&A)", [](Windows& w) { return w.mdi->PrintAlm->text(); }},
        {"PrintPrm", 3914, "パラメータ（&P)", [](Windows& w) { return w.mdi->PrintPrm->text(); }},
        {"PrintTbl", 3915, "ポイントテーブル（&T)", [](Windows& w) { return w.mdi->PrintTbl->text(); }},
        {"PrintWave", 3916, "波形モニタ（&W)", [](Windows& w) { return w.mdi->PrintWave->text(); }},
        {"mnuSystem1(3)", 3917, "ソフトバージョン変更(&R)",
         [](Windows& w) { return w.mdi->mnuSystem1[3]->text(); }},
        {"Prm_Writ caption", 4301, "パラメータ", [](Windows& w) { return w.prmWrit->windowTitle(); }},
        {"Prm_Writ CmdFile(0)", 4302, "ﾌｧｲﾙから読出",
         [](Windows& w) { return w.prmWrit->CmdFile[0]->text(); }},
        {"Prm_Writ CmdRW(1)", 4305, "ｻｰﾎﾞへ書込", [](Windows& w) { return w.prmWrit->CmdRW[1]->text(); }},
        {"Prm_Writ LblMaxMin(0)", 4310, "00：軸番号",
         [](Windows& w) { return w.prmWrit->LblMaxMin[0]->text(); }},
        {"Prm_Writ LblMaxMin(79)", 4389, "79：", [](Windows& w) { return w.prmWrit->LblMaxMin[79]->text(); }},
        {"Tbl_Writ caption", 4003, "ポイントテーブル", [](Windows& w) { return w.tblWrit->windowTitle(); }},
        {"Tbl_Writ Frame1", 4010, "サーボから読出", [](Windows& w) { return w.tblWrit->Frame1->title(); }},
        {"Tbl_Writ CmdRW(2)", 4011, "現在の表示(32pt)",
         [](Windows& w) { return w.tblWrit->CmdRW[2]->text(); }},
        {"Tbl_Writ LblMaxMin(9)", 4022, "入力分岐1",
         [](Windows& w) { return w.tblWrit->LblMaxMin[9]->text(); }},
        {"Tbl_Writ TxtJumpEx3(31) tip", 5009, "ポイント0～255へ分岐 --:未使用",
         [](Windows& w) { return w.tblWrit->Txt(PointColumn::JumpEx3, 31)->toolTip(); }},
        {"Tbl_Writ CmdFlash tip", 5020, "RAM上データをEEPROMに保存",
         [](Windows& w) { return w.tblWrit->CmdFlash->toolTip(); }},
        {"PortInp caption", 3601, "通信設定", [](Windows& w) { return w.portInp->windowTitle(); }},
        {"PortInp Label3", 3804, "軸番号", [](Windows& w) { return w.portInp->Label3->text(); }},
        {"PortInp ChkOffLine", 3604, "オフライン", [](Windows& w) { return w.portInp->ChkOffLine->text(); }},
        {"Version caption", 3701, "バージョン情報", [](Windows& w) { return w.version->windowTitle(); }},
        {"Version Label7", 3702, "「Zanth ｓｅｒｖｏ」 専用",
         [](Windows& w) { return w.version->Label7->text(); }},
        {"Version Label5", 3703, "パソコンモニタソフト",
         [](Windows& w) { return w.version->Label5->text(); }},
        {"TitleBar Label2", 3802, "運転", [](Windows& w) { return w.titleBar->Label2->text(); }},
        {"TitleBar Label4 tip", 3804, "軸番号", [](Windows& w) { return w.titleBar->Label4->toolTip(); }},
        {"TitleBar LblROMV tip", 5045, "ドライバのROMバージョン",
         [](Windows& w) { return w.titleBar->LblROMV->toolTip(); }},
        {"TitleBar CmbAxis tip", 5046, "クリックで軸番号を変更します",
         [](Windows& w) { return w.titleBar->CmbAxis->toolTip(); }},
    };
    for (const Spot& spot : spots) {
        // Each row is checked twice: first the table itself, then the window. If only the second
        // check fails, the table is right but its text did not reach the control. EXPECT rather
        // than ASSERT lets the remaining rows run.
        EXPECT_EQ(program->texts().Text(spot.id), QString::fromUtf8(spot.text)) << spot.control;
        EXPECT_EQ(spot.shown(windows()), QString::fromUtf8(spot.text)) << spot.control;
    }
    // The two-line headings show their two lines, without the tab and the closing line break.
    EXPECT_EQ(program->texts().Text(4030), "ﾙｰﾌﾟ\t\nｸﾘｱ\n");
    // The line break between the two lines stays; the tab before it and the break at the end are
    // gone.
    EXPECT_EQ(windows().tblWrit->LblMaxMin[0]->text(), "ﾙｰﾌﾟ\nｸﾘｱ");
    EXPECT_EQ(module().LanguageBase, 0);
    EXPECT_FALSE(windows().mdi->mnuSystem1[4]->isVisible()) << "System > LOGO is hidden at start";
}

// Builds its program by hand instead of using the fixture, so that the handler is in place before
// the constructor and Start ask for their first text.
TEST(WindowTextsStartTest, NoIdIsMissing) {
    // Every text the start-up asks for is in the table (the password, branding and print-out texts
    // are asked for, with the same check, by their own tests).
    QList<int> missing;
    // The handler is set through a static call and holds a reference to the local list, so it must
    // be replaced before this test returns.
    platform::StringTable::SetMissingIdHandler([&missing](int id) { missing << id; });
    testing_support::TestServices env;
    {
        // The inner scope destroys the program while the collecting handler is still set, so ids
        // asked for during shutdown are recorded too, and before env, whose services it was given.
        torvex2::Program program(env.services());
        program.Start();
    }
    platform::StringTable::SetMissingIdHandler(
        [](int id) { ADD_FAILURE() << "no text for string id " << id; });
    // An id asked for twice is listed twice, so the size counts requests and not distinct ids.
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " missing, the first " << missing.value(0);
}
