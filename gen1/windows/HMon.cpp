/*
 * Builds and runs the wave monitor window, which sets up a triggered capture in the driver and
 * draws its velocity, torque and logic traces. The constructor makes and connects the controls;
 * Form_Load then fills the lists and restores the stored choices. A pick in the trigger, logic,
 * edge or time scale list goes to the driver through SendTriggerSettings, while the other scales
 * and the waveform choice only redraw from module.wave. LoadFinished and ComboRefill keep list
 * changes made by the program itself from being sent.
 */
#include "gen1/windows/HMon.h"

#include "gen1/protocol/WaveGeometry.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/Controls.h"
#include "gen1/windows/WaveBitmaps.h"
#include "gen1/windows/WindowCommand.h"
#include "platform/WinUnits.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace torvex106 {

using platform::TwipsToPixels;
using platform::WinColor;

namespace {

// Names a list by pointer to member, so that one constant table serves both the first filling and
// the refill in another language. The entries take consecutive text numbers: the four of CmbEdge
// are 1331 to 1334.
struct TextList {
    QComboBox* HMon::*list;
    int firstId;
    int count;
};

// The lists whose entries are texts of the current language, in the order they are refilled.
const std::array<TextList, 4> kTextLists{{{&HMon::CmbTrig, 1324, 4},
                                          {&HMon::CmbLgcSel, 1328, 3},
                                          {&HMon::CmbEdge, 1331, 4},
                                          {&HMon::CmbWave, 1335, 2}}};

constexpr std::uint32_t kActiveTitleBar = 0x80000002;
constexpr int kScopeWidth = 4200;
constexpr int kScopeHeight = 6000;

void AddNumbers(QComboBox* list, std::initializer_list<const char*> entries) {
    for (const char* entry : entries)
        list->addItem(QString::fromLatin1(entry));
}

// A typed list takes free text beside its entries. NoInsert keeps Enter from adding that text to
// the list, which would otherwise grow with each number typed.
QComboBox* MakeList(QWidget* parent, const char* name, bool typed = false) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    if (typed) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
    }
    return list;
}

// A control placed by its twips geometry.
void Place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                         TwipsToPixels(height));
}
void Place(QWidget* control, const PictureGeometry& g) {
    Place(control, g.left, g.top, g.width, g.height);
}

QLabel* MarkerLabel(QWidget* parent, const QString& caption) {
    auto* marker = new QLabel(caption, parent);
    marker->setAlignment(Qt::AlignCenter);
    marker->setFixedSize(TwipsToPixels(kMarkerSize), TwipsToPixels(kMarkerSize));
    return marker;
}

} // namespace

