// The system parameter window: its texts, its own field check and navigation, and its values in
// the parameter table's write.
#include "ParameterTableFixture.h"

#include <QApplication>
#include <QKeyEvent>

using platform::MsgAnswer;

namespace {
class SprmTblTest : public ParameterTableFixture {
protected:
    // Index i stands for parameter 60 + i, so field 33 holds parameter 93. Setting the text from
    // code moves no focus, so the lost-focus handler, which checks and stores the value, has to be
    // called by hand.
    void typeSystem(int i, const QString& text) {
        sprm().TxtPrm[i]->setText(text);
        sprm().TxtPrm_LostFocus(i);
    }
};
} // namespace

TEST_F(SprmTblTest, ShowsTheFixedNamesOnSixPages) {
    startOnline();
    EXPECT_EQ(sprm().Label1[0]->text(), "60：モータ選択");
    EXPECT_EQ(sprm().Label1[33]->text(), "93：逆転時進み角ｵﾌｾｯﾄ");
    EXPECT_EQ(sprm().Label1[59]->text(), "119：ﾄﾞﾗｲﾊﾞｿﾌﾄｳｪｱﾊﾞｰｼﾞｮﾝ");
    EXPECT_EQ(sprm().SSTabSprm->count(), 6);
    EXPECT_EQ(sprm().SSTabSprm->tabText(4), "100 - 109");
}

TEST_F(SprmTblTest, FieldCheckRejectsWhatIsOutsideTheLimits) {
    startOnline();
    typeSystem(33, "-201");
    EXPECT_EQ(sprm().TxtPrm[33]->text(), "0") << "the stored value, not the minimum";
    EXPECT_FALSE(m().params.ParamDirty[93]);
    typeSystem(33, "abc");
    EXPECT_EQ(sprm().TxtPrm[33]->text(), "0");
    typeSystem(33, " -150 ");
    // An accepted text stays as typed, spaces included, while the number stored from it is -150.
    EXPECT_EQ(sprm().TxtPrm[33]->text(), " -150 ");
    EXPECT_EQ(m().params.ParamValue[93], -150);
    EXPECT_TRUE(m().params.ParamDirty[93]);
    typeSystem(9, "123456");
    EXPECT_EQ(m().params.ParamValue[69], 123456) << "parameter 69 is not held at its minimum";
    typeSystem(0, "0");
    EXPECT_FALSE(m().params.ParamDirty[60]) << "unchanged";
}

TEST_F(SprmTblTest, ChangedSystemParametersAreWrittenAfterTheUserParameters) {
    startOnline();
    typeSystem(33, "-150");
    type(7, "5");
    prm().Command_Click(2);
    EXPECT_EQ(sent(), QStringList{"0PW7;5"});
    reply("0PW");
    // Number and value go out in hexadecimal: 5D is 93 and FFFFFF6A is -150 as a 32-bit two's
    // complement. This command leaves only once the reply to parameter 7 has come.
    EXPECT_EQ(sent(), QStringList{"0PW5D;FFFFFF6A"});
    reply("0PW");
    EXPECT_EQ(sent(), QStringList{"0ma"});
}

TEST_F(SprmTblTest, EnterOnTheLastFieldGoesToTheFirstPage) {
    startOnline();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    sprm().SSTabSprm->setCurrentIndex(5);
    QApplication::sendEvent(sprm().TxtPrm[59], &enter);
    // focusWidget() names the child last given focus even if the window is not active, so the
    // check does not depend on the desktop. Moving past either end wraps round and must turn the
    // page as well, or the focus would sit on a hidden field.
    EXPECT_EQ(sprm().focusWidget(), sprm().TxtPrm[0]);
    EXPECT_EQ(sprm().SSTabSprm->currentIndex(), 0);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(sprm().TxtPrm[0], &up);
    EXPECT_EQ(sprm().focusWidget(), sprm().TxtPrm[59]);
    EXPECT_EQ(sprm().SSTabSprm->currentIndex(), 5);
}
