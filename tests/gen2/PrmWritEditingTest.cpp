// Editing in the parameter editor as the user does it: focus, typing, keys, presets, file buttons.
#include "PrmTestStrings.h"
#include "gen2/tools/Prm_Writ.h"
#include "support/TestDoubles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace torvex2 {
namespace {

class PrmWritEditingTest : public ::testing::Test {
protected:
    PrmWritEditingTest()
        : services(test.services()), strings(Torvex2TestStrings()), window(services, strings, presets) {
        window.ApplyTexts(0);
        window.show();
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        QApplication::processEvents();
    }
    ~PrmWritEditingTest() override { test.boxes.verifyAllAnswered(); }

    void focus(int n) {
        window.SSTabPrm->setCurrentIndex(n / 10);
        window.TxtPrm[n]->setFocus();
        QApplication::processEvents();
    }
    void type(int n, const QString& text) {
        focus(n);
        window.TxtPrm[n]->setText(text);
    }
    void key(int n, Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(window.TxtPrm[n], &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(window.TxtPrm[n], &release);
        QApplication::processEvents();
    }
    int focused() const {
        const auto it = std::find(window.TxtPrm.begin(), window.TxtPrm.end(), QApplication::focusWidget());
        return it == window.TxtPrm.end() ? -1 : int(it - window.TxtPrm.begin());
    }
    QString text(int n) const { return window.TxtPrm[n]->text(); }

    testing_support::TestServices test;
    platform::Services services;
    platform::StringTable strings;
    PrmPresets presets;
    Prm_Writ window;
};

TEST_F(PrmWritEditingTest, StartsWithZerosAndTexts) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("パラメータ"));
    EXPECT_EQ(window.CmdRW[0]->text(), QStringLiteral("ｻｰﾎﾞから読出"));
    EXPECT_EQ(window.CmdRW[1]->text(), QStringLiteral("ｻｰﾎﾞへ書込"));
    EXPECT_EQ(window.CmdFile[0]->text(), QStringLiteral("ﾌｧｲﾙから読出"));
    EXPECT_EQ(window.CmdFile[1]->text(), QStringLiteral("ﾌｧｲﾙへ書込"));
    EXPECT_EQ(window.LblMaxMin[0]->text(), QStringLiteral("00：軸番号"));
    EXPECT_EQ(window.LblMaxMin[80]->text(), QStringLiteral("80：ﾓｰﾀ選択"));
    EXPECT_EQ(window.LblUnit[8]->text(), QStringLiteral("(mA)"));
    EXPECT_EQ(window.SSTabPrm->count(), 11);
    EXPECT_EQ(window.SSTabPrm->tabText(10), QStringLiteral("100-109"));
    EXPECT_EQ(window.SSTabPrm->currentIndex(), 0);
    for (int n = 0; n < kParamCount; ++n)
        EXPECT_EQ(text(n), QStringLiteral("0"));
    EXPECT_TRUE(window.TxtPrm[80]->isHidden());
    EXPECT_EQ(window.TxtPrm[43]->property("Tag").toString(), QStringLiteral("H"));
}

TEST_F(PrmWritEditingTest, HelpShowsWhileAUserFieldHasTheFocus) {
    focus(0);
    EXPECT_EQ(window.PictureSetu->text(), strings.Text(200));
    focus(2);
    EXPECT_EQ(window.PictureSetu->text(), strings.Text(202));
    window.ShowServiceParams(true);
    focus(85);
    EXPECT_EQ(window.PictureSetu->text(), QString());
}

TEST_F(PrmWritEditingTest, LeavingAFieldClampsIt) {
    const struct {
        int n;
        const char* typed;
        const char* shown;
    } cases[] = {{0, "15", " 14"}, {2, "abc", " 1"}, {43, "ff", "1F"}, {6, "-3", "-3"}, {8, "2.5", " 2.5"}};
    for (const auto& c : cases) {
        type(c.n, QString::fromLatin1(c.typed));
        focus(c.n == 0 ? 2 : 0);
        EXPECT_EQ(text(c.n), QString::fromLatin1(c.shown)) << c.n;
    }
}

TEST_F(PrmWritEditingTest, ServiceFieldsTakeAnyText) {
    window.ShowServiceParams(true);
    type(90, QStringLiteral("not a number"));
    focus(0);
    EXPECT_EQ(text(90), QStringLiteral("not a number"));
}