// Members are initialized in the order of their declaration, not in the order written here.
// PictEnable, the three frames and PictYomitorichu must therefore be declared before the controls
// that take them as parent. The scope's controls start as null and are made in BuildScope.
HMon::HMon(Context& context)
    : Picture1{}, LblCursor1(nullptr), LblTrgView(nullptr), TxtDummy1(nullptr), LblCursor2{}, LblZero{},
      PictEnable(new QWidget(this)), Label1(new QLabel(PictEnable)), Label2(new QLabel(PictEnable)),
      Label3(new QLabel(PictEnable)), Label4(new QLabel(PictEnable)), Frame2(new QGroupBox(PictEnable)),
      Frame3(new QGroupBox(PictEnable)), Frame4(new QGroupBox(PictEnable)), Label5(new QLabel(Frame2)),
      Label8(new QLabel(Frame2)), Label9(new QLabel(Frame4)), Label10(new QLabel(Frame4)),
      Label11(new QLabel(Frame3)), Label12(new QLabel(Frame3)), CmbTrig(MakeList(PictEnable, "CmbTrig")),
      CmbLgcSel(MakeList(PictEnable, "CmbLgcSel")), CmbEdge(MakeList(PictEnable, "CmbEdge")),
      CmbWave(MakeList(PictEnable, "CmbWave")), CmbTimeScale(MakeList(Frame3, "CmbTimeScale")),
      CmbVelScale(MakeList(Frame2, "CmbVelScale")), CmbTqScale(MakeList(Frame4, "CmbTqScale")),
      CmbTrigPos(MakeList(Frame3, "CmbTrigPos", true)), CmbVelZero(MakeList(Frame2, "CmbVelZero", true)),
      CmbTqZero(MakeList(Frame4, "CmbTqZero", true)), ImgEdge(new QLabel(PictEnable)),
      ImgWave(new QLabel(PictEnable)), CmdRun(new QPushButton(QStringLiteral("Run"), this)),
      CmdFile(MakeControls<QPushButton, 2>(this, "CmdFile")), PictYomitorichu(new QWidget(this)),
      LblJap(new QLabel(PictYomitorichu)), LblEng(new QLabel(PictYomitorichu)),
      LblT(new QLabel(PictYomitorichu)), CmdCancel(new QPushButton(PictYomitorichu)), context_(context) {
    // BuildScope must come first, since it creates the window's layout and BuildSettings adds its
    // column to that layout.
    BuildScope();
    BuildSettings();
    ConnectLists();
    connect(CmdRun, &QPushButton::clicked, this, [this] { CmdRun_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(CmdFile[i], &QPushButton::clicked, this, [this, i] { CmdFile_Click(i); });
}

// The pictures, the strips and the markers stand where their twips put them.
void HMon::BuildScope() {
    auto* scope = new QWidget(this);
    scope->setObjectName(QStringLiteral("Scope"));
    scope->setFixedSize(TwipsToPixels(kScopeWidth), TwipsToPixels(kScopeHeight));
    for (int i = 0; i < 3; ++i) {
        Picture1[i] = new WavePicture(scope, kPictures[i].height, i < 2 ? 6 : 2);
        Picture1[i]->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        Place(Picture1[i], kPictures[i]);
        Picture1[i]->installEventFilter(this);
    }
    LblCursor1 = new QLabel(scope);
    Place(LblCursor1, kTriggerStrip);
    for (int i = 0; i < 2; ++i) {
        LblCursor2[i] = new QLabel(scope);
        LblCursor2[i]->setObjectName(QStringLiteral("LblCursor2(%1)").arg(i));
        Place(LblCursor2[i], kZeroStrips[i]);
    }
    // Each strip gets its highlight colour once, here; afterwards SetStripHighlighted only
    // switches whether it is painted.
    for (QLabel* strip : {LblCursor1, LblCursor2[0], LblCursor2[1]}) {
        SetBackColor(strip, WinColor(kActiveTitleBar));
        SetStripHighlighted(strip, false);
        strip->installEventFilter(this);
    }
    LblTrgView = MarkerLabel(scope, QStringLiteral("▼"));
    SetColors(LblTrgView, WinColor(0xC0C0C0), WinColor(0xFF));
    LblTrgView->setAutoFillBackground(false);
    LblTrgView->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        LblZero[i] = MarkerLabel(scope, QStringLiteral("←"));
        LblZero[i]->setObjectName(QStringLiteral("LblZero(%1)").arg(i));
        SetColors(LblZero[i], WinColor(0xC0C0C0), WinColor(0xFF));
        LblZero[i]->installEventFilter(this);
    }
    // With no width the field is not seen, but it has the strip's place and height, and its events
    // pass through this window's filter.
    TxtDummy1 = new QLineEdit(scope);
    TxtDummy1->setGeometry(TwipsToPixels(kTriggerStrip.left), TwipsToPixels(kTriggerStrip.top), 0,
                           TwipsToPixels(kTriggerStrip.height));
    TxtDummy1->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(scope, 0, Qt::AlignTop);
}

void HMon::BuildSettings() {
    auto* settings = new QGridLayout(PictEnable);
    settings->setContentsMargins(0, 0, 0, 0);
    const std::array<std::tuple<QLabel*, QComboBox*, QLabel*>, 4> rows{{{Label1, CmbTrig, nullptr},
                                                                        {Label2, CmbLgcSel, nullptr},
                                                                        {Label3, CmbEdge, ImgEdge},
                                                                        {Label4, CmbWave, ImgWave}}};
    for (int row = 0; row < 4; ++row) {
        const auto [label, list, image] = rows[row];
        settings->addWidget(label, row, 0);
        settings->addWidget(list, row, 1);
        if (image) {
            image->setObjectName(row == 2 ? QStringLiteral("ImgEdge") : QStringLiteral("ImgWave"));
            image->installEventFilter(this);
            settings->addWidget(image, row, 2);
        }
    }
    // Sets one group box with two labelled lists below the four rows above. It spans three
    // columns, because the rows for the edge and the waveform have an image in the third.
    const auto frame = [&](QGroupBox* box, QLabel* first, QComboBox* firstList, QLabel* second,
                           QComboBox* secondList, int row) {
        auto* grid = new QGridLayout(box);
        grid->addWidget(first, 0, 0);
        grid->addWidget(firstList, 0, 1);
        grid->addWidget(second, 1, 0);
        grid->addWidget(secondList, 1, 1);
        settings->addWidget(box, row, 0, 1, 3);
    };
    frame(Frame2, Label5, CmbVelScale, Label8, CmbVelZero, 4);
    frame(Frame4, Label9, CmbTqScale, Label10, CmbTqZero, 5);
    frame(Frame3, Label11, CmbTimeScale, Label12, CmbTrigPos, 6);
    for (QComboBox* typed : {CmbTrigPos, CmbVelZero, CmbTqZero})
        typed->installEventFilter(this);

    auto* capture = new QVBoxLayout(PictYomitorichu);
    capture->setContentsMargins(0, 0, 0, 0);
    for (QLabel* line : {LblJap, LblEng, LblT})
        capture->addWidget(line);
    capture->addWidget(CmdCancel);
    // The window keeps room for the capture picture, so that showing it moves nothing.
    QSizePolicy keepRoom = PictYomitorichu->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    PictYomitorichu->setSizePolicy(keepRoom);
    PictYomitorichu->hide();
    PictYomitorichu->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdRun);
    for (QPushButton* button : CmdFile)
        buttons->addWidget(button);
    auto* column = new QVBoxLayout;
    column->addWidget(PictEnable);
    column->addLayout(buttons);
    column->addWidget(PictYomitorichu);
    column->addStretch();
    // The cast relies on BuildScope having given the window a QHBoxLayout; with no layout yet,
    // this would go through a null pointer.
    static_cast<QHBoxLayout*>(layout())->addLayout(column);
}

