#include "gen1/program/MDIParent.h"

#include "gen1/link/CommSettings.h"
#include "gen1/link/OptionDialog.h"
#include "gen1/link/SystemBar.h"
#include "gen1/program/ToolWindowLayout.h"
#include "gen1/protocol/ParameterLimits.h"
#include "gen1/state/StoredSettings.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/IOStatus.h"
#include "gen1/windows/NumMonitor.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"
#include "gen1/windows/SprmTbl.h"
#include "gen1/windows/Version.h"
#include "platform/MdiFrames.h"
#include "platform/ScreenFit.h"
#include "platform/WinUnits.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <optional>

namespace torvex106 {

namespace {
// The grid, in pixels, on which the start-up looks for places for the tool windows.
constexpr int kLayoutStep = 16;
// Layouts kept for the same windows in the same room: the start-up lays them out before the frame
// shows and again in its real frame, and the room a frame has and the largest it may take are
// often the same.
constexpr qsizetype kLayoutsKept = 4;

class ToolSubWindow : public QMdiSubWindow {
public:
    using QMdiSubWindow::QMdiSubWindow;

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        showMinimized();
    }
};
} // namespace

MDIParent::MDIParent(Context& context) : mdiArea(new QMdiArea(this)), context_(context) {
    setWindowTitle(QStringLiteral("Torvex"));
    // A window moved past an edge of the area stays within reach.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mdiArea, 1);
    setCentralWidget(central);

    mnuFile = menuBar()->addMenu(QString());
    mnuFileItem[0] = mnuFile->addAction(QString());
    mnuWindow = menuBar()->addMenu(QString());
    mnuSystem = menuBar()->addMenu(QString());
    for (int i = 0; i < 5; ++i) {
        if (i == 1) {
            mnuSystemLangMenu = mnuSystem->addMenu(QString());
            mnuSystemItem[i] = mnuSystemLangMenu->menuAction();
        } else {
            mnuSystemItem[i] = mnuSystem->addAction(QString());
        }
    }
    for (int i = 0; i < 2; ++i) {
        mnuSystemLang[i] = mnuSystemLangMenu->addAction(QString());
        mnuSystemLang[i]->setCheckable(true);
        connect(mnuSystemLang[i], &QAction::triggered, this, [this, i] { mnuSystemLang_Click(i); });
    }
    connect(mnuFileItem[0], &QAction::triggered, this, [this] { mnuFileItem_Click(0); });
    for (int i : {0, 2, 3, 4})
        connect(mnuSystemItem[i], &QAction::triggered, this, [this, i] { mnuSystemItem_Click(i); });
    connect(mnuWindow, &QMenu::aboutToShow, this, &MDIParent::FillWindowMenu);
    mdiArea->installEventFilter(this);
    // A window the user turns to (a click, the keyboard) comes whole into view where it fits; the
    // start-up places the windows itself.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* frame) {
        if (frame && started_) platform::BringIntoView(*frame);
    });
}

