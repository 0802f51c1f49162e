#include "gen2/program/MDItbl.h"

#include "gen2/link/Link.h"
#include "gen2/link/PortInp.h"
#include "gen2/link/TitleBar.h"
#include "gen2/program/ServiceMode.h"
#include "gen2/program/ToolWindowPlacement.h"
#include "gen2/protocol/InputHelpers.h"
#include "gen2/windows/Alarm.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/HMon.h"
#include "gen2/windows/IOMon.h"
#include "gen2/windows/Mon2.h"
#include "gen2/windows/PassWord.h"
#include "gen2/windows/Prm_Writ.h"
#include "gen2/windows/Tbl_Writ.h"
#include "gen2/windows/Version.h"
#include "gen2/windows/frm_LogoCustmize.h"
#include "platform/MdiFrames.h"
#include "platform/ScreenFit.h"
#include "platform/WinUnits.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

namespace torvex2 {

namespace {

const QString kLauncherApp = QStringLiteral("Orvanta Electronics Torvex Int");

} // namespace

MDItbl::MDItbl(Module& module, const platform::Services& services, const platform::StringTable& texts,
               Windows& windows)
    : mdiArea(new QMdiArea(this)), module_(module), services_(services), texts_(texts), windows_(windows),
      printOuts_(module, services, texts, windows) {
    setCentralWidget(mdiArea);
    windows_.frame = this;
    windows_.mdiArea = mdiArea;
    windows_.serviceMode = [this] { return ServiceMode(); };
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // As large as a common desktop screen, where the tool windows side by side need all its room;
    // a smaller screen gets a window that fits it, status bar and all.
    platform::FitWindowToScreen(*this, QSize(1920, 1080));
    BuildMenus();
    ConnectHandlers();
}

QString MDItbl::Text(int id) const {
    return texts_.Text(module_.LanguageBase + id);
}

void MDItbl::BuildMenus() {
    // The captions come from the language routine.
    mnuFile = menuBar()->addMenu(QString());
    mnuPrint = mnuFile->addMenu(QString());
    PrintPrm = mnuPrint->addAction(QString());
    PrintTbl = mnuPrint->addAction(QString());
    PrintAlm = mnuPrint->addAction(QString());
    PrintWave = mnuPrint->addAction(QString());
    // The print-outs are offered in service mode only.
    mnuPrint->menuAction()->setVisible(false);
    PrintAlm->setVisible(false);
    PrintWave->setVisible(false);
    mnuFile1[0] = mnuFile->addAction(QString());

    mnuWindow = menuBar()->addMenu(QString());

    mnuSystem = menuBar()->addMenu(QString());
    mnuSystem1[0] = mnuSystem->addAction(QString());
    mnuSystem1[1] = mnuSystem->addAction(QStringLiteral("PassWord(&P)"));
    mnuSystem1[1]->setCheckable(true);
    mnuSystem1[2] = mnuSystem->addAction(QString());
    mnuSystem1[3] = mnuSystem->addAction(QString());
    mnuSystem1[4] = mnuSystem->addAction(QStringLiteral("LOGO(&L)"));
}

void MDItbl::ConnectHandlers() {
    connect(mnuFile1[0], &QAction::triggered, this, [this] { mnuFile1_Click(0); });
    for (int i = 0; i < int(mnuSystem1.size()); ++i) {
        connect(mnuSystem1[i], &QAction::triggered, this, [this, i] {
            // The check mark is service mode; only entering or leaving it moves the mark.
            if (i == 1) mnuSystem1[1]->setChecked(!mnuSystem1[1]->isChecked());
            mnuSystem1_Click(i);
        });
    }
    connect(PrintPrm, &QAction::triggered, this, &MDItbl::PrintPrm_Click);
    connect(PrintTbl, &QAction::triggered, this, &MDItbl::PrintTbl_Click);
    connect(PrintAlm, &QAction::triggered, this, &MDItbl::PrintAlm_Click);
    connect(PrintWave, &QAction::triggered, this, &MDItbl::PrintWave_Click);
    connect(mnuWindow, &QMenu::aboutToShow, this, &MDItbl::FillWindowMenu);
    // A window the user brings up by a click shows whole where the area has room for it.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* frame) {
        if (frame) platform::BringIntoView(*frame);
    });
}

