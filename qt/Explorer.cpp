/*
 * Wires the Explorer into the main window: creates its commands, dock, run control and search
 * inspector and joins them by signals. Commands alter the session controller through callbacks
 * given to Inspector->Change, which may run only after the frame that is out; the trail strength
 * is posted to the frame driver as an input instead. Results come back by signals: FrameShown
 * refreshes the table and the slider, and the inspector's Changed leads to ShowMode, which derives
 * command states, the dock's mode and the window title from the controller. The constructor's
 * order matters, since later parts use earlier ones.
 */
#include "qt/Explorer.h"

#include "qt/ComparisonTable.h"
#include "qt/ExplorerDock.h"
#include "qt/FileCommands.h"
#include "qt/MainWindow.h"
#include "qt/PlateImage.h"
#include "qt/RunControl.h"
#include "qt/SearchInspector.h"
#include "qt/SearchOverlay.h"
#include "qt/Translations.h"
#include "runner/Commands.h"
#include "session/Paces.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// The action starts without a text; ShowTexts sets it, at the start and on each change of
// language. The object name stays the same in every language, so an action can be found by it.
QAction* AddAction(QMenu* menu, const QKeySequence& shortcut, const QString& name) {
    QAction* action = menu->addAction(QString());
    action->setShortcut(shortcut);
    action->setObjectName(name);
    return action;
}

} // namespace

TExplorer::TExplorer(TMainWindow& window, TFramePace::TClock clock)
    : QObject(&window), FWindow(window) {
    // RunControl and Inspector come before the commands, whose connections name them as receivers;
    // connecting to a null receiver would fail and leave the command dead.
    TMovePlate& plate = *window.MovePlate;
    RunControl = new TRunControl(plate, std::move(clock));
    Inspector = new TSearchInspector(plate);
    CreateViewCommands();
    CreateRunCommands();
    // The dock builds its buttons from these four actions, so CreateViewCommands must have run.
    Dock = new TExplorerDock(Inspector->Controller(),
                             {BackAction, ForwardAction, PlayAction, LeaveAction}, &window);
    window.addDockWidget(Qt::RightDockWidgetArea, Dock);
    // Hidden before visibilityChanged is connected, so that starting closed triggers no
    // UpdateComparison.
    Dock->hide();
    ExplorerAction->setCheckable(true);
    connect(ExplorerAction, &QAction::toggled, Dock, &QWidget::setVisible);
    // isHidden is true only when the dock itself was hidden, not when it is invisible because its
    // window is. The command and the dock set each other, but setChecked with an unchanged value
    // emits nothing, which ends the circle.
    connect(Dock, &QDockWidget::visibilityChanged, this, [this] {
        ExplorerAction->setChecked(!Dock->isHidden());
        UpdateComparison();
    });
    // Comparing opens the Explorer, as its table lies there; switching it off leaves the Explorer
    // open.
    connect(CompareAction, &QAction::toggled, this, [this](bool on) {
        if (on)
            ExplorerAction->setChecked(true);
        Dock->ShowComparisonBox(on);
        UpdateComparison();
    });
    // The row is read now, in the capture, because the change may run later, when the table may
    // hold another selection. Without a selection the controller gets -1.
    connect(Dock->Comparison, &QTableWidget::itemSelectionChanged, this, [this] {
        Inspector->Change([row = Dock->Comparison->ChosenRow()](TExplorerSession& controller) {
            controller.Choose(row);
        });
    });
    // The controller took the frame's comparison as it ended.
    connect(&plate.Driver(), &TFrameDriver::FrameShown, this, [this] {
        Dock->Comparison->Show();
        ShowTrails();
    });
    // The trail strength is an input like a slider's: logged, and played by the runner alike.
    connect(Dock, &TExplorerDock::TrailsMoved, this, [this](std::int32_t strength) {
        FWindow.MovePlate->Driver().Post(
            [strength](TSession& session) { session.Input(TrailsInput(strength)); });
    });
    // The controller fed the figures as the frame ended.
    connect(&plate.Driver(), &TFrameDriver::FrameShown, Dock, &TExplorerDock::FrameAdded);

    // A followed search belongs to a frame already shown, so following ends before the run control
    // runs another one.
    connect(RunControl, &TRunControl::FrameAboutToRun, Inspector, &TSearchInspector::Leave);
    connect(Inspector, &TSearchInspector::Changed, this, [this] {
        ShowMode();
        FWindow.MovePlate->ImagePaint->update();
    });
    connect(&plate.Driver(), &TFrameDriver::BusyStatusChanged, this, &TExplorer::ShowMode);
    // The title shows the recording and, after it, what the Explorer adds.
    connect(FWindow.FileCommands, &TFileCommands::RecordingChanged, this, &TExplorer::ShowMode);
    // A new plate starts at 0, an opened one at its file's strength.
    connect(FWindow.FileCommands, &TFileCommands::PlateReplaced, this, &TExplorer::ShowTrails);
    // A new or opened plate ends the search followed.
    connect(FWindow.FileCommands, &TFileCommands::PlateReplaced, this, [this] {
        Inspector->Change([](TExplorerSession& controller) { controller.PlateChanged(); });
    });
    plate.ImagePaint->OnPaintOver = [this](QPainter& painter) { PaintOver(painter); };
    // Runs after all parts exist: it touches each command, the tempo menu and, through ShowMode,
    // the dock.
    ShowTexts();
    connect(&TTranslations::Instance(), &TTranslations::Changed, this, &TExplorer::ShowTexts);
}