void HMon::ConnectLists() {
    // Connects a list to a handler that takes the new index. An index of -1, which a list reports
    // when its last entry is removed, is held back, so the handlers can count on a real entry.
    const auto onPick = [this](QComboBox* list, void (HMon::*handler)(int)) {
        connect(list, &QComboBox::currentIndexChanged, this, [this, handler](int index) {
            if (index >= 0) (this->*handler)(index);
        });
    };
    onPick(CmbTrig, &HMon::TriggerSettingChanged);
    onPick(CmbLgcSel, &HMon::TriggerSettingChanged);
    onPick(CmbTimeScale, &HMon::TriggerSettingChanged);
    onPick(CmbEdge, &HMon::CmbEdge_Changed);
    onPick(CmbWave, &HMon::CmbWave_Changed);
    // These two scales are not part of the wave command, so a change redraws one trace and sends
    // nothing. Channel 0 is velocity and channel 1 is torque.
    connect(CmbVelScale, &QComboBox::currentIndexChanged, this, [this] { DrawAnalogTrace(0); });
    connect(CmbTqScale, &QComboBox::currentIndexChanged, this, [this] { DrawAnalogTrace(1); });
    // The typed lists use activated, which comes only from the user and also when the current
    // entry is picked again. That matters because the position may have been moved by other means
    // since the last pick.
    connect(CmbTrigPos, &QComboBox::activated, this, [this](int index) { CmbTrigPos_Click(index); });
    connect(CmbVelZero, &QComboBox::activated, this, [this](int index) { CmbZero_Click(0, index); });
    connect(CmbTqZero, &QComboBox::activated, this, [this](int index) { CmbZero_Click(1, index); });
}

void HMon::LanguageSelect(int language) {
    const auto text = [&](int n) { return context_.TextIn(language, n); };
    setWindowTitle(text(1054));
    const std::array<QLabel*, 4> names{Label1, Label2, Label3, Label4};
    for (int i = 0; i < 4; ++i)
        names[i]->setText(text(1300 + i));
    Frame2->setTitle(text(1304));
    Frame3->setTitle(text(1305));
    Frame4->setTitle(text(1306));
    // The order here decides which text each label gets, as the numbers run on from 1307: Label9,
    // third in the row, takes 1309.
    const std::array<QLabel*, 6> scales{Label5, Label8, Label9, Label10, Label11, Label12};
    for (int i = 0; i < 6; ++i)
        scales[i]->setText(text(1307 + i));
    CmdFile[0]->setText(text(1313));
    CmdFile[1]->setText(text(1314));
    CmdCancel->setText(text(1315));
    for (int i = 0; i < 3; ++i)
        Picture1[i]->setToolTip(text(1316 + i));
    LblCursor1->setToolTip(text(1319));
    LblCursor2[0]->setToolTip(text(1320));
    LblCursor2[1]->setToolTip(text(1321));
    ImgEdge->setToolTip(text(1322));
    ImgWave->setToolTip(text(1323));
    // The capture picture keeps the room of the texts a capture shows in it (a Japanese text
    // stands taller than an English one).
    ReserveRoomFor(LblJap, {text(1338), text(1339), text(1340)});
    ReserveRoomFor(LblT, {CaptureProgressMark(language)});
}

