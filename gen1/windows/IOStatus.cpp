/*
 * Builds the window that lists the driver's five inputs and four outputs, each as a name beside
 * its state. The constructor fills both groups with fixed names and the off caption; the group and
 * window titles stay empty until LanguageSelect is called. ShowInputNames can later replace the
 * input names, while the state labels are public and are not changed again here.
 */
#include "gen1/windows/IOStatus.h"

#include "gen1/protocol/MonitorReply.h"
#include "gen1/windows/Controls.h"
#include "platform/MdiFrames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace torvex106 {

namespace {
const std::array<const char*, 5> kInputNames{"IN1  (RSEL)", "IN2  (TSEL1)", "IN3  (TSEL2)", "IN4  (TSEL3)",
                                             "IN5  (ARST)"};
const std::array<const char*, 4> kOutputNames{"OUT1 (FIN/TSTBL)", "OUT2 (ALM)", "OUT3 (ZPLS)", "BK"};

// N is shared by the three arrays, so a list of names whose length differs from the number of
// labels does not compile.
template <std::size_t N>
void FillPins(QGroupBox* frame, const std::array<QLabel*, N>& names, const std::array<QLabel*, N>& states,
              const std::array<const char*, N>& texts) {
    auto* grid = new QGridLayout(frame);
    for (std::size_t i = 0; i < N; ++i) {
        names[i]->setText(QString::fromLatin1(texts[i]));
        states[i]->setText(TerminalCaption(false));
        ReserveRoomFor(states[i], {TerminalCaption(false), TerminalCaption(true)});
        grid->addWidget(names[i], int(i), 0);
        grid->addWidget(states[i], int(i), 1);
    }
}
} // namespace

// The labels take the frames as parents, so the frames must stay declared before them in the
// class: members are initialised in declaration order.
IOStatus::IOStatus(Context& context)
    : Frame1(new QGroupBox(this)), Frame2(new QGroupBox(this)),
      LblInName(MakeControls<QLabel, 5>(Frame1, "LblInName")),
      LblInState(MakeControls<QLabel, 5>(Frame1, "LblInState")),
      LblOutName(MakeControls<QLabel, 4>(Frame2, "LblOutName")),
      LblOutState(MakeControls<QLabel, 4>(Frame2, "LblOutState")), context_(context) {
    FillPins(Frame1, LblInName, LblInState, kInputNames);
    FillPins(Frame2, LblOutName, LblOutState, kOutputNames);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
}

void IOStatus::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1055));
    Frame1->setTitle(context_.TextIn(language, 1350));
    Frame2->setTitle(context_.TextIn(language, 1351));
}

void IOStatus::ShowInputNames(const std::array<QString, 5>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        LblInName[i]->setText(names[i]);
    // The names of another command mode may be wider: the window grows to them.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The cast gives null unless the parent is an MDI subwindow, and the resize is then skipped.
    if (frame && frame->mdiArea()) platform::FitFrameToContents(*frame, frame->mdiArea()->viewport()->size());
}

} // namespace torvex106
