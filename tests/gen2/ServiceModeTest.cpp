// Service mode: the password dialog, entering and leaving, and what the mode switches.
#include "Torvex2Fixture.h"
#include "gen2/link/PortInp.h"
#include "gen2/program/MDItbl.h"
#include "gen2/protocol/ServiceCode.h"
#include "gen2/windows/Mon2.h"
#include "gen2/windows/PassWord.h"
#include "gen2/windows/Prm_Writ.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

using namespace torvex2;
using platform::MsgAnswer;

namespace {

const QString kTestCode = QStringLiteral("K4821");

class ServiceModeTest : public Torvex2Fixture {
protected:
    void SetUp() override {
        Torvex2Fixture::SetUp();
        // Puts a hash of the test code in place of the build's own, so the tests do not depend on
        // which code a build carries. It follows the base SetUp because mdi() dereferences a
        // window pointer.
        mdi().UseServiceCode(HashServiceCode(kTestCode, "test salt"));
    }
    MDItbl& mdi() { return *windows().mdi; }
    // Usable only once windows().passWord is set, which is why typeCode asserts the pointer before
    // it calls this.
    PassWord& dialog() { return *windows().passWord; }

    // System > PassWord without a check mark, the code typed, then OK.
    void typeCode(const QString& code) {
        mdi().mnuSystem1_Click(1);
        // A failed ASSERT leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(windows().passWord);
        ASSERT_TRUE(dialog().isVisible());
        dialog().TxtPassWord->setText(code);
        dialog().CmdOK_Click();
    }
    // Needs the mode to be off. With it on, the same menu call asks whether to leave and does not
    // open the dialog.
    void enter() { typeCode(kTestCode); }
    // The size under test is that of the MDI frame, which is the parent of mon2 and not mon2
    // itself. With any other parent the cast gives null, and the dereference would fail.
    QMdiSubWindow& mon2Frame() { return *qobject_cast<QMdiSubWindow*>(windows().mon2->parentWidget()); }
};

// What service mode shows, each as one row: visible in service mode, hidden outside it.
struct Switched {
    const char* what;
    // Reads the state afresh on each call, as the same rows are checked at the start, in the mode
    // and after leaving it. The windows come in as an argument because the table exists before any
    // fixture does.
    std::function<bool(Windows&)> shown;
};

// Widgets are asked with isHidden(), which tells their own state. isVisible() would also be false
// when a parent is not on screen, such as a tab page that is not the current one.
const Switched kSwitched[] = {
    {"check mark of System > PassWord", [](Windows& w) { return w.mdi->mnuSystem1[1]->isChecked(); }},
    {"service parameter 80", [](Windows& w) { return !w.prmWrit->TxtPrm[80]->isHidden(); }},
    {"service parameter 109 name", [](Windows& w) { return !w.prmWrit->LblMaxMin[109]->isHidden(); }},
    {"parameter pages 80-89, 90-99 and 100-109",
     [](Windows& w) {
         // Out of service mode they are not in the bar at all, not merely hidden.
         QTabWidget& pages = *w.prmWrit->SSTabPrm;
         for (int i = 0; i < pages.count(); ++i)
             EXPECT_TRUE(pages.isTabVisible(i)) << i;
         // Eight pages outside the mode and three more in it, at indexes 8 to 10. A half-done
         // switch, say 9 pages, would make the row return false as wanted outside the mode, so it
         // has to fail here.
         EXPECT_TRUE(pages.count() == 8 || pages.count() == 11) << pages.count();
         return pages.count() == 11 && pages.tabText(8) == "80-89" && pages.tabText(10) == "100-109";
     }},
    {"memory view of the internal-data window", [](Windows& w) { return !w.mon2->TxtAdr[1]->isHidden(); }},
    {"File > Print", [](Windows& w) { return w.mdi->mnuPrint->menuAction()->isVisible(); }},
    {"File > Print > Alarm history", [](Windows& w) { return w.mdi->PrintAlm->isVisible(); }},
    {"File > Print > Waveform monitor", [](Windows& w) { return w.mdi->PrintWave->isVisible(); }},
    {"System > LOGO", [](Windows& w) { return w.mdi->mnuSystem1[4]->isVisible(); }},
};

} // namespace

