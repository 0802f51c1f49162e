/*
 * Two windows are built on the Japanese texts and driven directly, with no main program around
 * them. The transfer status window must start each showing with the busy text and tell a hide from
 * a close through its user-close callback. The version dialog takes its texts from ApplyTexts and
 * must survive being dismissed, since the test shows it again after each way out.
 */
#include "gen2/PointTestTexts.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Version.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <gtest/gtest.h>

namespace torvex2 {
namespace {

TEST(PntRW, EveryShowingStartsWithTheBusyTextAndClosingByHandAborts) {
    QMainWindow owner;
    const int languageBase = 0;
    PntRW window(Torvex2Texts(), languageBase, &owner);
    int aborts = 0;
    window.SetOnUserClose([&] { ++aborts; });
    EXPECT_EQ(window.windowTitle(), "status");
    EXPECT_EQ(window.Label1->text(), "通信中．．．");
    EXPECT_EQ(window.windowModality(), Qt::WindowModal);

    // The text set at construction has full-width dots and the one set on showing has ASCII dots,
    // so this pair of checks proves that show() writes the label.
    window.show();
    EXPECT_EQ(window.Label1->text(), "通信中...");
    window.Label1->setText("読み出し中．．． No. 5");
    window.hide(); // the link ends the transfer: no abort
    EXPECT_EQ(aborts, 0);

    window.show();
    EXPECT_EQ(window.Label1->text(), "通信中...");
    // close() sends a close event and hide() does not, which is how the window can tell the user
    // from the link.
    window.close();
    EXPECT_EQ(aborts, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(Version, ShowsTheProgramVersionAndHidesOnOkCloseOrEscape) {
    Version dialog(Torvex2Texts(), nullptr);
    dialog.ApplyTexts(0); // as the main window's language routine does
    EXPECT_EQ(dialog.Label2->text(), "Ver.");
    EXPECT_EQ(dialog.LblVer->text(), "2.08");
    EXPECT_EQ(dialog.windowTitle(), "バージョン情報");
    EXPECT_EQ(dialog.Label5->text(), "パソコンモニタソフト");
    EXPECT_EQ(dialog.Label7->text(), "「Zanth ｓｅｒｖｏ」 専用");
    EXPECT_TRUE(dialog.lbl_CustmName->isHidden());
    EXPECT_TRUE(dialog.lbl_SoftName->isHidden());
    EXPECT_TRUE(dialog.lbl_DriveName->isHidden());

    dialog.ShowModal();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isModal());
    dialog.Command1->click();
    EXPECT_FALSE(dialog.isVisible());

    dialog.ShowModal();
    // QWidget::close() returns false when the event is ignored, so the dialog has to hide itself
    // while handling it.
    EXPECT_FALSE(dialog.close()); // the close box hides; the dialog stays for the next time
    EXPECT_FALSE(dialog.isVisible());

    dialog.ShowModal();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.Command1, &escape);
    EXPECT_FALSE(dialog.isVisible()) << "Escape is OK, the dialog's only way out";
}

} // namespace
} // namespace torvex2