QString CaptureProgressMark(int language) {
    return language != 0 ? QStringLiteral("■") : QStringLiteral("##");
}

// Appends to the lists without emptying them, so a second call would double every entry. The
// numbers must stay plain integers, since the scales are read back from the entry's text, and
// their order must stay too, as the settings store and the wave command hold indexes.
void HMon::FillWaveLists() {
    for (const TextList& t : kTextLists)
        for (int i = 0; i < t.count; ++i)
            (this->*t.list)->addItem(context_.Text(t.firstId + i));
    AddNumbers(CmbTimeScale, {"25", "50", "100", "200", "500", "1000"});
    AddNumbers(CmbVelScale, {"10", "20", "50", "100", "250", "500", "1000", "2500"});
    AddNumbers(CmbTqScale, {"10", "20", "50", "100", "200"});
    for (QComboBox* typed : {CmbTrigPos, CmbVelZero, CmbTqZero})
        AddNumbers(typed, {"20", "50", "80"});
}

// The lists are filled before the stored indexes are set, because an index without an entry cannot
// be chosen. Both steps raise change signals, and LoadFinished stays false until they are over so
// that none of them sends "wt". The zero levels are shown before the analog traces are drawn, as
// the drawing starts from the zero line's place.
void HMon::Form_Load() {
    LoadFinished = false;
    dialogFolder_ = QDir::currentPath();
    FillWaveLists();
    const WaveMonSettings stored = ReadWaveMonSettings(*context_.services.settings);
    CmbVelScale->setCurrentIndex(stored.VelScale);
    CmbTqScale->setCurrentIndex(stored.TqScale);
    CmbTimeScale->setCurrentIndex(stored.TimeScale);
    CmbEdge->setCurrentIndex(stored.Edge);
    CmbLgcSel->setCurrentIndex(stored.LgcSel);
    CmbWave->setCurrentIndex(stored.Wave);
    CmbTrig->setCurrentIndex(stored.Trig);
    ImgEdge->setPixmap(EdgeBitmap(CmbEdge->currentIndex()));
    ImgWave->setPixmap(WaveBitmap(CmbWave->currentIndex()));
    WaveMonCapture& wave = context_.module.wave;
    wave.TrgPosition = stored.TrgPosition; // the store holds it within 51 to 205
    ShowTriggerPosition();
    wave.ZeroLevel = {stored.Zero0, stored.Zero1};
    ShowZeroLevel(0);
    ShowZeroLevel(1);
    wave.CaptureState = CaptureIdle;
    DrawAnalogTrace(0);
    DrawAnalogTrace(1);
    LoadFinished = true;
    DrawLogicTrace();
}

// The values are matched to the fields by position alone, so this order must follow the
// declaration of WaveMonSettings. Two list indexes swapped by mistake would still compile and come
// back in the wrong lists at the next Form_Load.
WaveMonSettings HMon::StoredChoices() const {
    const WaveMonCapture& wave = context_.module.wave;
    return {CmbVelScale->currentIndex(),
            CmbTqScale->currentIndex(),
            CmbTimeScale->currentIndex(),
            CmbEdge->currentIndex(),
            CmbLgcSel->currentIndex(),
            CmbWave->currentIndex(),
            CmbTrig->currentIndex(),
            wave.TrgPosition,
            wave.ZeroLevel[0],
            wave.ZeroLevel[1]};
}

// Changes the entries' language and keeps the choice. With entry 2 chosen, emptying the list ends
// at index -1, the first new entry becomes current as 0, and the last call restores 2. ComboRefill
// covers this whole passage, since SendTriggerSettings would otherwise send the passing indexes to
// the driver. The lists of numbers need no refill.
void HMon::RefillTextLists(int language) {
    context_.module.wave.ComboRefill = true;
    for (const TextList& t : kTextLists) {
        QComboBox* list = this->*t.list;
        const int chosen = list->currentIndex();
        while (list->count() > 0)
            list->removeItem(0);
        for (int i = 0; i < t.count; ++i)
            list->addItem(context_.TextIn(language, t.firstId + i));
        list->setCurrentIndex(chosen);
    }
    context_.module.wave.ComboRefill = false;
}

// The index is not needed, because WaveCommand reads all the lists afresh.
void HMon::TriggerSettingChanged(int) {
    SendTriggerSettings();
}