TEST_F(ServiceModeTest, TheModeSwitchesEveryWindowOnAndOff) {
    for (const auto& row : kSwitched)
        EXPECT_FALSE(row.shown(windows())) << "at start: " << row.what;
    enter();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(mdi().ServiceMode());
    for (const auto& row : kSwitched)
        EXPECT_TRUE(row.shown(windows())) << "in service mode: " << row.what;
    // This is 464 by 307. After leaving, the frame must be back at 404 by 205, so the change is
    // checked in both directions.
    EXPECT_EQ(mon2Frame().size(), QSize(6960 / 15, 4605 / 15));

    // Index 9 is one of the three service pages. Leaving removes the page on show, and without
    // this step the check for index 0 could pass with nothing having moved.
    windows().prmWrit->SSTabPrm->setCurrentIndex(9);
    // The answer is set up before the click, because the box is raised and answered while the
    // click is handled.
    env.boxes.expect(QStringLiteral("パスワードを解除します。"), MsgAnswer::Ok);
    mdi().mnuSystem1_Click(1);
    EXPECT_EQ(windows().prmWrit->SSTabPrm->currentIndex(), 0) << "no hidden page stays on show";
    EXPECT_EQ(env.boxes.shown().back().title, "パスワード");
    EXPECT_EQ(env.boxes.shown().back().buttons, platform::MsgButtons::OkCancel);
    for (const auto& row : kSwitched)
        EXPECT_FALSE(row.shown(windows())) << "after leaving: " << row.what;
    EXPECT_EQ(mon2Frame().size(), QSize(6060 / 15, 3075 / 15));
}

TEST_F(ServiceModeTest, LeavingAnsweredWithCancelKeepsTheMode) {
    enter();
    env.boxes.expect(QStringLiteral("パスワードを解除します。"), MsgAnswer::Cancel);
    mdi().mnuSystem1_Click(1);
    EXPECT_TRUE(mdi().ServiceMode());
    // Parameter 95 belongs to a service page, so this shows that the windows kept the mode as well
    // as the flag.
    EXPECT_FALSE(windows().prmWrit->TxtPrm[95]->isHidden());
}

TEST_F(ServiceModeTest, WrongCodesAreRefusedWithoutLockOut) {
    // The wrong codes differ in case, by a missing or an added character, by being empty and by a
    // leading space, so a comparison that folds case, trims or accepts a prefix fails. Each pass
    // can open the dialog again because a refusal closes it and leaves the mode off.
    for (const QString& wrong : {QStringLiteral("k4821"), QStringLiteral("K482"), QStringLiteral("K48210"),
                                 QStringLiteral(""), QStringLiteral(" K4821")}) {
        env.boxes.expect(QStringLiteral("パスワードが違います。"), MsgAnswer::Ok);
        typeCode(wrong);
        EXPECT_EQ(env.boxes.shown().back().title, "error") << wrong.toStdString();
        EXPECT_EQ(env.boxes.shown().back().icon, platform::MsgIcon::Critical);
        EXPECT_FALSE(mdi().ServiceMode()) << wrong.toStdString();
        EXPECT_FALSE(dialog().isVisible());
        EXPECT_TRUE(dialog().TxtPassWord->text().isEmpty());
    }
    enter();
    EXPECT_TRUE(mdi().ServiceMode()) << "no lock-out after wrong attempts";
}

