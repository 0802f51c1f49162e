/*
 * Runs an editor that shows one page of 32 points as a grid of text boxes over the point buffer
 * shared through Module. The boxes are the working copy of the displayed page: edits reach the
 * buffer when StorePagePoints runs, which a page change does before it loads the next page. Events
 * of the boxes pass through eventFilter, which finds column and row in boxPlaces_ and calls the
 * matching Txt_ handler. Layout figures and scroll values are in twips and are converted to pixels
 * when a widget is placed, and pixel sizes are converted back before the layout rules use them.
 */
#include "gen2/windows/Tbl_Writ.h"

#include "gen2/protocol/PointFieldRules.h"
#include "gen2/protocol/TblWritLayout.h"
#include "platform/KeyCodes.h"
#include "platform/ScreenFit.h"
#include "platform/WinUnits.h"
#include "shared/RowStep.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace torvex2 {

namespace {

using platform::TwipsToPixels;

// Converts position and size separately. Size comes from width() and height(), since QRect's
// right() and bottom() lie one unit inside the true edge.
QRect pixels(const QRect& twips) {
    return {TwipsToPixels(twips.left()), TwipsToPixels(twips.top()), TwipsToPixels(twips.width()),
            TwipsToPixels(twips.height())};
}

// The names of the columns' controls, for object names and tests.
constexpr std::array<const char*, kPointColumnCount> kColumnNames{
    "TxtInc",    "TxtLocate", "TxtSpd",     "TxtKGJit",   "TxtDuel",    "TxtRenzoku",
    "TxtJump",   "TxtSLine",  "TxtJumpEx1", "TxtJumpEx2", "TxtJumpEx3", "TxtLoop",
    "TxtJumpLp", "TxtTrq",    "TxtSense",   "TxtMcode",   "TxtLPCLR"};

// Heading of each column: the heading label's number, its caption and tool tip ids (0 = none).
struct ColumnHeading {
    // An index into LblMaxMin, not a position on screen. Here 0 is a real label, used by the last
    // column, whereas 0 in the two id fields means none.
    int label;
    int captionId;
    int toolTipId;
};
// Entries follow the order of PointColumn, because the code indexes this table by column. The
// highest label number is 25, which is why LblMaxMin has 26 places; a higher number needs a larger
// array.
constexpr std::array<ColumnHeading, kPointColumnCount> kHeadings{{
    {11, 0, 5001},
    {10, 4015, 5002},
    {12, 4016, 5003},
    {13, 4017, 5004},
    {14, 4018, 5005},
    {15, 4019, 5006},
    {16, 4020, 5007},
    {17, 4021, 5008},
    {9, 4022, 0},
    {18, 4023, 0},
    {19, 4024, 0},
    {20, 4025, 0},
    {21, 4026, 0},
    {22, 4027, 0},
    {23, 4028, 0},
    {25, 4029, 0},
    {0, 4030, 0},
}};

// Tool tip of every box of a column.
constexpr std::array<int, kPointColumnCount> kBoxToolTips{
    5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5009, 5009, 5012, 5013, 5014, 5015, 5016, 5017};

// Eight pages of 32 points cover 0 to 255; page 2, for example, starts at 2 * 32 = 64.
constexpr std::array<const char*, kPointPageCount> kPageCaptions{"0-31",    "32-63",   "64-95",   "96-127",
                                                                 "128-159", "160-191", "192-223", "224-255"};

// A heading as the label shows it: the table writes a two-line heading with a tab and a line
// break after its lines, which would show as a blank and an empty third line.
QString HeadingDisplayText(QString text) {
    // Tabs go first because a tab after the last line break would hide that break from endsWith.
    // "A\n\tB\n\t" becomes "A\nB\n" and then "A\nB"; the break between the lines stays.
    text.remove(QLatin1Char('\t'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// A bare widget without a layout, so its children keep the geometry set by hand. The parent owns
// it.
QWidget* strip(const QString& name, QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace

// The order of the four calls matters. buildGrid puts its widgets into strips made by
// buildControls, connectHandlers comes after the first page button is checked, and Form_Load
// chains and places widgets that must all exist by then. buffer_ refers to the Module's own
// points, so the Module must outlive the editor.
Tbl_Writ::Tbl_Writ(Module& module, const platform::Services& services, const platform::StringTable& texts,
                   Windows& windows, QWidget* parent)
    : ToolWindow(QString(), parent), module_(module), windows_(windows), buffer_(module.Points),
      services_(services), texts_(texts) {
    setObjectName(QStringLiteral("Tbl_Writ"));
    buildControls();
    buildGrid();
    connectHandlers();
    Form_Load();
}

// LanguageBase is read at each call, so running ApplyTexts again after it has changed shows the
// new language.
QString Tbl_Writ::text(int id) const {
    return texts_.Text(id + module_.LanguageBase);
}

void Tbl_Writ::buildControls() {
    using namespace tblwrit;
    for (int i = 0; i < kPointPageCount; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(kPageCaptions[std::size_t(i)]), this);
        button->setObjectName(QStringLiteral("PntSelButton(%1)").arg(i));
        PntSelButton[std::size_t(i)] = button;
    }
    // Checked before connectHandlers runs, so this does not trigger PntSelButton_Click, which
    // would read grid boxes that do not exist yet. The buttons share one parent, so Qt keeps just
    // one of them checked.
    PntSelButton[0]->setChecked(true);
    CmdClear = new QPushButton(QStringLiteral("クリア"), this);
    CmdClear->setObjectName(QStringLiteral("CmdClear"));
    placeTopRow();

    Frame1 = new QGroupBox(QStringLiteral("サーボから読出"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = new QGroupBox(QStringLiteral("サーボへ書込"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    for (int i = 0; i < 4; ++i) {
        // 2 and 0 read, 3 and 1 write; the page button above the all-points button.
        auto* button =
            new QPushButton(i < 2 ? QStringLiteral("全ﾎﾟｲﾝﾄ(256pt)") : QStringLiteral("現在の表示(32pt)"),
                            i % 2 == 0 ? Frame1 : Frame2);
        button->setObjectName(QStringLiteral("CmdRW(%1)").arg(i));
        // Even numbers sit in the read frame and odd ones in the write frame. Button 3, for
        // example, is in Frame2 at the upper place, 240, and button 1 is below it at 660.
        button->setGeometry(pixels({120, i < 2 ? 660 : 240, 2160, 375}));
        CmdRW[std::size_t(i)] = button;
    }
    // Both write buttons start disabled, as no data has been loaded through the editor yet.
    // PntSelButton_Click later sets button 3 from the loaded mark of the chosen page.
    CmdRW[1]->setEnabled(false);
    CmdRW[3]->setEnabled(false);
    CmdFlash = new QPushButton(QStringLiteral("ﾌﾗｯｼｭ書込"), this);
    CmdFlash->setObjectName(QStringLiteral("CmdFlash"));
    for (int i = 0; i < 2; ++i) {
        auto* button =
            new QPushButton(i == 0 ? QStringLiteral("ﾌｧｲﾙから読出") : QStringLiteral("ﾌｧｲﾙへ書込"), this);
        button->setObjectName(QStringLiteral("CmdFile(%1)").arg(i));
        CmdFile[std::size_t(i)] = button;
    }

    // Each strip is a child of its viewport, and Qt clips a child to its parent. Scrolling
    // therefore only moves the strip inside a viewport that stays in place.
    Picture7 = strip(QStringLiteral("Picture7"), this);
    Picture3 = strip(QStringLiteral("Picture3"), Picture7);
    Picture5 = strip(QStringLiteral("Picture5"), this);
    Picture4 = strip(QStringLiteral("Picture4"), Picture5);
    Picture6 = strip(QStringLiteral("Picture6"), this);
    Picture1 = strip(QStringLiteral("Picture1"), Picture6);
    // The three viewports show the part of their strip that the scroll bars choose.
    for (QWidget* viewport : {Picture5, Picture6, Picture7})
        viewport->setProperty("scrollsItsContents", true);
    // The heading strip takes its width and the label strip its height from the grid strip. They
    // must match, or headings and row labels would run out before the boxes do at the far end of a
    // scroll.
    const QSize gridSize = GridStripSize();
    Picture1->resize(TwipsToPixels(gridSize.width()), TwipsToPixels(gridSize.height()));
    Picture3->resize(TwipsToPixels(gridSize.width()), TwipsToPixels(kHeadingHeight));
    Picture4->resize(TwipsToPixels(kRowLabelWidth), TwipsToPixels(gridSize.height()));

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // The range is in twips and is set once; Form_Resize moves the bar but leaves its range alone.
    HScroll1->setRange(0, HorizontalScrollMaximum());
    HScroll1->setSingleStep(kRowHeight);
    HScroll1->setPageStep(3000);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(0, VerticalScrollMaximum());
    VScroll1->setSingleStep(kRowHeight);
    // A page step moves eight rows, a single step one row.
    VScroll1->setPageStep(kRowHeight * 8);
}

void Tbl_Writ::placeTopRow() {
    // Each page button as wide as its caption needs, so that "128-159" shows whole in any font.
    int left = TwipsToPixels(tblwrit::kMarginLeft);
    for (QRadioButton* button : PntSelButton) {
        // sizeHint is already in pixels, so the running left edge is kept in pixels and only the
        // fixed distances are converted.
        const int width = button->sizeHint().width();
        button->setGeometry(left, TwipsToPixels(60), width, TwipsToPixels(300));
        left += width + TwipsToPixels(60);
    }
}

// Creates the headings, boxes and row labels in their strips. A heading uses the same left edge
// and width as its column of boxes, which keeps them aligned while both strips scroll by the same
// amount.
void Tbl_Writ::buildGrid() {
    using namespace tblwrit;
    const PointRowTexts design = DesignRowTexts();
    for (int c = 0; c < kPointColumnCount; ++c) {
        const auto column = PointColumn(c);
        const ColumnHeading& heading = kHeadings[std::size_t(c)];
        auto* label = new QLabel(Picture3);
        label->setObjectName(QStringLiteral("LblMaxMin(%1)").arg(heading.label));
        label->setAlignment(Qt::AlignCenter);
        // Headings break only where the table says; the margins keep neighbours apart.
        label->setContentsMargins(2, 0, 2, 0);
        label->setGeometry(pixels({ColumnLeft(column), 0, ColumnWidth(column), kHeadingHeight}));
        // This heading has no caption id in kHeadings, so ApplyTexts leaves it alone and the text
        // set here stays in every language.
        if (column == PointColumn::Inc) label->setText(QStringLiteral("INC"));
        LblMaxMin[std::size_t(heading.label)] = label;
        for (int row = 0; row < kPointsPerPage; ++row) {
            auto* box = new QLineEdit(design[std::size_t(c)], Picture1);
            box->setObjectName(
                QStringLiteral("%1(%2)").arg(QLatin1String(kColumnNames[std::size_t(c)])).arg(row));
            box->setGeometry(pixels(BoxRect(column, row)));
            box->installEventFilter(this);
            // Lets eventFilter get from a watched object to its column and row without a search or
            // a cast. A box missing here would get none of the Txt_ handling.
            boxPlaces_.insert(box, {column, row});
            grid_[std::size_t(c)][std::size_t(row)] = box;
        }
    }
    for (int row = 0; row < kPointsPerPage; ++row) {
        // The labels start with the points of page 0, matching the page button checked at the
        // start.
        auto* label = new QLabel(PointLabelText(row), Picture4);
        label->setObjectName(QStringLiteral("LblPno(%1)").arg(row));
        label->setGeometry(pixels({60, row * kRowHeight, kRowLabelWidth - 60, kRowHeight}));
        LblPno[std::size_t(row)] = label;
    }
}

void Tbl_Writ::connectHandlers() {
    // toggled fires for the button that goes off as well as for the one that goes on. Without the
    // test, one page change would run the handler twice, once with the page being left.
    for (int i = 0; i < kPointPageCount; ++i)
        connect(PntSelButton[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked) PntSelButton_Click(i);
        });
    connect(CmdClear, &QPushButton::clicked, this, &Tbl_Writ::CmdClear_Click);
    for (int i = 0; i < int(CmdRW.size()); ++i)
        connect(CmdRW[std::size_t(i)], &QPushButton::clicked, this, [this, i] { CmdRW_Click(i); });
    connect(CmdFlash, &QPushButton::clicked, this, &Tbl_Writ::CmdFlash_Click);
    for (int i = 0; i < 2; ++i) {
        connect(CmdFile[std::size_t(i)], &QPushButton::clicked, this, [this, i] { CmdFile_Click(i); });
        // clicked reports neither the mouse button nor the modifier keys, so CmdFile_MouseUp gets
        // them from the release event seen by the filter.
        CmdFile[std::size_t(i)]->installEventFilter(this);
    }
    connect(HScroll1, &QScrollBar::valueChanged, this, &Tbl_Writ::HScroll1_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &Tbl_Writ::VScroll1_Change);
}

void Tbl_Writ::Form_Load() {
    dialogInitialDir_ = QDir::currentPath();
    // The limits are set before resize, which then keeps the opening size within them.
    setMinimumSize(TwipsToPixels(tblwrit::kMinimumSize.width()),
                   TwipsToPixels(tblwrit::kMinimumSize.height()));
    setMaximumSize(TwipsToPixels(tblwrit::kMaximumSize.width()),
                   TwipsToPixels(tblwrit::kMaximumSize.height()));
    const QSize size = tblwrit::KeptWindowSize(tblwrit::kLoadSize);
    resize(TwipsToPixels(size.width()), TwipsToPixels(size.height()));

    // Tab order: page buttons, clear, the boxes row by row in grid order, the scroll bars.
    QWidget* previous = PntSelButton[0];
    // setTabOrder links two widgets at a time, so previous has to advance after each link to make
    // one continuous chain.
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (int i = 1; i < kPointPageCount; ++i)
        chain(PntSelButton[std::size_t(i)]);
    chain(CmdClear);
    for (int row = 0; row < kPointsPerPage; ++row)
        for (int c = 0; c < kPointColumnCount; ++c)
            chain(Txt(PointColumn(c), row));
    chain(HScroll1);
    chain(VScroll1);
    // Called directly because Qt holds back the resize event of a hidden widget until it is shown;
    // the controls need their places before that.
    Form_Resize();
}

// Places everything that depends on the window size. The heading viewport shares left edge and
// width with the grid viewport, and the row label viewport shares its top and height. These pairs
// have to change together, or headings and labels would no longer line up with the visible boxes.
void Tbl_Writ::Form_Resize() {
    using namespace tblwrit;
    // LayoutForSize works in twips, so the pixel size of the widget is converted first.
    const QSize size(width() * platform::kTwipsPerPixel, height() * platform::kTwipsPerPixel);
    const ResizeLayout layout = LayoutForSize(size);
    const auto place = [](QWidget* widget, int left, int top, int width, int height) {
        widget->setGeometry(pixels({left, top, width, height}));
    };
    place(Picture7, kGridLeft, kHeadingTop, layout.viewportWidth, kHeadingHeight);
    place(Picture6, kGridLeft, kGridTop, layout.viewportWidth, layout.viewportHeight);
    place(Picture5, kMarginLeft, kGridTop, kRowLabelWidth, layout.viewportHeight);
    place(HScroll1, kGridLeft, layout.hscrollTop, layout.viewportWidth, kScrollBarThickness);
    place(VScroll1, layout.vscrollLeft, kGridTop, kScrollBarThickness, layout.viewportHeight);
    place(Frame1, kMarginLeft, layout.framesTop, 2400, 1100);
    place(Frame2, kMarginLeft + 2520, layout.framesTop, 2400, 1100);
    place(CmdFile[0], kMarginLeft + 5040, layout.fileReadTop, 1800, 375);
    place(CmdFile[1], kMarginLeft + 5040, layout.fileWriteTop, 1800, 375);
    place(CmdFlash, kMarginLeft + 6960, layout.fileWriteTop, 1500, 375);
    // The page buttons take the whole top row, so the clear button sits above the flash button.
    place(CmdClear, kMarginLeft + 6960, layout.fileReadTop, 1500, 375);
    HScroll1->setVisible(true);
    // A resize need not change the scroll values, so valueChanged may not fire. The direct calls
    // put the strips where the bars say.
    HScroll1_Change();
    VScroll1_Change();
}

void Tbl_Writ::ApplyTexts() {
    setWindowTitle(text(4003));
    CmdFile[0]->setText(text(4008));
    CmdFile[1]->setText(text(4009));
    Frame1->setTitle(text(4010));
    // The read and write buttons of a pair share a caption; the title of the frame around them
    // tells the two directions apart.
    CmdRW[2]->setText(text(4011));
    CmdRW[3]->setText(text(4011));
    CmdRW[0]->setText(text(4012));
    CmdRW[1]->setText(text(4012));
    Frame2->setTitle(text(4013));
    CmdFlash->setText(text(4014));
    CmdClear->setText(text(4007));
    for (int c = 0; c < kPointColumnCount; ++c) {
        const ColumnHeading& heading = kHeadings[std::size_t(c)];
        QLabel* label = LblMaxMin[std::size_t(heading.label)];
        // An id of 0 leaves the label as it is, which keeps the fixed text given in buildGrid.
        if (heading.captionId) label->setText(HeadingDisplayText(text(heading.captionId)));
        if (heading.toolTipId) label->setToolTip(text(heading.toolTipId));
        const QString tip = text(kBoxToolTips[std::size_t(c)]);
        for (QLineEdit* box : grid_[std::size_t(c)])
            box->setToolTip(tip);
    }
    CmdClear->setToolTip(text(5018));
    CmdFile[1]->setToolTip(text(5019));
    CmdFlash->setToolTip(text(5020));
    placeTopRow();
}

// Returns the text as displayed, after HeadingDisplayText has removed tabs and trailing line
// breaks, so it can differ from the entry in the string table.
QString Tbl_Writ::HeadingText(PointColumn column) const {
    return LblMaxMin[std::size_t(kHeadings[std::size_t(column)].label)]->text();
}

// One page not loaded is enough for false. It only reports; the buttons are not changed here.
bool Tbl_Writ::CmdRwEnable() const {
    return std::all_of(buffer_.PageLoaded.begin(), buffer_.PageLoaded.end(),
                       [](bool loaded) { return loaded; });
}

// A page of texts is indexed by row and then column, while grid_ is indexed by column and then
// row. Going through Txt keeps the two orders from being mixed up.
PointPageTexts Tbl_Writ::GridTexts() const {
    PointPageTexts texts;
    for (int row = 0; row < kPointsPerPage; ++row)
        for (int c = 0; c < kPointColumnCount; ++c)
            texts[std::size_t(row)][std::size_t(c)] = Txt(PointColumn(c), row)->text();
    return texts;
}

// Replaces the texts without applying the field rules, since those run when a box loses focus and
// setText causes no focus event.
void Tbl_Writ::setGridTexts(const PointPageTexts& texts) {
    for (int row = 0; row < kPointsPerPage; ++row)
        for (int c = 0; c < kPointColumnCount; ++c)
            Txt(PointColumn(c), row)->setText(texts[std::size_t(row)][std::size_t(c)]);
}

// Overwrites all boxes from the buffer. Edits not yet stored with StorePagePoints are lost.
void Tbl_Writ::ShowPointPage() {
    setGridTexts(PointPageDisplay(PointWords(buffer_), buffer_.CurrentPage));
}

// The argument decides the destination, whatever page is on display. A page other than the
// displayed one would receive the displayed values.
void Tbl_Writ::StorePagePoints(int page) {
    StorePointPage(GridTexts(), PointWords(buffer_), page);
}

void Tbl_Writ::PntSelButton_Click(int Index) {
    // Must come first, while CurrentPage still names the page whose texts are in the boxes. Going
    // from page 0 to page 2 stores the grid into points 0 to 31, then shows 64 to 95. With
    // CurrentPage changed earlier, the old texts would overwrite the points of page 2.
    StorePagePoints(buffer_.CurrentPage);
    for (int row = 0; row < kPointsPerPage; ++row)
        LblPno[std::size_t(row)]->setText(PointLabelText(FirstPointOfPage(Index) + row));
    setGridTexts(PointPageDisplay(PointWords(buffer_), Index));
    buffer_.CurrentPage = Index;
    // Writing a single page is offered only if that page is marked as loaded.
    CmdRW[3]->setEnabled(buffer_.PageLoaded[std::size_t(Index)]);
}

void Tbl_Writ::CmdClear_Click() {
    const QString question = text(4001) + QLatin1Char('\r') + text(4002);
    if (platform::MsgBox(services_, question, platform::MsgButtons::OkCancel, platform::MsgIcon::Exclamation,
                         text(4003)) == platform::MsgAnswer::Ok)
        ClearDisplayedPoints();
}

// Fills all 32 rows with the same cleared row, in the boxes only. The buffer keeps its old points
// until the page is stored, for instance by a page change, and ShowPointPage before that brings
// them back.
void Tbl_Writ::ClearDisplayedPoints() {
    PointPageTexts cleared;
    cleared.fill(ClearedRowTexts(texts_));
    setGridTexts(cleared);
}

// The rectangle is in strip coordinates and twips, as ScrollIntoView expects. Boxes reached by Tab
// or the row keys may lie outside the viewport, so focus is what scrolls them into view.
void Tbl_Writ::Txt_GotFocus(PointColumn column, int Index) {
    const QRect box = tblwrit::BoxRect(column, Index);
    ScrollIntoView(box.top(), box.left(), box.height(), box.width());
    SelectAllOnFocus(Txt(column, Index));
}

void Tbl_Writ::Txt_MouseUp(PointColumn column, int Index) {
    ReselectOnMouseUp(Txt(column, Index));
}

// After Tab or a row key has moved the focus, the key's release arrives at the new box and clears
// the flag. A later click there then places the cursor instead of selecting everything again.
void Tbl_Writ::Txt_KeyUp(PointColumn, int) {
    clickSelectsAll_ = false;
}

// StepFieldIndex changes row in place. Moving the focus also runs Txt_LostFocus for the old box
// and Txt_GotFocus for the new one, so the value left behind is checked as if the user had clicked
// elsewhere.
void Tbl_Writ::Txt_KeyDown(PointColumn column, int Index, int KeyCode) {
    int row = Index;
    rowstep::StepFieldIndex(row, KeyCode, kPointsPerPage);
    Txt(column, row)->setFocus(Qt::OtherFocusReason);
}

// Runs the text through the rule of its column and writes the result back. Qt also sends focus-out
// when the window is deactivated, so this can happen without a move to another box.
void Tbl_Writ::Txt_LostFocus(PointColumn column, int Index) {
    QLineEdit* box = Txt(column, Index);
    // The range is looked up by its bare id, without the language offset that text() adds.
    const QString range = texts_.Text(PointColumnRuleOf(column).rangeId);
    box->setText(ApplyPointFieldRule(column, box->text(), range));
}

// Selecting on focus alone is not enough for a mouse click: the press gives focus, then sets the
// cursor and drops the selection. The flag lets the release that follows select again.
void Tbl_Writ::SelectAllOnFocus(QLineEdit* box) {
    SelectAllText(*box);
    clickSelectsAll_ = true;
}

void Tbl_Writ::ReselectOnMouseUp(QLineEdit* box) {
    // Only the first release after gaining focus selects everything. Later clicks and drags in the
    // same box keep the cursor or selection the user made.
    if (!clickSelectsAll_) return;
    SelectAllText(*box);
    clickSelectsAll_ = false;
}

// Takes a rectangle in strip twips, top before left and height before width. setValue limits the
// result to the bar's range and moves the strips through the change handlers if the value differs.
void Tbl_Writ::ScrollIntoView(int top, int left, int height, int width) {
    constexpr int kRightMargin = 115;
    const int viewportWidth = Picture6->width() * platform::kTwipsPerPixel;
    const int viewportHeight = Picture6->height() * platform::kTwipsPerPixel;
    HScroll1->setValue(tblwrit::ScrollToShow(HScroll1->value(), left, width, viewportWidth, kRightMargin));
    VScroll1->setValue(tblwrit::ScrollToShow(VScroll1->value(), top, height, viewportHeight, 0));
}

// The sign is negative because scrolling right moves the contents left. Boxes and headings move
// together, and the vertical position of the boxes is kept, as VScroll1 governs it.
void Tbl_Writ::HScroll1_Change() {
    const int left = -TwipsToPixels(HScroll1->value());
    Picture1->move(left, Picture1->y());
    Picture3->move(left, 0);
}

// Moves boxes and row labels together. A value of 3 * kRowHeight, for example, brings the label of
// row 3 to the top of its viewport.
void Tbl_Writ::VScroll1_Change() {
    const int top = -TwipsToPixels(VScroll1->value());
    Picture1->move(Picture1->x(), top);
    Picture4->move(0, top);
}

bool Tbl_Writ::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedHost_ && event->type() == QEvent::WindowStateChange) {
        // Changing the state again is left until the frame has finished this change.
        QMetaObject::invokeMethod(this, &Tbl_Writ::keepNormalState, Qt::QueuedConnection);
        // Returning false lets the frame handle its own state change as usual.
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The release is only observed here. The buttons are not in boxPlaces_, so the event goes
        // on to them below and clicked still works.
        for (int i = 0; i < 2; ++i)
            if (watched == CmdFile[std::size_t(i)]) CmdFile_MouseUp(i, mouse->button(), mouse->modifiers());
    }
    const auto place = boxPlaces_.constFind(watched);
    // Objects that are not grid boxes end here, so the handlers below can rely on a valid column
    // and row.
    if (place == boxPlaces_.constEnd()) return QWidget::eventFilter(watched, event);
    const auto [column, row] = *place;
    switch (event->type()) {
    case QEvent::FocusIn:
        Txt_GotFocus(column, row);
        break;
    case QEvent::FocusOut:
        Txt_LostFocus(column, row);
        break;
    case QEvent::MouseButtonRelease:
        Txt_MouseUp(column, row);
        break;
    case QEvent::KeyRelease:
        Txt_KeyUp(column, row);
        break;
    case QEvent::KeyPress:
        // A code of 0 means the key is not one of the row keys; the box then receives it as normal
        // input.
        if (const int code = platform::RowStepKeyCode(*static_cast<QKeyEvent*>(event))) {
            Txt_KeyDown(column, row, code);
            return true; // the row keys only move between rows
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QSize Tbl_Writ::sizeHint() const {
    const QSize whole = tblwrit::WholePageSize();
    return {TwipsToPixels(whole.width()), TwipsToPixels(whole.height())};
}

void Tbl_Writ::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Inside an MDI area the surrounding sub-window carries the minimised, maximised or normal state;
// standing alone, the editor carries it itself. State changes must go to the widget returned here.
QWidget* Tbl_Writ::frameWindow() {
    if (auto* host = qobject_cast<QMdiSubWindow*>(parentWidget())) return host;
    return this;
}

void Tbl_Writ::keepNormalState() {
    // A maximised editor returns to a normal window of the largest size the area shows, in view.
    QWidget* frame = frameWindow();
    // Also ends the chain of events: showNormal causes another state change, which finds the frame
    // no longer maximised and stops here.
    if (!frame->isMaximized()) return;
    frame->showNormal();
    auto* host = qobject_cast<QMdiSubWindow*>(frame);
    QSize size = frame->maximumSize();
    // Takes the smaller value for each dimension. A limit of 1000 by 800 in an area of 900 by 850
    // gives 900 by 800.
    if (host && host->mdiArea()) size = size.boundedTo(host->mdiArea()->viewport()->size());
    frame->resize(size);
    if (host) platform::BringIntoView(*host);
}

void Tbl_Writ::showEvent(QShowEvent* event) {
    ToolWindow::showEvent(event);
    auto* host = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Shows can repeat with the same frame, and the setup is needed once for each frame. It is
    // done here because the constructor cannot count on the editor already having been put into
    // its frame.
    if (!host || host == watchedHost_) return;
    // Inside the main window the frame around the editor follows its size limits and state.
    watchedHost_ = host;
    host->installEventFilter(this);
    // Makes the frame's layout pass the editor's minimum and maximum size on to the frame.
    // keepNormalState depends on this when it reads the frame's maximum size.
    if (host->layout()) host->layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
}

void Tbl_Writ::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Covers the editor as a window of its own. Inside a frame isWindow() is false, and
    // eventFilter handles the frame's state change instead.
    if (event->type() == QEvent::WindowStateChange && isWindow()) keepNormalState();
}

void Tbl_Writ::closeEvent(QCloseEvent* event) {
    // The editor stays loaded with its grid until the program ends; closing only minimises it.
    event->ignore();
    // A sub-window asks its inner widget to close first and stays open when that is refused, so
    // the ignored event keeps the frame as well, ready to be minimised.
    frameWindow()->showMinimized();
}

} // namespace torvex2
