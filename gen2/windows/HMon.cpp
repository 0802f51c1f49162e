/*
 * Builds the waveform monitor window, keeps its lists, pictures and the shared WaveCapture in
 * step, and drives the visible side of a capture from run to the finished trace. List changes
 * arrive through currentIndexChanged, whether a user or the code made them; the handlers store
 * codes in wave_ and redraw from the lists as they stand. CurrentTriggerSettings gathers the same
 * state for the trigger request. CmdRun_Click starts a capture and locks the settings, and
 * CaptureComplete or CmdCancel_Click ends it through EndCapture. Construction relies on its order:
 * widgets, then connections, then the start selections that run the handlers.
 */
#include "gen2/windows/HMon.h"

#include "gen2/protocol/WaveMarkers.h"
#include "gen2/windows/WaveDrawing.h"
#include "platform/WinUnits.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace torvex2 {

namespace wm = wave_markers;

namespace {

// Bitmap numbers are a base plus the list index: the four edge entries use 110 to 113, the two
// wave entries 120 and 121. The order of the list texts must match the order of the bitmaps.
constexpr int kEdgeBitmap = 110;
constexpr int kWaveBitmap = 120;
// The position of an entry is what counts: the index goes into ScaleCode and ScaleFactor, so
// inserting or reordering entries changes the scale in use. UpdateScaleList also depends on the
// torque list having five entries.
const QStringList kSpeedScales{"10", "20", "50", "100", "250", "500", "1000", "2500"};
const QStringList kTorqueScales{"10", "20", "50", "100", "200"};
const QStringList kTimeScales{"50", "100", "200", "500"};

// Empties a list and fills it without raising its handler; nothing is selected afterwards.
void RefillList(QComboBox* list, const QStringList& entries) {
    // Adding items to an empty combo box selects the first one, so without the blocker a refill
    // would run the handler with a selection nobody made.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(-1);
}

QRect TwipsRect(int left, int top, int width, int height) {
    using platform::TwipsToPixels;
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

} // namespace

void HMon::RaiseSelection(QComboBox* list, int index) {
    {
        // Qt emits currentIndexChanged only when the index really changes. Dropping to -1 silently
        // makes the next call a change even if the index was selected before; an index of -1
        // therefore raises nothing.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(-1);
    }
    list->setCurrentIndex(index);
}

HMon::HMon(Module& module, const platform::Services& services, const platform::StringTable& texts,
           QWidget* parent)
    : ToolWindow(QStringLiteral("3"), parent), module_(module), wave_(module.Wave), services_(services),
      texts_(texts), folder_(QDir::currentPath()) {
    // The scale lists must be filled and selected by Form_Load before ApplyLanguageTexts selects
    // the sources, because UpdateScaleList carries the scale index over from the old list.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    layout->addWidget(BuildScope(), 0, Qt::AlignTop);
    layout->addWidget(BuildSettings(), 1, Qt::AlignTop);
    ConnectHandlers();
    Form_Load();
    ApplyLanguageTexts();
}

QString HMon::Text(int id) const {
    // An id means the same text in each language; LanguageBase shifts it to the block of the
    // language in use.
    return texts_.Text(module_.LanguageBase + id);
}

// The pictures with the trigger strip above them and the zero strips beside them, placed in
// twips from the window's corner.
QWidget* HMon::BuildScope() {
    auto* scope = new QWidget(this);
    scope->setFixedSize(platform::TwipsToPixels(wm::kTriggerStripLeft + wm::kTriggerStripWidth + 255 + 120),
                        platform::TwipsToPixels(wm::kPictureTop[2] + wm::kPictureHeight[2] + 120));
    for (int i = 0; i < 3; ++i) {
        Picture1[i] = new WavePicture(wm::kPictureWidth, wm::kPictureHeight[i], scope);
        // Only the corner of the rectangle is used here, as the picture receives its size through
        // its constructor.
        Picture1[i]->move(TwipsRect(wm::kPictureLeft, wm::kPictureTop[i], 0, 0).topLeft());
        Picture1[i]->installEventFilter(this);
    }
    constexpr int kStripTop = 45;
    LblCursor1 = new QLabel(scope);
    LblCursor1->setGeometry(
        TwipsRect(wm::kTriggerStripLeft, kStripTop, wm::kTriggerStripWidth, wm::kMarkerWidth));
    LblCursor1->setFrameShape(QFrame::Box);
    LblTrgView = new QLabel(QStringLiteral("▼"), scope);
    LblTrgView->setAlignment(Qt::AlignCenter);
    LblTrgView->setStyleSheet(QStringLiteral("color: red"));
    LblTrgView->setGeometry(
        TwipsRect(wm::TriggerMarkerLeft(15), kStripTop, wm::kMarkerWidth, wm::kMarkerWidth));
    // An edit field without a size: it shows nothing on the window but can hold the keyboard focus
    // that a plain label does not take by itself.
    TxtDummy1 = new QLineEdit(scope);
    TxtDummy1->setFocusPolicy(Qt::ClickFocus); // focused only through its strip
    TxtDummy1->setGeometry(platform::TwipsToPixels(wm::kTriggerStripLeft), 0, 0, 0);
    const int arrowLeft = wm::kTriggerStripLeft + wm::kTriggerStripWidth;
    for (int i = 0; i < 2; ++i) {
        LblCursor2[i] = new QLabel(scope);
        LblCursor2[i]->setGeometry(
            TwipsRect(arrowLeft, wm::kZeroStripTop[i], wm::kArrowHeight, wm::kZeroStripHeight));
        LblCursor2[i]->setFrameShape(QFrame::Box);
        LblZero[i] = new QLabel(QStringLiteral("←"), scope);
        LblZero[i]->setAlignment(Qt::AlignCenter);
        LblZero[i]->setStyleSheet(QStringLiteral("color: red"));
        LblZero[i]->setGeometry(
            TwipsRect(arrowLeft, wm::ZeroArrowTop(i, 0), wm::kArrowHeight, wm::kArrowHeight));
        // The arrow position is kept in twips apart from the label's pixel geometry.
        // DrawChannelTrace derives the zero line from it, so it has to be set before Form_Load
        // draws for the first time.
        zeroTop_[std::size_t(i)] = wm::ZeroArrowTop(i, 0);
    }
    trgViewLeft_ = wm::TriggerMarkerLeft(15);
    for (QWidget* control : std::initializer_list<QWidget*>{LblCursor1, LblTrgView, TxtDummy1, LblCursor2[0],
                                                            LblCursor2[1], LblZero[0], LblZero[1]})
        control->installEventFilter(this);
    // The markers overlap their strips. Raising them keeps them visible and first in line for the
    // mouse, whatever order the labels were created in.
    LblTrgView->raise();
    LblZero[0]->raise();
    LblZero[1]->raise();
    return scope;
}

QWidget* HMon::BuildSettings() {
    auto* column = new QWidget(this);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 6, 0, 0);