bool MDIParent::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && (event->type() == QEvent::Expose || event->type() == QEvent::Move))
        LayOutInRealFrame();
    // An area that shrinks (a smaller main window, taller menus or status strip in the other
    // language) keeps the windows inside it.
    if (watched == mdiArea && event->type() == QEvent::Resize && started_) {
        for (QMdiSubWindow* window : mdiArea->subWindowList())
            KeepInArea(*window);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDIParent::AddToolWindow(QWidget* window) {
    auto* sub = new ToolSubWindow(mdiArea);
    sub->setWidget(window);
    mdiArea->addSubWindow(sub);
    sub->hide();
}

void MDIParent::CaptionOffLineChange(int language, int offline) {
    setWindowTitle(context_.TextIn(language, 1020 + offline));
}

void MDIParent::MDIForm_Load() {
    Module& m = context_.module;
    Forms& f = context_.forms;
    m.PrmXfer.Loaded = false;
    m.PtblXfer.Loaded = false;
    m.settings = ReadRegistrySettings(*context_.services.settings);
    InitParameterLimits(m.params);
    InitTuningPresetTable(m.presets);
    InitAtcDefaults(m.com);

    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(f.systemBar);
    // Shown now, not when the event loop next runs, so that the area for the windows leaves it room.
    f.systemBar->show();
    f.systemBar->Form_Load();
    // The lamp shows the monitor as it runs from the start: polling on an open port.
    if (m.settings.RtMon && m.settings.Online && m.link.PortOpened) f.numMonitor->ShowRtMon(true);
    for (QWidget* window : std::initializer_list<QWidget*>{f.comConsole, f.prmTbl, f.pointTbl, f.comTbl,
                                                           f.numMonitor, f.ioStatus, f.alarmMon, f.hMon})
        window->parentWidget()->show();
    f.hMon->Form_Load();

    // The pair that "Join ComTable" docks goes where it hides the least of the other windows, as a
    // window picked from the Window menu does (the point table has docked it by then).
    connect(f.pointTbl->CmdJoin, &QPushButton::clicked, this, [this] {
        const Forms& forms = context_.forms;
        if (context_.module.points.PtblJoined)
            PlaceClearOfOthers({qobject_cast<QMdiSubWindow*>(forms.pointTbl->parentWidget()),
                                qobject_cast<QMdiSubWindow*>(forms.comTbl->parentWidget())});
    });

    f.systemBar->LabelAxisNum->setText(QString::number(m.settings.AxisNumber));
    if (m.settings.AxisNumber == 15) DisableDriveActions(context_);
    AllFormsLanguageSelect(m.settings.Language);
    mnuSystemLang[m.settings.Language != 0 ? 1 : 0]->setChecked(true);
    // The frame takes its size and place from its windows, laid out as they show, before the
    // window manager frames it.
    platform::ArrangeBeforeShowing(*this, [this] {
        FitToolWindowsToContents();
        PlaceToolWindows();
    });
    show();
    // A window manager frames the window a little later; it is on the screen then.
    awaitingFrame_ = true;
    windowHandle()->installEventFilter(this);
    LayOutInRealFrame();
    // A port that did not open is reported, and the settings offered, over the finished window.
    f.systemBar->ReportLoadPortFailure();
    if (m.settings.Online && !m.link.PortOpened) f.commSettings->ShowModal();
    started_ = true;
}

void MDIParent::PlaceToolWindows() {
    const Forms& f = context_.forms;
    // Where each window places itself when it loads, in twips of the frame's area.
    const std::array<std::pair<QWidget*, QPoint>, 4> places{{{f.comConsole, QPoint(100, 700)},
                                                             {f.prmTbl, QPoint(1200, 3000)},
                                                             {f.sprmTbl, QPoint(7500, 3000)},
                                                             {f.numMonitor, QPoint(7500, 1000)}}};
    const auto ownPlace = [&places](const QMdiSubWindow* frame) -> std::optional<QPoint> {
        for (const auto& [window, twips] : places)
            if (window == frame->widget())
                return QPoint(platform::TwipsToPixels(twips.x()), platform::TwipsToPixels(twips.y()));
        return std::nullopt;
    };
    // The windows shown, in the order they were shown, keep their own places where these hide
    // nothing the user works with in the windows before them; the others go beside them, within the
    // area as the status strip below it leaves it. Where the area has no room for that, the tables
    // lie on top, clear of the corner kept for a window the user brings forward, the monitors
    // cascade down the right edge below them, and the console lies at the bottom, the current
    // window a table. A hidden window takes its own place; a minimised or maximised one stays as it
    // is.
    SettleLayout();
    QList<QMdiSubWindow*> shown;
    QList<FrameShape> shapes;
    for (QMdiSubWindow* frame : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!frame->isVisible()) {
            if (const auto place = ownPlace(frame)) frame->move(*place);
            continue;
        }
        if (frame->isMinimized() || frame->isMaximized()) continue;
        FrameShape shape = ShapeOf(*frame);
        shape.ownPlace = ownPlace(frame);
        shape.use = UseOf(*frame);
        shown << frame;
        shapes << shape;
    }
    // The frame grows from its usual size as far as the screen allows, to where the windows lie
    // side by side; a maximised frame keeps the screen.
    const QSize chrome = size() - mdiArea->contentsRect().size();
    const QSize largest = platform::RoomOnScreen(*this) - chrome;
    const FramesLaidOut side = LaidOut(shapes, largest);
    QRect used;
    for (qsizetype i = 0; i < shapes.size(); ++i)
        used |= QRect(side.places[i], shapes[i].size);
    if (!isMaximized() && !isFullScreen())
        platform::FitWindowToScreen(*this, (used.size() + chrome).expandedTo(kUsualSize));
    SettleLayout();
    // Where the screen cut the frame short of that, the windows are laid out in the room it has.
    const QSize room = mdiArea->contentsRect().size();
    const FramesLaidOut placed = QRect(QPoint(), room).contains(used) ? side : LaidOut(shapes, room);
    for (qsizetype i = 0; i < shown.size(); ++i)
        shown[i]->move(placed.places[i]);
    if (placed.stacking.isEmpty()) return;
    // The window to be current first: making a window current raises it, and the area may raise the
    // window that was current before as it gives up the focus. The keyboard focus goes to it too,
    // also while the main window is not the active one (a menu still open, the window manager not
    // yet done): the window that kept the focus would otherwise come forward again over the tables
    // once the main window is active.
    QMdiSubWindow* top = shown[placed.stacking.last()];
    mdiArea->setActiveSubWindow(top);
    top->setFocus(Qt::OtherFocusReason);
    for (const qsizetype i : placed.stacking)
        shown[i]->raise();
}

