/*
 * Builds the waveform monitor and carries its choices between the lists, the stored settings and
 * the capture record shared through the context. Form_Load fills the lists and then selects the
 * stored entries, and StoredChoices gathers the same values for storing. LanguageSelect changes
 * just the title and three button captions, so the text lists need RefillTextLists when the
 * language changes. Choices are kept as list positions, not as texts, which is why they survive a
 * change of language.
 */
#include "gen1/tools/HMon.h"

#include "gen1/shell/Controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace torvex106 {

namespace {

// The member pointer lets one constant table serve whichever HMon applies it. Entry i of a list is
// text firstId + i, so CmbEdge holds texts 1331 to 1334.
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

void AddNumbers(QComboBox* list, std::initializer_list<const char*> entries) {
    for (const char* entry : entries)
        list->addItem(QString::fromLatin1(entry));
}

QComboBox* MakeList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

} // namespace

// Members are initialised in the order the class declares them, so PictEnable and PictYomitorichu
// have to stay declared before the widgets that take them as parent.
HMon::HMon(Context& context)
    : PictEnable(new QWidget(this)), CmbTrig(MakeList(PictEnable, "CmbTrig")),
      CmbLgcSel(MakeList(PictEnable, "CmbLgcSel")), CmbEdge(MakeList(PictEnable, "CmbEdge")),
      CmbWave(MakeList(PictEnable, "CmbWave")), CmbTimeScale(MakeList(PictEnable, "CmbTimeScale")),
      CmbVelScale(MakeList(PictEnable, "CmbVelScale")), CmbTqScale(MakeList(PictEnable, "CmbTqScale")),
      CmdRun(new QPushButton(QStringLiteral("Run"), this)),
      CmdFile(MakeControls<QPushButton, 2>(this, "CmdFile")), PictYomitorichu(new QWidget(this)),
      LblJap(new QLabel(PictYomitorichu)), LblT(new QLabel(PictYomitorichu)),
      CmdCancel(new QPushButton(PictYomitorichu)), context_(context) {
    auto* settings = new QGridLayout(PictEnable);
    const std::array<QComboBox*, 7> lists{CmbTrig,      CmbLgcSel,   CmbEdge,   CmbWave,
                                          CmbTimeScale, CmbVelScale, CmbTqScale};
    // Four lists to a row: list 5, CmbVelScale, lands in row 1, column 1.
    for (int i = 0; i < 7; ++i)
        settings->addWidget(lists[i], i / 4, i % 4);
    auto* capture = new QVBoxLayout(PictYomitorichu);
    capture->addWidget(LblJap);
    capture->addWidget(LblT);
    capture->addWidget(CmdCancel);
    PictYomitorichu->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdRun);
    for (QPushButton* button : CmdFile)
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PictEnable);
    layout->addWidget(PictYomitorichu);
    layout->addLayout(buttons);
}

void HMon::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1054));
    CmdFile[0]->setText(context_.TextIn(language, 1313));
    CmdFile[1]->setText(context_.TextIn(language, 1314));
    CmdCancel->setText(context_.TextIn(language, 1315));
}

// Entries are appended, so the lists must be empty on entry. They are filled before the stored
// positions are applied, because a position can select nothing in an empty list.
void HMon::Form_Load() {
    for (const TextList& t : kTextLists)
        for (int i = 0; i < t.count; ++i)
            (this->*t.list)->addItem(context_.Text(t.firstId + i));
    // The settings store the position and not the number: a stored TimeScale of 2 means "100".
    // Reordering or inserting entries would change what existing settings select.
    AddNumbers(CmbTimeScale, {"25", "50", "100", "200", "500", "1000"});
    AddNumbers(CmbVelScale, {"10", "20", "50", "100", "250", "500", "1000", "2500"});
    AddNumbers(CmbTqScale, {"10", "20", "50", "100", "200"});
    const WaveMonSettings stored = ReadWaveMonSettings(*context_.services.settings);
    CmbVelScale->setCurrentIndex(stored.VelScale);
    CmbTqScale->setCurrentIndex(stored.TqScale);
    CmbTimeScale->setCurrentIndex(stored.TimeScale);
    CmbEdge->setCurrentIndex(stored.Edge);
    CmbLgcSel->setCurrentIndex(stored.LgcSel);
    CmbWave->setCurrentIndex(stored.Wave);
    CmbTrig->setCurrentIndex(stored.Trig);
    // The trigger position and the two zero levels have no list here, so they go straight into the
    // capture record, from where StoredChoices takes them again.
    WaveMonCapture& wave = context_.module.wave;
    wave.TrgPosition = stored.TrgPosition;
    wave.ZeroLevel = {stored.Zero0, stored.Zero1};
    wave.CaptureState = CaptureIdle;
}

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

void HMon::RefillTextLists(int language) {
    // The flag stays up from the first removal to the last selection, since both change the
    // current index and make Qt emit its change signals.
    context_.module.wave.ComboRefill = true;
    for (const TextList& t : kTextLists) {
        QComboBox* list = this->*t.list;
        // The position is saved first because emptying the list loses it. A choice of 2 in CmbEdge
        // comes back as text 1333; with nothing chosen, -1 is put back, undoing the selection Qt
        // makes when the first entry is added.
        const int chosen = list->currentIndex();
        while (list->count() > 0)
            list->removeItem(0);
        for (int i = 0; i < t.count; ++i)
            list->addItem(context_.TextIn(language, t.firstId + i));
        list->setCurrentIndex(chosen);
    }
    context_.module.wave.ComboRefill = false;
}

} // namespace torvex106
