// A frame fitted to its window shows the window's whole title, as its style draws it, and is no
// wider than that needs.
#include "platform/MdiFrames.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char* title;
    double fontScale; // of the frame's own font; 1 keeps the title-bar font
};

class MdiFramesTest : public ::testing::TestWithParam<TitleCase> {
protected:
    void SetUp() override {
        area.resize(1600, 900);
        area.show();
        auto* content = new QLabel(QStringLiteral("x"));
        content->setWindowTitle(QString::fromUtf8(GetParam().title));
        frame = area.addSubWindow(content);
        if (GetParam().fontScale != 1) {
            QFont font = frame->font();
            font.setPointSizeF(font.pointSizeF() * GetParam().fontScale);
            frame->setFont(font);
        }
        frame->show();
        frame->resize(60, 80);
        QApplication::processEvents();
    }
    bool drawnWhole() { return platform::DrawnTitle(*frame).contains(frame->windowTitle()); }

    QMdiArea area;
    QMdiSubWindow* frame = nullptr;
};

} // namespace

TEST_P(MdiFramesTest, FittedFrameDrawsTheWholeTitleAndNoMore) {
    ASSERT_FALSE(drawnWhole()) << platform::DrawnTitle(*frame).toStdString();
    EXPECT_GT(platform::TitleShortfall(*frame), 0);

    platform::FitFrameToContents(*frame, area.viewport()->size());
    QApplication::processEvents();
    EXPECT_TRUE(drawnWhole()) << platform::DrawnTitle(*frame).toStdString();
    EXPECT_EQ(platform::TitleShortfall(*frame), 0);

    // One pixel narrower the style elides it: the frame grew to the title's need, no further.
    frame->resize(frame->width() - 1, frame->height());
    QApplication::processEvents();
    EXPECT_FALSE(drawnWhole()) << platform::DrawnTitle(*frame).toStdString();
    EXPECT_EQ(platform::TitleShortfall(*frame), 1);
}

INSTANTIATE_TEST_SUITE_P(Titles, MdiFramesTest,
                         ::testing::Values(TitleCase{"I/O Monitor", 1}, TitleCase{"Alarm History Monitor", 1},
                                           TitleCase{"入出力モニタ", 1}, TitleCase{"ｱﾗｰﾑﾓﾆﾀ", 1},
                                           TitleCase{"Parameter Table", 1.6}));

namespace {
// A style that paints its title bars as pictures, with no text to read.
class PictureTitleStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control != CC_TitleBar) QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};
} // namespace

// Where the drawing tells nothing, the frame keeps the width its contents give it.
TEST(MdiFramesStyleTest, TitleDrawnWithoutTextLeavesTheWidthAlone) {
    PictureTitleStyle style;
    QMdiArea area;
    area.resize(1600, 900);
    area.show();
    auto* content = new QLabel(QStringLiteral("x"));
    content->setWindowTitle(QStringLiteral("A title far wider than the window"));
    QMdiSubWindow* frame = area.addSubWindow(content);
    frame->setStyle(&style);
    frame->show();
    frame->resize(frame->sizeHint());
    const int contentsWidth = frame->width();
    EXPECT_EQ(platform::TitleShortfall(*frame), 0);
    platform::FitFrameToContents(*frame, area.viewport()->size());
    EXPECT_EQ(frame->width(), contentsWidth);
}