// Without a plate to peek at, while a frame is out, the slider keeps its value; FrameShown calls
// this again.
void TExplorer::ShowTrails() {
    if (const TPlate* plate = FWindow.MovePlate->Driver().Peek())
        Dock->ShowTrails(plate->TrailStrength);
}

void TExplorer::ShowTexts() {
    ExplorerAction->setText(tr("&Explorer"));
    OverlayAction->setText(tr("&Suchüberlagerung"));
    FollowAction->setText(tr("Suche &verfolgen"));
    CompareAction->setText(tr("Suchen ver&gleichen"));
    BackAction->setText(tr("Schritt &zurück"));
    ForwardAction->setText(tr("Schritt v&or"));
    LeaveAction->setText(tr("Verfolgen &beenden"));
    PauseAction->setText(tr("&Pause"));
    StepAction->setText(tr("&Einzelschritt"));
    FPaceMenu->setTitle(tr("&Tempo"));
    const QList<QAction*> paces = PaceActions->actions();
    // Entry i of the group belongs to Paces[i], because CreateRunCommands adds the actions in that
    // order. Sorting or skipping entries there would put wrong names on them.
    for (qsizetype i = 0; i < paces.size(); ++i)
        paces[i]->setText(tr(Paces[static_cast<std::size_t>(i)].Text));
    // The play command, the mode line and the window title are translated too, but depend on the
    // state, so ShowMode sets them.
    ShowMode();
}

void TExplorer::PaintOver(QPainter& painter) {
    // The overlay reads the plate, which a frame that is out owns.
    const TPlate* p = FWindow.MovePlate->Driver().Peek();
    if (p == nullptr)
        return;
    PaintLayers(painter, Inspector->Controller().Overlay(*p));
}

bool TExplorer::Comparing() const {
    return Inspector->Controller().Comparing();
}

const TFrameComparison& TExplorer::Comparison() const {
    return FWindow.MovePlate->Driver().Comparison();
}

void TExplorer::UpdateComparison() {
    // Both states are captured at the call and handed over together. The table is shown inside the
    // callback, after the controller took them, so that its rows fit the new state even when the
    // change had to wait for a frame.
    Inspector->Change([this, shown = !Dock->isHidden(),
                       compare = CompareAction->isChecked()](TExplorerSession& controller) {
        controller.Show(shown);
        controller.SetCompare(compare);
        Dock->Comparison->Show();
    });
}

void TExplorer::CreateViewCommands() {
    QMenu* menu = FWindow.ViewMenu;
    ExplorerAction = AddAction(menu, Qt::Key_F2, QStringLiteral("Explorer"));
    OverlayAction = AddAction(menu, Qt::Key_F3, QStringLiteral("Suchueberlagerung"));
    OverlayAction->setCheckable(true);
    connect(OverlayAction, &QAction::toggled, this, [this](bool on) {
        Inspector->Change([on](TExplorerSession& controller) { controller.SetOverlay(on); });
    });
    FollowAction = AddAction(menu, Qt::Key_F4, QStringLiteral("SucheVerfolgen"));
    FollowAction->setCheckable(true);
    // Connected to triggered, not toggled: ShowMode sets the check mark with setChecked, which
    // emits toggled but not triggered. With toggled, each update of the mark would start or leave
    // following again.
    connect(FollowAction, &QAction::triggered, this, [this](bool on) {
        if (on)
            FollowSearch();
        else
            Inspector->Leave();
    });
    CompareAction = AddAction(menu, Qt::Key_F6, QStringLiteral("SuchenVergleichen"));
    CompareAction->setCheckable(true);
    menu->addSeparator();
    BackAction = AddAction(menu, Qt::SHIFT | Qt::Key_F8, QStringLiteral("SchrittZurueck"));
    ForwardAction = AddAction(menu, Qt::Key_F8, QStringLiteral("SchrittVor"));
    PlayAction = AddAction(menu, Qt::Key_F7, QStringLiteral("Abspielen"));
    LeaveAction = menu->addAction(QString());
    LeaveAction->setObjectName(QStringLiteral("VerfolgenBeenden"));
    connect(BackAction, &QAction::triggered, Inspector, &TSearchInspector::Back);
    connect(ForwardAction, &QAction::triggered, Inspector, &TSearchInspector::Forward);
    connect(PlayAction, &QAction::triggered, Inspector, &TSearchInspector::TogglePlay);
    connect(LeaveAction, &QAction::triggered, Inspector, &TSearchInspector::Leave);
}