    // Everything that must not change during a capture is a child of PictEnable, so that disabling
    // this one widget locks it all. The capture panel with CmdCancel stays outside and can still
    // be clicked.
    PictEnable = new QWidget(column);
    auto* grid = new QGridLayout(PictEnable);
    grid->setContentsMargins(0, 0, 0, 0);
    Label8 = new QLabel(PictEnable);
    grid->addWidget(Label8, 0, 0, 1, 3);

    const auto channelFrame = [this](int ch) {
        auto* frame = new QGroupBox(PictEnable);
        auto* frameGrid = new QGridLayout(frame);
        LblSrc[ch] = new QLabel(frame);
        CmbSrc[ch] = new QComboBox(frame);
        LblScale[ch] = new QLabel(frame);
        CmbScale[ch] = new QComboBox(frame);
        frameGrid->addWidget(LblSrc[ch], 0, 0);
        frameGrid->addWidget(CmbSrc[ch], 0, 1);
        frameGrid->addWidget(LblScale[ch], 1, 0);
        frameGrid->addWidget(CmbScale[ch], 1, 1);
        return frame;
    };
    FrameCh1 = channelFrame(0);
    FrameCh2 = channelFrame(1);
    FrameHzn = new QGroupBox(PictEnable);
    auto* hznGrid = new QGridLayout(FrameHzn);
    LblScale[2] = new QLabel(FrameHzn);
    CmbScale[2] = new QComboBox(FrameHzn);
    hznGrid->addWidget(LblScale[2], 0, 0);
    hznGrid->addWidget(CmbScale[2], 0, 1);
    grid->addWidget(FrameCh1, 1, 0, 1, 3);
    grid->addWidget(FrameCh2, 2, 0, 1, 3);
    grid->addWidget(FrameHzn, 3, 0, 1, 3);