TEST_F(PrmWritEditingTest, KeysWrapOverUserFieldsOrAllInServiceMode) {
    focus(0);
    key(0, Qt::Key_Up);
    EXPECT_EQ(focused(), 79);
    EXPECT_EQ(window.SSTabPrm->currentIndex(), 7);
    key(79, Qt::Key_Return);
    EXPECT_EQ(focused(), 0);
    EXPECT_EQ(window.SSTabPrm->currentIndex(), 0);
    key(0, Qt::Key_Down);
    EXPECT_EQ(focused(), 1);

    window.ShowServiceParams(true);
    focus(0);
    key(0, Qt::Key_Up);
    EXPECT_EQ(focused(), 109);
    EXPECT_EQ(window.SSTabPrm->currentIndex(), 10);
    key(109, Qt::Key_Enter);
    EXPECT_EQ(focused(), 0);
}

TEST_F(PrmWritEditingTest, EnterOutsideThePresetTableGoesToTheTopAndLeavingAppliesTheClampedPreset) {
    type(1, QStringLiteral("5"));
    key(1, Qt::Key_Return);
    EXPECT_EQ(focused(), 0);
    EXPECT_EQ(window.SSTabPrm->currentIndex(), 0);
    EXPECT_EQ(text(1), QStringLiteral(" 2"));
    EXPECT_EQ(text(60), QStringLiteral("13120509"));
    EXPECT_EQ(text(61), QStringLiteral("4"));
}

TEST_F(PrmWritEditingTest, InputPresetOnEnterAndOnChange) {
    type(1, QStringLiteral("1"));
    key(1, Qt::Key_Return);
    EXPECT_EQ(text(60), QStringLiteral("13120302"));
    EXPECT_EQ(text(61), QStringLiteral("7"));
    EXPECT_EQ(focused(), 2);

    // Leaving without a change keeps what the user set meanwhile.
    window.TxtPrm[60]->setText(QStringLiteral("1234"));
    focus(1);
    focus(2);
    EXPECT_EQ(text(60), QStringLiteral("1234"));

    type(1, QStringLiteral("0"));
    focus(2);
    EXPECT_EQ(text(60), QStringLiteral("3B3A3938"));
    EXPECT_EQ(text(61), QStringLiteral("27"));
}

TEST_F(PrmWritEditingTest, GainPresetWithoutBlankAndReappliedByEnter) {
    type(10, QStringLiteral("8"));
    focus(0);
    EXPECT_EQ(text(10), QStringLiteral(" 8"));
    EXPECT_EQ(text(11), QStringLiteral("200"));
    EXPECT_EQ(text(15), QStringLiteral("70"));

    window.TxtPrm[11]->setText(QStringLiteral(" 50"));
    focus(10);
    focus(0); // no change, no preset
    EXPECT_EQ(text(11), QStringLiteral(" 50"));
    focus(10);
    key(10, Qt::Key_Return); // Enter re-applies the row
    EXPECT_EQ(text(11), QStringLiteral("200"));
    EXPECT_EQ(focused(), 11);
}

TEST_F(PrmWritEditingTest, AChangeFromOutsideWhileFocusedTriggersThePreset) {
    focus(10);
    window.TxtPrm[10]->setText(QStringLiteral(" 3")); // as a read from the driver would
    focus(0);
    EXPECT_EQ(text(13), QStringLiteral("25"));
}

TEST_F(PrmWritEditingTest, HiddenGestureExportsCsv) {
    const QString chosen = QDir(test.programFolder()).filePath("export.prm");
    test.dialogs.answer(chosen);
    const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QMouseEvent plain(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::NoButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(window.CmdFile[1], &plain);
    EXPECT_TRUE(test.dialogs.requests().isEmpty());
    QMouseEvent gesture(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::RightButton,
                        Qt::NoButton, all);
    QApplication::sendEvent(window.CmdFile[1], &gesture);
    EXPECT_TRUE(QFile::exists(QDir(test.programFolder()).filePath("export.csv")));
}

TEST_F(PrmWritEditingTest, LoadingAFileFillsEveryFieldAndAllowsWriting) {
    type(3, QStringLiteral("77"));
    focus(0);
    window.TxtPrm[45]->setText(QStringLiteral("9000"));
    window.TxtPrm[99]->setText(QStringLiteral(" 5"));
    const QString file = QDir(test.programFolder()).filePath("all.prm");
    test.dialogs.answer(file);
    window.CmdFile_Click(1);
    const PrmTexts saved = window.FieldTexts();
    window.SetFieldTexts(InitialPrmTexts());

    int loaded = 0;
    QObject::connect(&window, &Prm_Writ::ParametersLoaded, [&] { ++loaded; });
    test.dialogs.answer(file);
    window.CmdFile_Click(0);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(text(3), QStringLiteral(" 77"));
    EXPECT_EQ(text(45), QStringLiteral("9000"));
    EXPECT_EQ(text(99), QStringLiteral(" 5"));
    EXPECT_EQ(text(0), QStringLiteral(" 0"));
    EXPECT_EQ(saved[0], QStringLiteral(" 0"));
}

TEST_F(PrmWritEditingTest, ClosingOnlyMinimises) {
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
}

} // namespace
} // namespace torvex2