void TExplorer::CreateRunCommands() {
    QMenu* menu = FWindow.RunMenu;
    PauseAction = AddAction(menu, Qt::Key_F5, QStringLiteral("Pause"));
    connect(PauseAction, &QAction::triggered, RunControl, &TRunControl::TogglePause);
    StepAction = AddAction(menu, Qt::Key_F10, QStringLiteral("Einzelschritt"));
    connect(StepAction, &QAction::triggered, RunControl, &TRunControl::SingleStep);
    FPaceMenu = menu->addMenu(QString());
    PaceActions = new QActionGroup(this);
    // The first pace starts checked. The rate stored as data is what SetFramesPerSecond later
    // compares to find the entry to check.
    for (const auto& [framesPerSecond, text] : Paces) {
        QAction* action = FPaceMenu->addAction(QString());
        action->setCheckable(true);
        action->setChecked(framesPerSecond == Paces.front().FramesPerSecond);
        action->setData(framesPerSecond);
        PaceActions->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, fps = framesPerSecond] { SetFramesPerSecond(fps); });
    }
}

bool TExplorer::FollowSearch() {
    // The traced step's frame may be out when Follow returns: following starts after it.
    const TExplorerSession::TFrontEnd frontEnd{[this] {
                                                   RunControl->TogglePause();
                                                   return std::string();
                                               },
                                               [this](const std::function<void()>& then) {
                                                   // The step is started first and the continuation
                                                   // queued behind it through Change, so that it finds
                                                   // the traced frame back instead of still out.
                                                   RunControl->SingleStep();
                                                   Inspector->Change(
                                                       [then](TExplorerSession&) { then(); });
                                                   return std::string();
                                               }};
    // frontEnd is captured by copy, since the callback may run after FollowSearch has returned and
    // its locals are gone.
    Inspector->Change([this, frontEnd](TExplorerSession& controller) {
        controller.Follow(frontEnd);
        // Following shows the Explorer, as comparing does.
        ExplorerAction->setChecked(true);
    });
    return Inspector->Following();
}

// One rate drives both the running simulation and the replay of a followed search. A rate without
// an entry in Paces leaves no entry checked.
void TExplorer::SetFramesPerSecond(std::int32_t framesPerSecond) {
    RunControl->Pace().SetFramesPerSecond(framesPerSecond);
    Inspector->SetPlayFramesPerSecond(framesPerSecond);
    for (QAction* action : PaceActions->actions())
        action->setChecked(action->data().toInt() == framesPerSecond);
}

void TExplorer::ShowMode() {
    const TExplorerSession& controller = Inspector->Controller();
    const TExplorerFollow& follow = controller.Followed();
    FollowAction->setChecked(follow.Following());
    // The dock's buttons use the same actions, so they are enabled and disabled here along with
    // the menu.
    for (QAction* action : {BackAction, ForwardAction, PlayAction, LeaveAction})
        action->setEnabled(follow.Following());
    PlayAction->setText(follow.Playing() ? tr("&Anhalten") : tr("&Abspielen"));
    QString mode = Translated(controller.ModeText());
    // Built from the file commands' title rather than the window's present one; otherwise each
    // call would append the additions again. TFileCommands sets its bare title first and then
    // emits RecordingChanged, which leads here and restores them.
    QString title = FWindow.FileCommands->Title() + Translated(follow.TitleText());
    const QString busy = FWindow.MovePlate->Driver().BusyStatus();
    if (!busy.isEmpty()) {
        mode += QStringLiteral("\n") + busy;
        title += QStringLiteral(" – ") + busy;
    }
    Dock->ShowMode(mode);
    Dock->ShowFollow(follow);
    FWindow.setWindowTitle(title);
}