    Label1 = new QLabel(PictEnable);
    CmbTrig = new QComboBox(PictEnable);
    Label3 = new QLabel(PictEnable);
    CmbEdje = new QComboBox(PictEnable);
    ImgEdje = new WaveIcon(kEdgeBitmap, PictEnable);
    Label2 = new QLabel(PictEnable);
    CmbStatus = new QComboBox(PictEnable);
    Label4 = new QLabel(PictEnable);
    CmbWave = new QComboBox(PictEnable);
    ImgWave = new WaveIcon(kWaveBitmap, PictEnable);
    // Rows 0 to 3 hold the heading and the three frames. The loop fills rows 4 to 7 and leaves row
    // at 8 for the buttons.
    int row = 4;
    for (auto [label, list, icon] :
         std::initializer_list<std::tuple<QLabel*, QComboBox*, QWidget*>>{{Label1, CmbTrig, nullptr},
                                                                          {Label3, CmbEdje, ImgEdje},
                                                                          {Label2, CmbStatus, nullptr},
                                                                          {Label4, CmbWave, ImgWave}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(list, row, 1);
        if (icon) grid->addWidget(icon, row, 2);
        ++row;
    }
    CmdRun = new QPushButton(QStringLiteral("Run"), PictEnable);
    CmdFile[0] = new QPushButton(PictEnable);
    CmdFile[1] = new QPushButton(PictEnable);
    // The clicked signal tells neither which mouse button was used nor which modifier keys were
    // down, and CmdFile_MouseUp takes both, so this button's events also pass through eventFilter.
    CmdFile[1]->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdRun);
    buttons->addWidget(CmdFile[0]);
    buttons->addWidget(CmdFile[1]);
    grid->addLayout(buttons, row, 0, 1, 3);
    columnLayout->addWidget(PictEnable);

    // Creates PictYomitorichu, so it has to run before the panel is added to the column below.
    BuildCapturePanel();
    columnLayout->addWidget(PictYomitorichu);
    columnLayout->addStretch(1);
    return column;
}

void HMon::BuildCapturePanel() {
    PictYomitorichu = new QFrame(this);
    PictYomitorichu->setFrameShape(QFrame::Panel);
    PictYomitorichu->setFrameShadow(QFrame::Sunken);
    auto* panel = new QVBoxLayout(PictYomitorichu);
    LblJap = new QLabel(PictYomitorichu);
    LblEng = new QLabel(PictYomitorichu);
    LblT = new QLabel(PictYomitorichu);
    CmdCancel = new QPushButton(PictYomitorichu);
    // Plain text keeps Qt from reading a table text that looks like markup as rich text.
    for (QLabel* label : {LblJap, LblEng, LblT})
        label->setTextFormat(Qt::PlainText);
    // The progress grows to 32 characters; the panel keeps room for it and for its longest text.
    LblT->setMinimumWidth(LblT->fontMetrics().horizontalAdvance(QString(32, u'*')));
    panel->addWidget(LblJap);
    panel->addWidget(LblEng);
    panel->addWidget(LblT);
    panel->addWidget(CmdCancel, 0, Qt::AlignRight);
    // A hidden widget normally gives up its place in the layout. Retaining the size stops the
    // column from shifting whenever a capture starts or ends.
    QSizePolicy keepRoom = PictYomitorichu->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    PictYomitorichu->setSizePolicy(keepRoom);
    PictYomitorichu->hide();
}

