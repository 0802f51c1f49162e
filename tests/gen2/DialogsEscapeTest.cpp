// Escape is Cancel in every dialog of Torvex2, wherever the focus is.
#include "Torvex2Fixture.h"
#include "gen2/link/PortInp.h"
#include "gen2/program/MDItbl.h"
#include "gen2/protocol/CstLogoFile.h"
#include "gen2/windows/PassWord.h"
#include "gen2/windows/Version.h"
#include "gen2/windows/frm_LogoCustmize.h"

#include <QApplication>
#include <QKeyEvent>
#include <functional>

using namespace torvex2;

namespace {

class DialogsEscapeTest : public Torvex2Fixture {
protected:
    // The branding editor exists once the program has read a branding file.
    void SetUp() override {
        writeProgramFile(kCstLogoFileName, "#TRUE#\r\n#FALSE#\r\n\"Acme\"\r\n\"AcmeTune\"\r\n\"AX-9\"\r\n");
        start();
    }
    MDItbl& mdi() { return *windows().mdi; }
};

} // namespace

TEST_F(DialogsEscapeTest, EscapeClosesEveryDialogAsItsCancel) {
    struct Case {
        const char* title;
        int systemItem; // System menu item that opens the dialog
        std::function<QWidget*()> dialog;
        // Something typed that Cancel drops, and the check that it was dropped.
        std::function<void()> type;
        std::function<bool()> cancelled;
    };
    const std::vector<Case> cases{
        {"通信設定", 0, [this]() -> QWidget* { return windows().portInp; },
         [this] { windows().portInp->TxtPortNo->setText(QStringLiteral("5")); },
         [this] { return module().Port.PortNumber != 5; }},
        {"パスワードの入力", 1, [this]() -> QWidget* { return windows().passWord; },
         [this] { windows().passWord->TxtPassWord->setText(QStringLiteral("T2")); },
         [this] { return windows().passWord->TxtPassWord->text().isEmpty() && !mdi().ServiceMode(); }},
        {"バージョン情報", 2, [this]() -> QWidget* { return windows().version; }, [] {}, [] { return true; }},
        {"ロゴ設定画面", 4, [this]() -> QWidget* { return windows().logoCustmize; },
         [this] { windows().logoCustmize->txt_SoftName->setText(QStringLiteral("typed")); },
         [this] { return windows().logoCustmize->txt_SoftName->text() == "AcmeTune"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        mdi().mnuSystem1_Click(c.systemItem);
        QWidget* dialog = c.dialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.title));
        c.type();
        // The key goes where the user's focus is: the dialog's first field or button.
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(focus, &escape);
        EXPECT_FALSE(dialog->isVisible()) << "closed from " << focus->objectName().toStdString();
        EXPECT_TRUE(c.cancelled());
        EXPECT_EQ(env.exit.endCount, 0) << "Cancel ends nothing";
    }
}