TEST_F(ServiceModeTest, EnterChecksTheCodeAndTheCloseBoxActsAsCancel) {
    mdi().mnuSystem1_Click(1);
    EXPECT_EQ(dialog().windowTitle(), "パスワードの入力");
    EXPECT_EQ(dialog().Label1->text(), "パスワードを入力して下さい");
    EXPECT_EQ(dialog().CmdCancel->text(), "キャンセル");
    EXPECT_EQ(dialog().TxtPassWord->echoMode(), QLineEdit::Password);
    // Some text has to be in the field, or the check that closing clears it would prove nothing.
    dialog().TxtPassWord->setText(kTestCode.left(3));
    QCloseEvent close;
    // Sending the event, unlike calling close(), does not hide the widget afterwards, so the
    // dialog's own handler must do it.
    QApplication::sendEvent(&dialog(), &close);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(dialog().TxtPassWord->text().isEmpty());
    EXPECT_FALSE(mdi().ServiceMode());

    mdi().mnuSystem1_Click(1);
    dialog().TxtPassWord->setText(kTestCode);
    QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog().TxtPassWord, &enterKey);
    EXPECT_TRUE(mdi().ServiceMode());
    EXPECT_FALSE(dialog().isVisible());
}

TEST_F(ServiceModeTest, TheMenuItemTogglesOnlyThroughTheDialog) {
    // trigger() takes the path of a real click, which on a checkable action also flips the mark.
    // Direct calls to mnuSystem1_Click pass over that step.
    mdi().mnuSystem1[1]->trigger();
    EXPECT_FALSE(mdi().ServiceMode()) << "choosing the item opens the dialog, it does not set the mark";
    EXPECT_TRUE(dialog().isVisible());
    dialog().CmdCancel_Click();
}

TEST_F(ServiceModeTest, AMaximisedInternalDataWindowKeepsItsSize) {
    mon2Frame().showMaximized();
    // Read after maximising, as this is the size that must survive. A frame that is not maximised
    // is resized on entering, while the memory view has to appear in either case.
    const QSize maximised = mon2Frame().size();
    enter();
    EXPECT_EQ(mon2Frame().size(), maximised);
    EXPECT_FALSE(windows().mon2->TxtAdr[0]->isHidden());
}

TEST_F(ServiceModeTest, TheRtsRowOfTheSettingsDialogFollowsTheMode) {
    // Set before the first showing, so that the service mode is the only difference between the
    // two. The dialog is closed and shown again in between, so the row is checked as it stands on
    // opening.
    module().Port.Rs232cMode = true;
    windows().portInp->ShowModal();
    EXPECT_TRUE(windows().portInp->TxtRTSTimer->isHidden());
    windows().portInp->CmdOKCancel_Click(1);
    enter();
    windows().portInp->ShowModal();
    EXPECT_FALSE(windows().portInp->TxtRTSTimer->isHidden());
    windows().portInp->CmdOKCancel_Click(1);
}

TEST(ServiceCodeTest, OnlyTheExactCodeMatches) {
    const ServiceCodeHash code = HashServiceCode("A1234", "salt");
    EXPECT_EQ(code.sha256.size(), 32);
    EXPECT_TRUE(ServiceCodeMatches("A1234", code));
    for (const char* wrong : {"a1234", "A123", "A12345", "", "A1234 ", "B1234"})
        EXPECT_FALSE(ServiceCodeMatches(wrong, code)) << wrong;
    // The same code gives another hash under another salt, so a hash can only be checked together
    // with the salt it was made with.
    EXPECT_NE(HashServiceCode("A1234", "other salt").sha256, code.sha256) << "the salt changes the hash";
}

TEST(ServiceCodeTest, TheBuildHoldsAHashNotTheCode) {
    // A build may carry a hash of its own, so only its form is checked for every build: 32 bytes,
    // which is 256 bits, and a salt that is not empty.
    const ServiceCodeHash build = BuildServiceCode();
    EXPECT_EQ(build.sha256.size(), 32);
    EXPECT_FALSE(build.salt.isEmpty());
    // A build left at the default hash accepts the development code the README names.
    if (build.sha256.toHex() == "3b2cf53fe05921a3e8b03f4f81d636e876d4a67b46a97663fdb3a8385879fd46") {
        EXPECT_TRUE(ServiceCodeMatches(QStringLiteral("T2208"), build));
    }
}