void HMon::ConnectHandlers() {
    // currentIndexChanged also fires for changes made by code, which RaiseSelection and
    // CmdRun_Click rely on. CmbTrig needs no handler, as its index is read when
    // CurrentTriggerSettings is called.
    for (int i = 0; i < 2; ++i)
        connect(CmbSrc[i], &QComboBox::currentIndexChanged, this, [this, i] { CmbSrc_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(CmbScale[i], &QComboBox::currentIndexChanged, this, [this, i] { CmbScale_Click(i); });
    connect(CmbEdje, &QComboBox::currentIndexChanged, this, &HMon::CmbEdje_Click);
    connect(CmbStatus, &QComboBox::currentIndexChanged, this, &HMon::CmbStatus_Click);
    connect(CmbWave, &QComboBox::currentIndexChanged, this, &HMon::CmbWave_Click);
    connect(ImgEdje, &WaveIcon::clicked, this, &HMon::ImgEdje_Click);
    connect(ImgWave, &WaveIcon::clicked, this, &HMon::ImgWave_Click);
    connect(CmdRun, &QPushButton::clicked, this, &HMon::CmdRun_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &HMon::CmdCancel_Click);
    for (int i = 0; i < 2; ++i)
        connect(CmdFile[i], &QPushButton::clicked, this, [this, i] { CmdFile_Click(i); });
}

void HMon::Form_Load() {
    ImgEdje->SetBitmap(kEdgeBitmap);
    ImgWave->SetBitmap(kWaveBitmap);
    // No list has a selection yet, so these first drawings are made with index -1; the selections
    // raised below and in ApplyLanguageTexts redraw them.
    DrawChannelTrace(0);
    DrawChannelTrace(1);
    DrawStatusTrace();
    RefillList(CmbScale[0], kSpeedScales);
    RefillList(CmbScale[1], kTorqueScales);
    RefillList(CmbScale[2], kTimeScales);
    // Index 3 is "100" in both the speed and the torque list, and index 0 is "50" in the time
    // list. Through CmbScale_Click this leaves ScaleCode at 13, 13 and 0.
    RaiseSelection(CmbScale[0], 3);
    RaiseSelection(CmbScale[1], 3);
    RaiseSelection(CmbScale[2], 0);
}

void HMon::ApplyLanguageTexts() {
    setWindowTitle(Text(4101));
    const std::pair<QLabel*, int> labels[] = {
        {Label1, 4102},    {Label2, 4103},      {Label3, 4104},      {Label4, 4105},      {LblSrc[0], 4115},
        {LblSrc[1], 4115}, {LblScale[0], 4116}, {LblScale[1], 4117}, {LblScale[2], 4119}, {Label8, 4101}};
    for (const auto& [label, id] : labels)
        label->setText(Text(id));
    const std::pair<QPushButton*, int> buttons[] = {
        {CmdFile[0], 4108}, {CmdFile[1], 4109}, {CmdCancel, 3403}};
    for (const auto& [button, id] : buttons)
        button->setText(Text(id));
    FrameCh1->setTitle(Text(4112));
    FrameCh2->setTitle(Text(4113));
    FrameHzn->setTitle(Text(4114));

    const auto entries = [this](int first, int last) {
        QStringList texts;
        for (int id = first; id <= last; ++id) {
            // A list shows one line per entry; "OUT1" comes with a line break that would push
            // its text out of the box.
            QString text = Text(id);
            while (text.endsWith(u'\n') || text.endsWith(u'\r'))
                text.chop(1);
            texts << text;
        }
        return texts;
    };
    const std::tuple<QComboBox*, int, int> lists[] = {
        {CmbTrig, 7000, 7003}, {CmbStatus, 7004, 7014}, {CmbEdje, 7015, 7018}, {CmbWave, 7019, 7020}};
    for (const auto& [list, first, last] : lists) {
        // Each list is refilled silently and then raised once, so its handler sees the complete
        // list and a valid index.
        RefillList(list, entries(first, last));
        RaiseSelection(list, 0);
    }
    for (QComboBox* source : CmbSrc)
        RefillList(source, entries(4120, 4124));
    // The sources come last, when the wave list already has its selection. Indexes 0 and 3 store
    // the codes 10 and 13, and the second one also switches CH2 to the torque list.
    RaiseSelection(CmbSrc[0], 0);
    RaiseSelection(CmbSrc[1], 3);

    const std::pair<QWidget*, int> tips[] = {
        {Picture1[0], 5025}, {Picture1[1], 5026}, {Picture1[2], 5027},   {CmbTrig, 5029},
        {CmbStatus, 5030},   {CmbEdje, 5031},     {ImgEdje, 5031},       {CmbWave, 5032},
        {ImgWave, 5032},     {CmdRun, 5033},      {CmdFile[0], 5034},    {CmdFile[1], 5035},
        {CmbScale[0], 5050}, {CmbSrc[0], 5051},   {CmbScale[1], 5052},   {CmbSrc[1], 5053},
        {CmbScale[2], 5054}, {LblCursor1, 5039},  {LblCursor2[0], 5040}, {LblCursor2[1], 5041}};
    for (const auto& [control, id] : tips)
        control->setToolTip(Text(id));
}

TriggerSettings HMon::CurrentTriggerSettings() const {
    // The lists contribute their bare indexes, not the codes with 10 added that wave_ holds; the
    // run flag and the trigger position come from wave_. A list without a selection would give -1.
    TriggerSettings s;
    s.timeScaleIndex = CmbScale[2]->currentIndex();
    s.captureRun = wave_.CaptureRun;
    s.edgeIndex = CmbEdje->currentIndex();
    s.triggerSourceIndex = CmbTrig->currentIndex();
    s.trgPosition = wave_.TrgPosition;
    s.statusIndex = CmbStatus->currentIndex();
    s.source1Index = CmbSrc[0]->currentIndex();
    s.source2Index = CmbSrc[1]->currentIndex();
    return s;
}

void HMon::CmbSrc_Click(int index) {
    // The redraw comes out of this call: the scale selection it raises runs CmbScale_Click, which
    // draws the channel.
    UpdateScaleList(index);
    wave_.SourceCode[std::size_t(index)] = CmbSrc[index]->currentIndex() + 10;
}

void HMon::UpdateScaleList(int ch) {
    QComboBox* scale = CmbScale[ch];
    // Has to be read before RefillList, which clears the selection.
    const int remembered = scale->currentIndex();
    const int kind = CmbSrc[ch]->currentIndex();
    const bool speedList = kind == 0 || kind == 1 || kind == 4;
    RefillList(scale, speedList ? kSpeedScales : kTorqueScales);
    // The index is kept, not the value: index 4 turns from "250" into "200" when speed changes to
    // torque. Speed indexes 5 to 7 have no torque entry and fall back to 0, so "1000" becomes
    // "10".
    RaiseSelection(scale, !speedList && remembered >= 5 ? 0 : remembered);
    // Source 4 shares the speed list but has a unit text of its own.
    const int unit = kind == 0 || kind == 1 ? 4116 : kind == 2 || kind == 3 ? 4117 : 4118;
    LblScale[ch]->setText(Text(unit));
}

void HMon::CmbScale_Click(int index) {
    // The time scale is stored without the 10 that the channel scales get, and changing it redraws
    // nothing.
    if (index == 2) {
        wave_.ScaleCode[2] = CmbScale[2]->currentIndex();
        return;
    }
    wave_.ScaleCode[std::size_t(index)] = CmbScale[index]->currentIndex() + 10;
    DrawChannelTrace(index);
}

void HMon::CmbEdje_Click() {
    ImgEdje->SetBitmap(kEdgeBitmap + CmbEdje->currentIndex());
    DrawStatusTrace();
}

void HMon::ImgEdje_Click() {
    // The remainder wraps from the last entry to the first: with four entries, index 3 goes to (3
    // + 1) % 4 = 0. The list must not be empty.
    CmbEdje->setCurrentIndex((CmbEdje->currentIndex() + 1) % CmbEdje->count());
}

void HMon::CmbStatus_Click() {
    DrawChannelTrace(0);
    DrawChannelTrace(1);
    DrawStatusTrace();
}

void HMon::CmbWave_Click() {
    ImgWave->SetBitmap(kWaveBitmap + CmbWave->currentIndex());
    DrawChannelTrace(0);
    DrawChannelTrace(1);
    DrawStatusTrace();
}

void HMon::ImgWave_Click() {
    CmbWave->setCurrentIndex((CmbWave->currentIndex() + 1) % CmbWave->count());
}

void HMon::CmdRun_Click() {
    // CurrentTriggerSettings passes this flag on, so the run request goes out with the settings
    // and nothing is sent from here.
    wave_.CaptureRun = 1;
    wave_.BlocksReceived = 0;
    LblJap->setText(Text(4111));
    LblEng->clear();
    LblT->clear();
    PictYomitorichu->show();
    // The focus moves before PictEnable is disabled, since disabling would take it away from a
    // button inside.
    CmdCancel->setFocus();
    PictEnable->setEnabled(false);
    // Drives before ROM 2.22 sample fixed sources: speed on CH1, effective torque on CH2.
    if (module_.Drive.RomVersion < 222) {
        // A plain setCurrentIndex is enough: a source already right keeps its scale untouched,
        // while a changed one runs CmbSrc_Click, even with the list disabled. CH1 going from
        // source 3 at "200" to source 0 ends at "250".
        CmbSrc[0]->setCurrentIndex(0);
        CmbSrc[1]->setCurrentIndex(3);
    }
}

void HMon::CmdCancel_Click() {
    EndCapture();
}

void HMon::EndCapture() {
    // Leaves BlocksReceived and the progress text alone; CmdRun_Click resets both at the next
    // start.
    wave_.CaptureRun = 0;
    PictYomitorichu->hide();
    PictEnable->setEnabled(true);
}

void HMon::ShowTriggered() {
    LblEng->setText(QStringLiteral("Triggered..."));
    LblJap->setText(Text(3809));
}

void HMon::ShowBlockArrived() {
    // Two characters for each block, so the 32 that the panel has room for stand for 16 blocks.
    LblT->setText(LblT->text() + QStringLiteral("**"));
}

void HMon::CaptureComplete() {
    // Both channels are shifted before anything is drawn, because the drawings are made from
    // wave_.
    ShiftCaptureHistory(wave_, 1);
    ShiftCaptureHistory(wave_, 0);
    DrawChannelTrace(0);
    DrawChannelTrace(1);
    DrawStatusTrace();
    EndCapture();
}

void HMon::DrawChannelTrace(int ch) {
    // Works for channels 0 and 1 only, as Picture1[2] is the status picture and has no source
    // list. Reading the lists and zeroTop_ afresh lets any handler call this after its change
    // without passing values.
    const float factor = ScaleFactor(CmbSrc[ch]->currentIndex(), CmbScale[ch]->currentIndex());
    const int zeroY = wm::ZeroLineY(ch, zeroTop_[std::size_t(ch)]);
    Picture1[ch]->Draw(ChannelDrawing(wave_, ch, factor, CmbWave->currentIndex(), zeroY));
}

void HMon::DrawStatusTrace() {
    Picture1[2]->Draw(StatusDrawing(wave_, StatusMask(CmbStatus->currentIndex()), CmbWave->currentIndex()));
}

void HMon::closeEvent(QCloseEvent* event) {
    // The monitor lives as long as the program; closing it only puts it aside.
    event->ignore();
    // Inside an MDI area the visible frame is the QMdiSubWindow around this widget, so that is
    // what gets minimised. A capture in progress is not ended by closing.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMinimized();
    else
        showMinimized();
}

} // namespace torvex2
