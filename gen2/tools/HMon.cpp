/*
 * Fills the selection lists of the waveform monitor and reads them back as the settings of a
 * trigger request. CurrentTriggerSettings joins the list indices with the run state and trigger
 * position from the shared module, so the module must outlive this window.
 */
#include "gen2/tools/HMon.h"

#include <QFormLayout>

namespace torvex2 {

namespace {

void FillList(QComboBox* list, const platform::StringTable& texts, int languageBase, int firstId,
              int lastId) {
    // Both ids are included, and a list index is the offset from the first id.
    for (int id = firstId; id <= lastId; ++id)
        list->addItem(texts.Text(languageBase + id));
    list->setCurrentIndex(0);
}

} // namespace

HMon::HMon(const Module& module, const platform::StringTable& texts, QWidget* parent)
    : ToolWindow(QStringLiteral("3"), parent), CmbTrig(new QComboBox(this)), CmbStatus(new QComboBox(this)),
      CmbEdje(new QComboBox(this)), CmbScale{new QComboBox(this), new QComboBox(this), new QComboBox(this)},
      CmbSrc{new QComboBox(this), new QComboBox(this)}, module_(module) {
    const int base = module.LanguageBase;
    setWindowTitle(texts.Text(base + 4101));
    // These lists hold 4, 11 and 4 entries, the same limits DecodeWaveFile checks a file against;
    // change both together.
    FillList(CmbTrig, texts, base, 7000, 7003);
    FillList(CmbStatus, texts, base, 7004, 7014);
    FillList(CmbEdje, texts, base, 7015, 7018);
    CmbScale[2]->addItems(
        {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("500")});
    CmbScale[2]->setCurrentIndex(0);
    // The channel scales depend on the data kind; until those lists are filled they stay out of view.
    CmbScale[0]->hide();
    CmbScale[1]->hide();
    for (QComboBox* source : CmbSrc)
        FillList(source, texts, base, 4120, 4124);
    // Must follow FillList, which selects entry 0. Entry 3 is also the CH2 default in
    // WaveSelections.
    CmbSrc[1]->setCurrentIndex(3);

    auto* layout = new QFormLayout(this);
    layout->addRow(texts.Text(base + 4102), CmbTrig);
    layout->addRow(texts.Text(base + 4103), CmbStatus);
    layout->addRow(texts.Text(base + 4104), CmbEdje);
    layout->addRow(texts.Text(base + 4112), CmbSrc[0]);
    layout->addRow(texts.Text(base + 4113), CmbSrc[1]);
    layout->addRow(texts.Text(base + 4119), CmbScale[2]);
}

TriggerSettings HMon::CurrentTriggerSettings() const {
    TriggerSettings s;
    // Only the time scale is sent from CmbScale; the two channel scales are not part of the
    // request.
    s.timeScaleIndex = CmbScale[2]->currentIndex();
    s.captureRun = module_.Wave.CaptureRun;
    s.edgeIndex = CmbEdje->currentIndex();
    s.triggerSourceIndex = CmbTrig->currentIndex();
    s.trgPosition = module_.Wave.TrgPosition;
    s.statusIndex = CmbStatus->currentIndex();
    s.source1Index = CmbSrc[0]->currentIndex();
    s.source2Index = CmbSrc[1]->currentIndex();
    return s;
}

void HMon::ApplyTexts() {}

} // namespace torvex2