void MDItbl::AddToolWindow(QWidget* window) {
    QMdiSubWindow* frame = mdiArea->addSubWindow(window);
    // Tool windows live until the program ends; closing one only hides it.
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
}

bool MDItbl::eventFilter(QObject* watched, QEvent* event) {
    // The area has its size by the time it is first shown, and it places the frames only then:
    // each large enough for its page, side by side so that none covers another's controls, the
    // point table, current at start, first. Those that do not fit the area beside the others
    // go beyond its right edge, a scroll or a Window menu item away.
    if (watched == mdiArea && event->type() == QEvent::Show) {
        mdiArea->removeEventFilter(this);
        QList<QMdiSubWindow*> frames = mdiArea->subWindowList();
        QMdiSubWindow* current = FrameOf(windows_.tblWrit);
        std::stable_partition(frames.begin(), frames.end(),
                              [&](QMdiSubWindow* frame) { return frame == current; });
        const auto place = [&](QSize room) {
            std::vector<QSize> sizes;
            for (QMdiSubWindow* frame : frames) {
                platform::FitFrameToContents(*frame, room);
                // The internal-data window grows in service mode; it keeps the room for that.
                const QSize serviceSize(platform::TwipsToPixels(Mon2::kServiceSizeTwips.width()),
                                        platform::TwipsToPixels(Mon2::kServiceSizeTwips.height()));
                sizes.push_back(frame->widget() == windows_.mon2 ? frame->size().expandedTo(serviceSize)
                                                                 : frame->size());
            }
            return std::pair(sizes, PlaceSideBySide(sizes, room));
        };
        // The status bar takes its height once its own layout has run; the area gets the rest.
        for (QWidget* widget : {static_cast<QWidget*>(statusBar()), static_cast<QWidget*>(this)})
            if (widget->layout()) widget->layout()->activate();
        QSize room = mdiArea->viewport()->size();
        auto [sizes, positions] = place(room);
        // Frames beyond the right edge bring the horizontal scroll bar, which takes its height off
        // the area.
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (positions[i].x() + sizes[i].width() > room.width()) {
                // Measured, as the area lays its bars out the moment it is told to show them; with
                // both, as the style may part them from the view when they meet.
                mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                room.setHeight(mdiArea->viewport()->height());
                mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                std::tie(sizes, positions) = place(room);
                break;
            }
        }
        for (qsizetype i = 0; i < frames.size(); ++i)
            frames[i]->move(positions[std::size_t(i)]);
        if (current) mdiArea->setActiveSubWindow(current);
    }
    return QMainWindow::eventFilter(watched, event);
}

QMdiSubWindow* MDItbl::FrameOf(const QWidget* window) const {
    for (QMdiSubWindow* frame : mdiArea->subWindowList())
        if (frame->widget() == window) return frame;
    return nullptr;
}

void MDItbl::MDIForm_Load() {
    auto* titleBar = new TitleBar(module_, services_, texts_, windows_, this);
    windows_.titleBar = titleBar;
    windows_.link = new Link(module_, services_, texts_, windows_, *titleBar, this);
    statusBar()->addWidget(titleBar, 1);
    windows_.portInp = new PortInp(module_, texts_, windows_, this);
    titleBar->Form_Load();
    windows_.portInp->Form_Load();
    windows_.version = new Version(texts_, this);

    windows_.hmon = new HMon(module_, services_, texts_);
    windows_.commComm = new CommComm(module_, services_, texts_, windows_);
    windows_.ioMon = new IOMon(module_, texts_, windows_);
    windows_.alarm = new Alarm(module_, texts_, windows_);
    windows_.prmWrit = new Prm_Writ(module_, services_, texts_, windows_);
    windows_.tblWrit = new Tbl_Writ(module_, services_, texts_, windows_);
    windows_.mon2 = new Mon2(module_, texts_, windows_);
    for (QWidget* window :
         std::initializer_list<QWidget*>{windows_.hmon, windows_.commComm, windows_.ioMon, windows_.alarm,
                                         windows_.prmWrit, windows_.tblWrit, windows_.mon2})
        AddToolWindow(window);
    mdiArea->installEventFilter(this);

    LoadLanguageTexts(0);
    module_.UserParamCount = 80;
    module_.Port.AxisAddressing = 1;
    CstLogoRead();
    FillPointStartValues();
    module_.Wave.TrgPosition = 15;
}