void HMon::CmbEdge_Changed(int index) {
    ImgEdge->setPixmap(EdgeBitmap(index));
    SendTriggerSettings();
}

void HMon::CmbWave_Changed(int index) {
    ImgWave->setPixmap(WaveBitmap(index));
    DrawAnalogTrace(0);
    DrawAnalogTrace(1);
    DrawLogicTrace();
}

// Steps to the next edge and wraps round: with four entries, 3 goes to (3 + 1) % 4 = 0. The check
// for an empty list also keeps the remainder from dividing by zero.
void HMon::ImgEdge_Click() {
    if (CmbEdge->count() == 0) return; // not loaded yet
    CmbEdge->setCurrentIndex((CmbEdge->currentIndex() + 1) % CmbEdge->count());
    SendTriggerSettings();
}

// Changing the index raises CmbWave_Changed, which swaps the image and redraws all three traces,
// so nothing more is done here.
void HMon::ImgWave_Click() {
    if (CmbWave->count() == 0) return;
    CmbWave->setCurrentIndex((CmbWave->currentIndex() + 1) % CmbWave->count());
}

// Gives 0 while the list is still empty, since an empty text does not convert to a number.
int HMon::TimeScaleMs() const {
    return CmbTimeScale->currentText().toInt();
}

void HMon::DrawAnalogTrace(int channel) {
    // The torque samples come in tenths of a percent.
    const int perDivision =
        channel == 0 ? CmbVelScale->currentText().toInt() : 10 * CmbTqScale->currentText().toInt();
    Picture1[channel]->Cls();
    Picture1[channel]->Draw(AnalogTracePaths(context_.module.wave, channel, perDivision,
                                             ZeroLineTwips(channel, zeroTop_[channel]),
                                             CmbWave->currentIndex() == 0));
}

void HMon::DrawLogicTrace() {
    Picture1[2]->Cls();
    Picture1[2]->Draw(LogicTracePaths(context_.module.wave, CmbWave->currentIndex() == 0));
}

// Appends the settings to the code as single digits and the trigger position in hexadecimal. Time
// scale index 2, trigger 1, logic 0, edge 3 and position 128 give "210380". Nothing is padded:
// each list must stay within ten entries, and the position has two digits only from 16 to 255,
// which the stored range of 51 to 205 ("33" to "CD") keeps.
QString HMon::WaveCommand(const QString& code) const {
    return AxisCommand(context_, code) + QString::number(CmbTimeScale->currentIndex()) +
           QString::number(CmbTrig->currentIndex()) + QString::number(CmbLgcSel->currentIndex()) +
           QString::number(CmbEdge->currentIndex()) +
           QString::number(context_.module.wave.TrgPosition, 16).toUpper();
}

// "wt" only once the window has loaded, outside a refill of the lists, on-line with the link up.
void HMon::SendTriggerSettings() {
    const Module& m = context_.module;
    if (!LoadFinished || m.wave.ComboRefill || !m.settings.Online || !m.link.Linked) return;
    // With the real-time monitor off the last argument is true, as it is for Cancel, and the
    // command goes as soon as no answer is awaited.
    PostWindowCommand(context_, WaveCommand(QStringLiteral("wt")), !m.settings.RtMon);
}

void HMon::CmdRun_Click() {
    // From here to the capture's end no table transfer may start: its busy dialog would stand in
    // front of Cancel.
    context_.module.wave.StartPosted = true;
    DisableTransferStarts(context_);
    PostWindowCommand(context_, WaveCommand(QStringLiteral("wm")), !context_.module.settings.RtMon,
                      [this](const QString& dropped) {
                          // The command never went out, so no capture is coming and the mark must
                          // go, or the transfer buttons would stay locked. They are not switched
                          // on here; the next SetControlsEnabled does that.
                          context_.module.wave.StartPosted = false;
                          ShowNotSent(context_, dropped);
                      });
}

// Only posts the request; StartPosted and CaptureState are left as they are.
void HMon::CmdCancel_Click() {
    // Not even Cancel takes the line from an awaited answer: it goes as soon as that is over.
    PostWindowCommand(context_, AxisCommand(context_, QStringLiteral("wq")), true);
}

// The colour stays in the strip's palette all the time; only the filling of the background is
// switched, so no colour has to be saved and restored.
void HMon::SetStripHighlighted(QLabel* strip, bool highlighted) {
    strip->setAutoFillBackground(highlighted);
    strip->update();
}

} // namespace torvex106
