// Editing in the parameter editor as the user does it: focus, typing, keys, presets, file buttons.
#include "PrmWritFixture.h"
#include "gen2/protocol/PrmBinaryFile.h"

#include <QMouseEvent>

namespace torvex2 {
namespace {

using PrmWritEditingTest = PrmWritFixture;

// Works the editor through its fields, keys and buttons and reads the results back from the
// widgets. Much of the behaviour hangs on focus: entering a user field shows its help, and leaving
// it clamps the value and may apply a preset. The tests therefore move the focus to another field
// before they look at a value. File tests answer the file dialog in advance, because the click
// handler asks for the name while it runs.
TEST_F(PrmWritEditingTest, StartsWithZerosAndTexts) {
    EXPECT_EQ(prm().windowTitle(), QStringLiteral("パラメータ"));
    EXPECT_EQ(prm().CmdRW[0]->text(), QStringLiteral("ｻｰﾎﾞから読出"));
    EXPECT_EQ(prm().CmdRW[1]->text(), QStringLiteral("ｻｰﾎﾞへ書込"));
    EXPECT_EQ(prm().CmdFile[0]->text(), QStringLiteral("ﾌｧｲﾙから読出"));
    EXPECT_EQ(prm().CmdFile[1]->text(), QStringLiteral("ﾌｧｲﾙへ書込"));
    EXPECT_EQ(prm().LblMaxMin[0]->text(), QStringLiteral("00：軸番号"));
    EXPECT_EQ(prm().LblMaxMin[80]->text(), QStringLiteral("80：ﾓｰﾀ選択"));
    EXPECT_EQ(prm().LblUnit[8]->text(), QStringLiteral("(mA)"));
    EXPECT_EQ(prm().SSTabPrm->count(), 8) << "the service pages are not in the bar";
    EXPECT_EQ(prm().SSTabPrm->tabText(7), QStringLiteral("70-79"));
    EXPECT_EQ(prm().SSTabPrm->currentIndex(), 0);
    for (int n = 0; n < kParamCount; ++n)
        EXPECT_EQ(text(n), QStringLiteral("0"));
    EXPECT_TRUE(prm().TxtPrm[80]->isHidden());
    EXPECT_EQ(prm().TxtPrm[43]->property("Tag").toString(), QStringLiteral("H"));
}

TEST_F(PrmWritEditingTest, HelpShowsWhileAUserFieldHasTheFocus) {
    focus(0);
    // The help text ID is 200 plus the parameter number, so field 2 shows text 202.
    EXPECT_EQ(prm().PictureSetu->text(), program->texts().Text(200));
    focus(2);
    EXPECT_EQ(prm().PictureSetu->text(), program->texts().Text(202));
    enterServiceMode();
    focus(85);
    // Entering a service field has to clear the help, or the text of field 2 would still stand
    // there.
    EXPECT_EQ(prm().PictureSetu->text(), QString());
}

TEST_F(PrmWritEditingTest, LeavingAFieldClampsIt) {
    const struct {
        int n;
        const char* typed;
        const char* shown;
    } cases[] = {{0, "15", " 14"}, {2, "abc", " 1"}, {43, "ff", "1F"}, {6, "-3", "-3"}, {8, "2.5", " 2.5"}};
    // Parameter 0 ends at 14, so "15" becomes " 14". Parameter 43 is hexadecimal with the limit
    // 31, so "ff" becomes "1F". Decimal values that are not negative get a blank in the place of
    // the sign; hexadecimal ones do not.
    for (const auto& c : cases) {
        type(c.n, QString::fromLatin1(c.typed));
        // The focus has to go to a different field for the edited one to be left, so field 0 needs
        // another target than the rest.
        focus(c.n == 0 ? 2 : 0);
        EXPECT_EQ(text(c.n), QString::fromLatin1(c.shown)) << c.n;
    }
}

TEST_F(PrmWritEditingTest, ServiceFieldsTakeAnyText) {
    enterServiceMode();
    type(90, QStringLiteral("not a number"));
    focus(0);
    // Text that is no number survives leaving the field, since service fields are not clamped.
    EXPECT_EQ(text(90), QStringLiteral("not a number"));
}

TEST_F(PrmWritEditingTest, KeysWrapOverUserFieldsOrAllInServiceMode) {
    focus(0);
    key(0, Qt::Key_Up);
    // Outside service mode the wrap goes from 0 to 79, the last user parameter, and the page
    // follows: 79 / 10 = 7.
    EXPECT_EQ(focused(), 79);
    EXPECT_EQ(prm().SSTabPrm->currentIndex(), 7);
    key(79, Qt::Key_Return);
    EXPECT_EQ(focused(), 0);
    EXPECT_EQ(prm().SSTabPrm->currentIndex(), 0);
    key(0, Qt::Key_Down);
    EXPECT_EQ(focused(), 1);

    enterServiceMode();
    EXPECT_EQ(prm().SSTabPrm->tabText(10), QStringLiteral("100-109"));
    focus(0);
    key(0, Qt::Key_Up);
    // In service mode the same key reaches 109 on page 10, because the service fields now belong
    // to the round.
    EXPECT_EQ(focused(), 109);
    EXPECT_EQ(prm().SSTabPrm->currentIndex(), 10);
    key(109, Qt::Key_Enter);
    EXPECT_EQ(focused(), 0);
}

TEST_F(PrmWritEditingTest, EnterOutsideThePresetTableGoesToTheTopAndLeavingAppliesTheClampedPreset) {
    type(1, QStringLiteral("5"));
    key(1, Qt::Key_Return);
    // 5 is no row of the input preset table, so Enter jumps to field 0 instead of field 2. That
    // move leaves field 1, which clamps 5 to 2 and applies row 2 to parameters 60 and 61.
    EXPECT_EQ(focused(), 0);
    EXPECT_EQ(prm().SSTabPrm->currentIndex(), 0);
    EXPECT_EQ(text(1), QStringLiteral(" 2"));
    EXPECT_EQ(text(60), QStringLiteral("13120509"));
    EXPECT_EQ(text(61), QStringLiteral("4"));
}

TEST_F(PrmWritEditingTest, InputPresetOnEnterAndOnChange) {
    type(1, QStringLiteral("1"));
    key(1, Qt::Key_Return);
    EXPECT_EQ(text(60), QStringLiteral("13120302"));
    EXPECT_EQ(text(61), QStringLiteral("7"));
    // With a valid row, Enter applies the preset and goes on to the next field.
    EXPECT_EQ(focused(), 2);

    // Leaving without a change keeps what the user set meanwhile.
    prm().TxtPrm[60]->setText(QStringLiteral("1234"));
    focus(1);
    focus(2);
    EXPECT_EQ(text(60), QStringLiteral("1234"));

    // A changed value applies its preset on leaving the field, without Enter.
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

    prm().TxtPrm[11]->setText(QStringLiteral(" 50"));
    // Field 10 is entered and left with the same text, so the value set by hand in field 11 must
    // survive.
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
    prm().TxtPrm[10]->setText(QStringLiteral(" 3")); // as a read from the driver would
    // The preset depends on whether the text differs from the one at entry, not on who changed it.
    // Row 3 puts 25 into parameter 13.
    focus(0);
    EXPECT_EQ(text(13), QStringLiteral("25"));
}

TEST_F(PrmWritEditingTest, HiddenGestureExportsCsv) {
    const QString chosen = QDir(env.programFolder()).filePath("export.prm");
    // The answer is queued before both events. The first must open no dialog, which leaves the
    // answer for the second.
    env.dialogs.answer(chosen);
    const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QMouseEvent plain(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::NoButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
    // This right click lacks Alt, so it must not count as the gesture.
    QApplication::sendEvent(prm().CmdFile[1], &plain);
    EXPECT_TRUE(env.dialogs.requests().isEmpty());
    QMouseEvent gesture(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::RightButton,
                        Qt::NoButton, all);
    QApplication::sendEvent(prm().CmdFile[1], &gesture);
    // The chosen name ends in .prm, but the export goes to the same name with .csv.
    EXPECT_TRUE(QFile::exists(QDir(env.programFolder()).filePath("export.csv")));
}

TEST_F(PrmWritEditingTest, LoadingAFileFillsEveryFieldAndAllowsWriting) {
    type(3, QStringLiteral("77"));
    focus(0);
    // Fields 45 and 99 are set directly, so that a hexadecimal and a service parameter also make
    // the trip through the file.
    prm().TxtPrm[45]->setText(QStringLiteral("9000"));
    prm().TxtPrm[99]->setText(QStringLiteral(" 5"));
    const QString file = QDir(env.programFolder()).filePath("all.prm");
    env.dialogs.answer(file);
    prm().CmdFile_Click(1);
    const PrmTexts saved = prm().FieldTexts();
    // Resetting the fields makes sure that the values seen later come from the file and not from
    // the earlier typing.
    prm().SetFieldTexts(InitialPrmTexts());

    EXPECT_FALSE(prm().CmdRW[1]->isEnabled());
    env.dialogs.answer(file);
    prm().CmdFile_Click(0);
    EXPECT_TRUE(prm().CmdRW[1]->isEnabled());
    // Loading a file sets the same bit as a complete read from the driver.
    EXPECT_EQ(module().Transfer.ReadOkFlags & 0x02, 0x02);
    EXPECT_EQ(text(3), QStringLiteral(" 77"));
    EXPECT_EQ(text(45), QStringLiteral("9000"));
    EXPECT_EQ(text(99), QStringLiteral(" 5"));
    EXPECT_EQ(text(0), QStringLiteral(" 0"));
    EXPECT_EQ(saved[0], QStringLiteral(" 0"));
}

TEST_F(PrmWritEditingTest, LoadedValuesAreClampedOnlyWhenTheUserLeavesTheirField) {
    PrmTexts stored = InitialPrmTexts();
    stored[1] = QStringLiteral(" 7");
    const QString file = QDir(env.programFolder()).filePath("seven.prm");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(EncodePrmFile(stored));
    // Closing the file flushes it, so that the editor finds the whole content when it opens it.
    out.close();
    env.dialogs.answer(file);
    prm().CmdFile_Click(0);
    // 7 lies beyond the last input preset row, yet loading shows it as stored.
    EXPECT_EQ(text(1), QStringLiteral(" 7"));
    focus(1);
    focus(0);
    // The user typed nothing, but leaving the field clamps 7 to 2, and that change is enough to
    // apply row 2.
    EXPECT_EQ(text(1), QStringLiteral(" 2"));
    EXPECT_EQ(text(60), QStringLiteral("13120509"));
    EXPECT_EQ(text(61), QStringLiteral("4"));
}

TEST_F(PrmWritEditingTest, ClosingOnlyMinimises) {
    auto* frame = qobject_cast<QMdiSubWindow*>(prm().parentWidget());
    ASSERT_TRUE(frame);
    frame->close();
    // The close request goes to the frame around the editor. The frame must end up minimised and
    // not hidden, so that the user can bring the editor back.
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_FALSE(frame->isHidden());
}

} // namespace
} // namespace torvex2