void MDItbl::FillPointStartValues() {
    torvex2::FillPointStartValues(PointWords(module_.Points), texts_);
}

void MDItbl::FillWindowMenu() {
    mnuWindow->clear();
    for (QMdiSubWindow* frame : mdiArea->subWindowList()) {
        QAction* item = mnuWindow->addAction(frame->windowTitle());
        item->setCheckable(true);
        item->setChecked(frame == mdiArea->activeSubWindow());
        connect(item, &QAction::triggered, this, [frame] { platform::ShowInView(*frame); });
    }
}

void MDItbl::closeEvent(QCloseEvent* event) {
    event->ignore();
    MDIForm_QueryUnload();
}

void MDItbl::MDIForm_QueryUnload() {
    EndProgram();
}

void MDItbl::mnuFile1_Click(int) {
    EndProgram();
}

void MDItbl::EndProgram() {
    windows_.titleBar->Line.Close();
    services_.exit->End();
}

void MDItbl::mnuSystem1_Click(int index) {
    if (index == 0) windows_.portInp->ShowModal();
    if (index == 1) ServiceMode() ? AskToLeaveServiceMode() : ShowPassWord();
    if (index == 2) windows_.version->ShowModal();
    if (index == 3) HandOverToLauncher();
    if (index == 4) {
        windows_.logoCustmize->show();
        windows_.logoCustmize->raise();
        windows_.logoCustmize->activateWindow();
    }
}

void MDItbl::ShowPassWord() {
    if (!windows_.passWord) {
        windows_.passWord = new PassWord(
            services_, texts_, module_.LanguageBase, serviceCode_,
            [this](bool on) { SetServiceMode(windows_, on); }, this);
    }
    windows_.passWord->show();
    windows_.passWord->raise();
    windows_.passWord->activateWindow();
}

void MDItbl::AskToLeaveServiceMode() {
    if (platform::MsgBox(services_, Text(3904), platform::MsgButtons::OkCancel, platform::MsgIcon::None,
                         Text(3905)) == platform::MsgAnswer::Ok)
        SetServiceMode(windows_, false);
}

void MDItbl::PrintPrm_Click() {
    printOuts_.PrintParameterList(ServiceMode());
}

void MDItbl::PrintTbl_Click() {
    printOuts_.PrintPointTable();
}

void MDItbl::PrintAlm_Click() {
    QStringList history;
    for (const QLabel* label : windows_.alarm->LblHist)
        history << label->text();
    printOuts_.PrintAlarmHistory(history);
}

void MDItbl::PrintWave_Click() {
    printOuts_.PrintWaveMonitor(*windows_.hmon);
}

void MDItbl::HandOverToLauncher() {
    services_.settings->SaveSetting(kLauncherApp, QStringLiteral("Setting"), QStringLiteral("SkipFg"),
                                    QStringLiteral("False"));
    const QString launcher = module_.LanguageBase == 10000 ? QStringLiteral("TorvexIntegral_EN.exe")
                                                           : QStringLiteral("TorvexIntegral.exe");
    if (!services_.starter->Start(launcher)) {
        platform::MsgBox(services_, QStringLiteral("TorvexIntegral.exe\r\nFile Not Found."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Critical, QStringLiteral("Error"));
        return;
    }
    EndProgram();
}

} // namespace torvex2
