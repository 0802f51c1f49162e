// The replies to the polls of the alarm, I/O, internal-data and test-operation windows: each
// writes straight into the labels of the window that asked.
#include "gen2/link/MonitorReplies.h"
#include "gen2/protocol/MonitorReplyTexts.h"
#include "gen2/windows/Alarm.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/IOMon.h"
#include "gen2/windows/Mon2.h"

namespace torvex2 {

namespace {

// The polls keep bringing values that have mostly not changed, so a label that already shows the
// text is left alone.
void SetText(QLabel& label, const QString& text) {
    if (label.text() != text) label.setText(text);
}

} // namespace

// Each lamp is set from the reply whether its alarm is present or not, so an alarm that has gone
// also goes dark here.
void MonitorReplies::OnAlarmReply(const AlarmReply& reply) {
    Alarm& alarm = *windows_.alarm;
    const auto present = PresentAlarms(reply.present);
    for (int i = 0; i < kAlarmCount; ++i)
        alarm.SetAlarmLit(i, present[std::size_t(i)]);
    // An empty entry blanks its line, and an alarm entry borrows the text of that alarm's own
    // label, so the history reads as the alarm list does. An entry that is neither leaves the line
    // as it was. The alarm index is used only for the alarm kind.
    for (int k = 0; k < kHistoryCount; ++k) {
        const HistoryEntry entry = DecodeHistoryEntry(reply.history[std::size_t(k)]);
        QLabel& label = *alarm.LblHist[std::size_t(k)];
        if (entry.kind == HistoryEntry::Empty)
            SetText(label, QString());
        else if (entry.kind == HistoryEntry::Alarm)
            SetText(label, alarm.LblAlarm[std::size_t(entry.alarm)]->text());
    }
}

void MonitorReplies::OnMonitorValuesReply(const MonitorValuesReply& reply) {
    const MonitorValuesTexts texts = DecodeMonitorValues(reply);
    Mon2& mon2 = *windows_.mon2;
    // One index walks both dumps, so dump2 and the two label arrays must be at least as long as
    // dump1.
    for (std::size_t i = 0; i < texts.dump1.size(); ++i) {
        SetText(*mon2.LblDmp1[i], texts.dump1[i]);
        SetText(*mon2.LblDmp2[i], texts.dump2[i]);
    }
    // The ten values are split between two windows, and each label keeps the index of its value: 0
    // to 5 and 9 are shown here, 6 to 8 in Mon2 below.
    IOMon& ioMon = *windows_.ioMon;
    for (int i : {0, 1, 2, 3, 4, 5, 9})
        SetText(*ioMon.LblDt.at(i), texts.values[std::size_t(i)]);
    // The I/O word rides along and is shown as an "IO" reply would show it.
    OnIoReply(texts.ioWord);
    for (int i : {6, 7, 8})
        SetText(*mon2.LblDt.at(i), texts.values[std::size_t(i)]);
}

void MonitorReplies::OnIoReply(std::int32_t ioWord) {
    const IoStates states = DecodeIoWord(ioWord);
    IOMon& ioMon = *windows_.ioMon;
    // The label's own text is the record of the state last shown, so no second copy has to be kept
    // in step with it.
    const auto show = [](QLabel& label, bool open) {
        if (IoStateShownOpen(label.text()) != open) label.setText(IoStateText(open));
    };
    for (std::size_t i = 0; i < std::size_t(kIoTerminals); ++i) {
        show(*ioMon.LblIN[i], states.inputs[i]);
        show(*ioMon.LblOUT[i], states.outputs[i]);
    }
}

void MonitorReplies::OnMonitorReply(const MonitorItemReply& reply) {
    CommComm& commComm = *windows_.commComm;
    SetText(*commComm.LblMON, MonitorItemValueText(reply.item, reply.value));
    SetText(*commComm.LblAmari, MonitorRemainderText(reply.value));
}

} // namespace torvex2