FramesLaidOut MDIParent::LaidOut(const QList<FrameShape>& shapes, QSize room) {
    for (const LayoutAsked& asked : layoutsAsked_)
        if (asked.room == room && asked.shapes == shapes) return asked.laidOut;
    layoutsAsked_.prepend({shapes, room, LayOutFrames(shapes, room, kLayoutStep)});
    layoutsAsked_.resize(std::min<qsizetype>(layoutsAsked_.size(), kLayoutsKept));
    return layoutsAsked_.first().laidOut;
}

void MDIParent::FitToolWindowsToContents() {
    for (QMdiSubWindow* window : mdiArea->subWindowList()) {
        if (window->isMinimized() || window->isMaximized()) continue;
        platform::SizeFrameToContents(*window, mdiArea->viewport()->size());
    }
}

WindowUse MDIParent::UseOf(const QMdiSubWindow& frame) const {
    // The user fills in the tables, sends commands from the console and watches the monitors.
    const Forms& f = context_.forms;
    if (frame.widget() == f.comConsole) return WindowUse::Command;
    const QList<QWidget*> watched{f.numMonitor, f.ioStatus, f.alarmMon, f.hMon};
    return watched.contains(frame.widget()) ? WindowUse::Watch : WindowUse::Table;
}

void MDIParent::PlaceClearOfOthers(const QList<QMdiSubWindow*>& moved) {
    QList<FrameShape> others;
    QList<QPoint> places;
    QList<FrameShape> parts;
    QList<QPoint> partPlaces;
    for (QMdiSubWindow* frame : mdiArea->subWindowList()) {
        if (!frame->isVisible() || frame->isMinimized()) continue;
        if (moved.contains(frame) && frame->isMaximized()) return;
        FrameShape shape = ShapeOf(*frame);
        shape.use = UseOf(*frame);
        (moved.contains(frame) ? parts : others) << shape;
        (moved.contains(frame) ? partPlaces : places) << frame->pos();
    }
    if (parts.isEmpty()) return;
    const FrameShape shape = JoinedShape(parts, partPlaces);
    QRect box;
    for (qsizetype i = 0; i < parts.size(); ++i)
        box |= QRect(partPlaces[i], parts[i].size);
    const QPoint at = box.topLeft();
    const QPoint best = PlaceOnTop(others, places, shape, at, mdiArea->viewport()->size(), kLayoutStep);
    if (best == at) return;
    for (QMdiSubWindow* frame : moved)
        if (frame->isVisible() && !frame->isMinimized()) frame->move(frame->pos() + best - at);
}

void MDIParent::LayOutInRealFrame() {
    // The frame was sized for a usual window frame; the window system's own may leave the windows
    // more room, or less.
    if (!awaitingFrame_ || !platform::FrameKnown(*this)) return;
    awaitingFrame_ = false;
    windowHandle()->removeEventFilter(this);
    PlaceToolWindows();
}

void MDIParent::KeepInArea(QMdiSubWindow& frame) {
    if (frame.isMinimized() || frame.isMaximized()) return;
    // The area without scroll bars: these go once every frame is inside.
    platform::ClampIntoRoom(frame, mdiArea->contentsRect().size());
}

void MDIParent::SettleLayout() {
    // The layouts take texts and windows changed since their last pass only when their pending
    // requests are handled, which otherwise waits for the event loop; the frame's own layouts then
    // take the menus' and the status strip's new heights.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    centralWidget()->layout()->activate();
}

