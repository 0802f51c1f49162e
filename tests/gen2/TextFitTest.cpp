// Every text of every Torvex2 window shows whole at the window's opening size, outside and in
// service mode.
#include "support/TextFit.h"

#include "Torvex2Fixture.h"
#include "gen2/link/PortInp.h"
#include "gen2/program/MDItbl.h"
#include "gen2/program/ServiceMode.h"
#include "gen2/windows/Mon2.h"
#include "gen2/windows/PassWord.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Tbl_Writ.h"
#include "gen2/windows/Version.h"
#include "gen2/windows/frm_LogoCustmize.h"
#include "support/FrameFit.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using namespace torvex2;

namespace {

class TextFitTest : public Torvex2Fixture {
protected:
    // Every window of the program, the dialogs shown for the look.
    QStringList cutTexts() {
        testing_support::SettleLayouts();
        QStringList cut;
        for (QMdiSubWindow* frame : windows().mdi->mdiArea->subWindowList())
            cut << testing_support::CutTextsOnEveryPage(*frame->widget());
        cut << testing_support::CutTextsOnEveryPage(titleBar());
        // The password dialog is made on first use (outside service mode; it looks the same in it).
        if (!windows().mdi->ServiceMode()) windows().mdi->mnuSystem1_Click(1);
        for (QWidget* dialog :
             std::initializer_list<QWidget*>{windows().portInp, windows().version, windows().passWord,
                                             windows().logoCustmize, &windows().tblWrit->ProgressWindow()})
            if (dialog) cut << testing_support::CutTextsWhileShown(*dialog);
        if (windows().passWord) windows().passWord->hide();
        return cut;
    }
};

} // namespace

TEST_F(TextFitTest, EveryTextShowsWholeOutsideServiceMode) {
    const QStringList cut = cutTexts();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    ExpectFramesFitTheirContents(*windows().mdi->mdiArea);
}

TEST_F(TextFitTest, EveryTextShowsWholeInServiceModeWithRs232c) {
    module().Port.Rs232cMode = true;
    SetServiceMode(windows(), true);
    const QStringList cut = cutTexts();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TextFitTest, TheInternalDataWindowShowsItsTextsWholeMaximised) {
    auto* frame = qobject_cast<QMdiSubWindow*>(windows().mon2->parentWidget());
    ASSERT_NE(frame, nullptr);
    for (bool service : {false, true}) {
        SetServiceMode(windows(), service);
        frame->showMaximized();
        testing_support::SettleLayouts();
        const QStringList cut = testing_support::CutTexts(*windows().mon2);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        frame->showNormal();
    }
}

TEST(TextFitCheckTest, SeesTextsThatDoNotFit) {
    QWidget window;
    auto* label = new QLabel(QStringLiteral("入力分岐1"), &window);
    label->setGeometry(0, 0, 20, 20);
    auto* page = new QRadioButton(QStringLiteral("128-159"), &window);
    page->setGeometry(0, 30, page->sizeHint().width() - 6, page->sizeHint().height());
    auto* wide = new QPushButton(QStringLiteral("OK"), &window);
    wide->setGeometry(0, 60, 80, 30);
    window.resize(200, 100);
    window.show();
    QApplication::processEvents();
    const QStringList cut = testing_support::CutTexts(window);
    ASSERT_EQ(cut.size(), 2) << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(cut[0].contains("入力分岐1"));
    EXPECT_TRUE(cut[1].contains("128-159"));
}

// A text of which the window shows only a part is cut, even where its own parent holds it whole;
// one the window does not show at all is not.
TEST(TextFitCheckTest, SeesATextOnlyPartlyInsideItsWindow) {
    QWidget window;
    auto* edge = new QWidget(&window);
    edge->setProperty("outsideVisibleArea", true);
    auto* label = new QLabel(QStringLiteral("数値モニタ"), edge);
    label->adjustSize();
    edge->setGeometry(190, 0, label->width() + 10, label->height());
    window.resize(200, 100);
    window.show();
    QApplication::processEvents();
    const QStringList cut = testing_support::CutTexts(window);
    ASSERT_EQ(cut.size(), 1) << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(cut[0].contains("数値モニタ"));
    edge->move(200, 0);
    EXPECT_TRUE(testing_support::CutTexts(window).isEmpty());
}

// A centred text fits a label as wide as the text's own extent, wherever the centring puts it, and
// is cut one pixel narrower.
TEST(TextFitCheckTest, MeasuresACentredTextByItsOwnExtent) {
    QWidget window;
    auto* label = new QLabel(QStringLiteral(" Position/ MoveCount"), &window);
    label->setAlignment(Qt::AlignCenter);
    const QSize extent = label->fontMetrics().boundingRect(QRect(0, 0, 1000, 1000), 0, label->text()).size();
    label->setGeometry(0, 0, extent.width(), extent.height());
    window.resize(200, 100);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(testing_support::CutTexts(window).isEmpty())
        << testing_support::CutTexts(window).join(QLatin1Char('\n')).toStdString();
    label->resize(extent.width() - 1, extent.height());
    EXPECT_EQ(testing_support::CutTexts(window).size(), 1);
}