void MDIParent::mnuFileItem_Click(int) {
    SaveAndEnd();
}

void MDIParent::closeEvent(QCloseEvent* event) {
    // Ending the program closes its windows; the settings were saved just before. A close while
    // the start-up still runs (the program told to end while it reports a port) saves nothing:
    // the windows whose choices are saved are not loaded yet, and nothing has been changed.
    if (started_ && !ending_) SaveRegistrySettings();
    event->accept();
}

void MDIParent::SaveAndEnd() {
    SaveRegistrySettings();
    ending_ = true;
    context_.services.exit->End();
}

void MDIParent::mnuSystemItem_Click(int index) {
    if (index == 0) context_.forms.commSettings->ShowModal();
    if (index == 2) context_.forms.optionDialog->ShowModal();
    if (index == 3) context_.forms.version->show();
    if (index == 4) StartLauncher();
}

void MDIParent::StartLauncher() {
    const QString launcher = QStringLiteral("TorvexIntegral.exe");
    context_.services.settings->SaveSetting(QStringLiteral("Orvanta Electronics Torvex Int"),
                                            QStringLiteral("Setting"), QStringLiteral("SkipFg"),
                                            QStringLiteral("False"));
    if (!context_.services.starter->Start(launcher) &&
        !context_.services.starter->Start(QStringLiteral("TorvexIntegral_EN.exe"))) {
        platform::MsgBox(context_.services, launcher + QStringLiteral("\r\nFile Not Found."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Critical, QStringLiteral("Error"));
        return;
    }
    SaveAndEnd();
}

void MDIParent::mnuSystemLang_Click(int index) {
    context_.module.settings.Language = index;
    mnuSystemLang[0]->setChecked(index == 0);
    mnuSystemLang[1]->setChecked(index == 1);
    AllFormsLanguageSelect(index);
    WaveComboLanguageSelect(index);
    // The texts of the other language may need more room, or less: the windows take the size they
    // need and are laid out afresh, as they are at start in that language.
    FitToolWindowsToContents();
    PlaceToolWindows();
}

void MDIParent::AllFormsLanguageSelect(int language) {
    const Forms& f = context_.forms;
    qtTexts_.UseJapanese(language != 0);
    MenuLanguageSelect(language);
    f.alarmMon->LanguageSelect(language);
    f.comConsole->LanguageSelect(language);
    f.comTbl->LanguageSelect(language);
    f.hMon->LanguageSelect(language);
    f.ioStatus->LanguageSelect(language);
    f.numMonitor->LanguageSelect(language);
    f.pointTbl->LanguageSelect(language);
    f.prmTbl->LanguageSelect(language);
    f.systemBar->LanguageSelect(language);
}

void MDIParent::MenuLanguageSelect(int language) {
    const auto text = [&](int n) { return context_.TextIn(language, n); };
    mnuFile->setTitle(text(1000));
    mnuFileItem[0]->setText(text(1001));
    mnuWindow->setTitle(text(1002));
    mnuSystem->setTitle(text(1003));
    for (int i = 0; i < 5; ++i)
        mnuSystemItem[i]->setText(text(1004 + i));
    for (int i = 0; i < 2; ++i)
        mnuSystemLang[i]->setText(text(1010 + i));
}

void MDIParent::WaveComboLanguageSelect(int language) {
    context_.forms.hMon->RefillTextLists(language);
}

void MDIParent::SaveRegistrySettings() {
    context_.forms.systemBar->Line.Close();
    WriteRegistrySettings(*context_.services.settings, context_.module.settings,
                          context_.forms.systemBar->Timer1.interval(), context_.forms.hMon->StoredChoices());
}

void MDIParent::FillWindowMenu() {
    mnuWindow->clear();
    for (QMdiSubWindow* window : mdiArea->subWindowList()) {
        if (!window->isVisible()) continue;
        QAction* item = mnuWindow->addAction(window->windowTitle());
        item->setCheckable(true);
        item->setChecked(window == mdiArea->activeSubWindow());
        // The window comes forward whole, where it hides the least of the tables' buttons, then of
        // the others' title bars and buttons.
        connect(item, &QAction::triggered, window, [this, window] {
            platform::ShowInView(*window);
            PlaceClearOfOthers({window});
        });
    }
}

} // namespace torvex106
