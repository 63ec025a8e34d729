// The window used at random: a seeded stream of user actions on the real main window, with the
// program's guarantees checked after each one. ASTAR_MONKEY_SEED replays one seed,
// ASTAR_MONKEY_ACTIONS sets the number of actions per seed.
#include "ShownPlate.h"
#include "base/IntConv.h"
#include "plate/FrameFigures.h"
#include "plate/PlateDump.h"
#include "qt/Explorer.h"
#include "qt/FileCommands.h"
#include "qt/MainWindow.h"
#include "qt/PlateImage.h"
#include "qt/PlateText.h"
#include "qt/Translations.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

// Frames stay quick: a click on "Create Nodes" that would pass this is first given another text.
constexpr std::int32_t NodeCap = 300;

// TypeCount picks one of these at random. The strings are UTF-8, so an entry with bytes above
// 0x7f, such as "\xd9\xa3", reaches the edit as one character outside ASCII and not as two.
const char* const CountTexts[] = {
    // Accepted.
    "0", "1", "2", "3", "10", "50", "-3", "+5", "007", "$1F", "x0A", "0x0c", " 4",
    // Refused: not integers, out of 32 bits, or past the node limit.
    "", "abc", "12 ", "1e3", "3.5", "-", "+", "$", "0x", "$123456789", "2147483648", "-2147483649",
    "99999999999999999999", "20001", "2147483647", "\xd9\xa3", "5\t", "\xc3\xa4", "1 2"};

// A key with the modifiers held while it is pressed. Shift is part of the entry because PressKey
// sends exactly what stands here, as with F8, which is listed once with it and once without.
struct TKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

// The keys a user presses on the focused control, and the menus' shortcuts but "Beenden".
const TKey Keys[] = {
    {Qt::Key_Tab, {}},      {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Space, {}},    {Qt::Key_Return, {}},
    {Qt::Key_Enter, {}},    {Qt::Key_Left, {}},
    {Qt::Key_Right, {}},    {Qt::Key_Up, {}},
    {Qt::Key_Down, {}},     {Qt::Key_PageUp, {}},
    {Qt::Key_PageDown, {}}, {Qt::Key_Home, {}},
    {Qt::Key_End, {}},      {Qt::Key_Backspace, {}},
    {Qt::Key_Delete, {}},   {Qt::Key_Escape, {}},
    {Qt::Key_1, {}},        {Qt::Key_5, {}},
    {Qt::Key_A, {}},        {Qt::Key_F1, {}},
    {Qt::Key_F2, {}},       {Qt::Key_F3, {}},
    {Qt::Key_F4, {}},       {Qt::Key_F5, {}},
    {Qt::Key_F6, {}},       {Qt::Key_F7, {}},
    {Qt::Key_F8, {}},       {Qt::Key_F8, Qt::ShiftModifier},
    {Qt::Key_F10, {}},
};

// Left stands here twice so that Pick(4) gives it half of the presses, and the right and the
// middle button a quarter each.
const Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                   Qt::MiddleButton};

// The offscreen platform says so each time the Explorer dock or a dialog opens.
QtMessageHandler DefaultMessages = nullptr;

// Everything but the two named messages is passed on to the handler that was installed before, so
// real warnings still show up in the test's output.
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QLatin1String("propagateSizeHints")) &&
        !text.contains(QLatin1String("support raise()")))
        DefaultMessages(type, context, text);
}

} // namespace

// Each seed gets its own window. The test function loops over Act(), which does one random action
// and says how many frames that action may run, and CheckGuarantees(), which compares this with
// the plate. The zero timer FDialogWatch works beside the loop: an action that opens a modal
// dialog does not return until the dialog closes, so AnswerDialog has to come from the dialog's
// own event loop.
class TMonkeyTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void randomUseKeepsTheGuarantees_data();
    void randomUseKeepsTheGuarantees();

  private:
    // What one action may do to the frames while the plate is paused.
    enum class TFrames { None, One, AtMostOne, Any };

    TFrames Act();
    TFrames MouseOnControl(QWidget* control);
    TFrames MouseOnPlate();
    TFrames DragSlider();
    TFrames TypeCount();
    TFrames PressKey();
    TFrames Command();
    TFrames FileCommand();
    TFrames Wait();
    void CapCount();
    void AnswerDialog();
    void AnswerFileDialog(QFileDialog& dialog);
    QString CheckGuarantees(TFrames allowed, std::int64_t framesBefore, bool pausedBefore);

    // Gives a number from 0 to n - 1, so n must not be 0. Every random choice goes through here
    // and takes one number from FRng, so adding or moving a call changes what a given seed plays
    // from there on.
    std::uint32_t Pick(std::uint32_t n) { return static_cast<std::uint32_t>(FRng() % n); }
    QWindow* Window() const { return FWindow->windowHandle(); }
    TMovePlate& Plate() const { return *FWindow->MovePlate; }
    // Waits for a frame that is out, running the event loop meanwhile, so a call can itself let
    // events and timers happen.
    const TPlate& Shown() const { return ShownPlate(Plate().Driver()); }
    // Mouse events are sent to the whole window in its own coordinates, and Qt finds the widget
    // under the point, as it does for a real mouse.
    QPoint InWindow(const QWidget* widget, QPoint at) const {
        return widget->mapTo(FWindow.get(), at);
    }
    // A random point on the widget, in window coordinates. The widget must have a size above zero,
    // since Pick takes the width and the height as its range.
    QPoint Inside(const QWidget* widget) {
        const int x = static_cast<int>(Pick(static_cast<std::uint32_t>(widget->width())));
        const int y = static_cast<int>(Pick(static_cast<std::uint32_t>(widget->height())));
        return InWindow(widget, {x, y});
    }
    void Log(const QString& action);

    std::unique_ptr<TMainWindow> FWindow;
    std::mt19937 FRng;
    std::deque<QString> FLastActions;
    QTimer FDialogWatch;
    // A QPointer turns null when the dialog is destroyed, so a later dialog that happens to get
    // the same address is still seen as a new one.
    QPointer<QWidget> FDialog;
    // Where the file dialogs are pointed: plate files, pictures, videos, figures, a damaged
    // plate file and a folder that does not exist.
    QTemporaryDir FFiles;
    // Timer calls since the dialog in FDialog was first seen.
    int FDialogTicks = 0;
    std::int64_t FFramesAtDialog = 0;
    int FDialogs = 0;
    // A timer callback can't fail the test function, so AnswerDialog leaves the fault here and the
    // next CheckGuarantees reports it. Only the first one is kept until then.
    QString FDialogFault;
};

void TMonkeyTest::initTestCase() {
    DefaultMessages = qInstallMessageHandler(DropSizeHintWarnings);
    // The language commands keep their choice in the test's settings, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setApplicationDisplayName(QStringLiteral("A* in Graph"));
    // Answers each dialog a few event-loop turns after it opened, having checked that no frame
    // ran meanwhile.
    FDialogWatch.setInterval(0);
    // Only connected here. The timer is started once the window is there, because AnswerDialog
    // reads the plate through FWindow.
    connect(&FDialogWatch, &QTimer::timeout, this, &TMonkeyTest::AnswerDialog);
    QVERIFY(FFiles.isValid());
    // Of the files named in AnswerFileDialog only this one is made beforehand. The others exist
    // once an earlier command has written them, so opening one of them may also meet a missing
    // file.
    QFile damaged(FFiles.filePath(QStringLiteral("damaged.agplate")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("AGPLATE\0 not a plate");
}

// Called on every turn of the event loop. The first call that sees a dialog notes the frame count,
// the next two only let time pass, and the fourth compares the count and answers. Other modal
// widgets than message boxes and file dialogs are left alone.
void TMonkeyTest::AnswerDialog() {
    QWidget* dialog = QApplication::activeModalWidget();
    auto* box = qobject_cast<QMessageBox*>(dialog);
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if ((box == nullptr && files == nullptr) || !dialog->isVisible())
        return;
    if (dialog != FDialog) {
        FDialog = dialog;
        FDialogTicks = 0;
        // Shown() first waits for a frame that was already out, so that one belongs to the
        // baseline and is not taken for a frame run behind the dialog.
        FFramesAtDialog = Shown().FrameCount;
        ++FDialogs;
        return;
    }
    if (++FDialogTicks < 3)
        return;
    if (Shown().FrameCount != FFramesAtDialog && FDialogFault.isEmpty())
        FDialogFault = QStringLiteral("a frame ran while the dialog \"%1\" was open")
                           .arg(box != nullptr ? box->text() : files->windowTitle());
    if (files != nullptr) {
        // Forgotten before the answer, so that whatever dialog comes next, even the same object
        // shown again, starts with its own ticks and its own frame count.
        FDialog = nullptr;
        AnswerFileDialog(*files);
        return;
    }
    // Three ways a user closes a box: Escape, Return, or a click on Ok. For a box without an Ok
    // button the last one does nothing.
    switch (Pick(3)) {
    case 0:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case 1:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    default:
        if (QAbstractButton* button = box->button(QMessageBox::Ok))
            button->click();
        break;
    }
    if (box->isVisible())
        box->done(0);
    FDialog = nullptr;
}

// Cancels one time in four, and otherwise enters one of the names in the temporary folder. The
// names are not matched to the command, so a plate can be opened from a picture's name or saved
// under a video's. accept() is protected in QFileDialog and is therefore called by name through
// the meta-object.
void TMonkeyTest::AnswerFileDialog(QFileDialog& dialog) {
    static const char* const names[] = {"plate.agplate", "damaged.agplate", "video.gif",
                                        "picture.png",   "figures.csv",     "none/x.agplate"};
    const char* const name = names[Pick(std::size(names))];
    if (Pick(4) == 0) {
        Log(QStringLiteral("file dialog cancelled"));
        dialog.reject();
        return;
    }
    Log(QStringLiteral("file dialog: %1").arg(QString::fromUtf8(name)));
    dialog.selectFile(FFiles.filePath(QString::fromUtf8(name)));
    // As pressing its accept button does.
    QMetaObject::invokeMethod(&dialog, "accept");
    // A name the dialog does not take (a file that is not there, a missing folder) leaves it
    // open: then it is cancelled.
    if (dialog.isVisible())
        dialog.reject();
}

// Keeps the last 12 actions for the failure message. Actions log before they act, so the one that
// caused a fault is the last in the list; a file dialog's answer follows the command that opened
// it.
void TMonkeyTest::Log(const QString& action) {
    FLastActions.push_back(action);
    if (FLastActions.size() > 12)
        FLastActions.pop_front();
}

// Replaces the count by one that is refused if creating it would take the plate past NodeCap: with
// 280 nodes, "50" makes 330 and becomes "abc", while "10" makes 290 and stays. Counts beyond
// MaxNodes stay too, so that the refusal of too many nodes is still tried. The sum is taken in 64
// bits because the text may be as large as 2147483647.
void TMonkeyTest::CapCount() {
    const TPlate& plate = Shown();
    const std::optional<std::int32_t> n = TryStrToInt(Plate().Edi_NrRed->text().toStdString());
    if (n && *n > 0 && plate.FNodes.Count() + static_cast<std::int64_t>(*n) > NodeCap &&
        plate.FNodes.Count() + static_cast<std::int64_t>(*n) <= TPlate::MaxNodes)
        Plate().Edi_NrRed->setText(QStringLiteral("abc"));
}

// Four times in five a whole click on the control, which may run no frame while paused. Otherwise
// the button goes down here and up anywhere in the window. A control without an object name must
// be a QPushButton, whose text is logged instead.
TMonkeyTest::TFrames TMonkeyTest::MouseOnControl(QWidget* control) {
    const Qt::MouseButton button = Buttons[Pick(4)];
    const QPoint at = Inside(control);
    Log(QStringLiteral("button %1 on %2 at %3,%4")
            .arg(static_cast<int>(button))
            .arg(control->objectName().isEmpty() ? qobject_cast<QPushButton*>(control)->text()
                                                 : control->objectName())
            .arg(at.x())
            .arg(at.y()));
    if (Pick(5) > 0) {
        QTest::mouseClick(Window(), button, {}, at);
        return TFrames::None;
    }
    // Pressed here, released somewhere: over a button no click, over the plate a release there.
    QTest::mousePress(Window(), button, {}, at);
    const QPoint to(static_cast<int>(Pick(static_cast<std::uint32_t>(FWindow->width()))),
                    static_cast<int>(Pick(static_cast<std::uint32_t>(FWindow->height()))));
    QTest::mouseMove(Window(), to);
    QTest::mouseRelease(Window(), button, {}, to);
    return TFrames::Any;
}

// One time in three only a move, otherwise a click. Moving over the plate can end the pause, so no
// limit on frames is given.
TMonkeyTest::TFrames TMonkeyTest::MouseOnPlate() {
    const QPoint at = Inside(Plate().ImagePaint);
    switch (Pick(3)) {
    case 0:
        Log(QStringLiteral("move to %1,%2").arg(at.x()).arg(at.y()));
        QTest::mouseMove(Window(), at);
        break;
    default: {
        Qt::MouseButton button = Buttons[Pick(4)];
        // The middle button adds a node where it is clicked. At the cap it is swapped for the left
        // one, as CapCount can only hold back the count in the edit.
        if (button == Qt::MiddleButton && Shown().FNodes.Count() >= NodeCap)
            button = Qt::LeftButton;
        Log(QStringLiteral("click %1 on the plate at %2,%3")
                .arg(static_cast<int>(button))
                .arg(at.x())
                .arg(at.y()));
        QTest::mouseClick(Window(), button, {}, at);
        break;
    }
    }
    return TFrames::Any;
}

// Presses at a random point of a random slider and lets go up to 60 pixels to either side and 4 up
// or down. The stop halfway makes the bar see a drag in two steps rather than one jump.
TMonkeyTest::TFrames TMonkeyTest::DragSlider() {
    QScrollBar* bar =
        Plate().SliderBar(static_cast<TSlider>(Pick(static_cast<std::uint32_t>(SliderCount))));
    const QPoint from = Inside(bar);
    const QPoint to =
        from + QPoint(static_cast<int>(Pick(121)) - 60, static_cast<int>(Pick(9)) - 4);
    Log(QStringLiteral("drag %1 from %2,%3 to %4,%5")
            .arg(bar->objectName())
            .arg(from.x())
            .arg(from.y())
            .arg(to.x())
            .arg(to.y()));
    QTest::mousePress(Window(), Qt::LeftButton, {}, from);
    QTest::mouseMove(Window(), (from + to) / 2);
    QTest::mouseMove(Window(), to);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, to);
    // The release may land on the plate.
    return TFrames::Any;
}

// Replaces the edit's text the way a user does: click to give it the focus, clear it, then type.
// Nothing is created yet; that takes a later click or key, before which Act calls CapCount on the
// new text.
TMonkeyTest::TFrames TMonkeyTest::TypeCount() {
    const QString text = QString::fromUtf8(CountTexts[Pick(std::size(CountTexts))]);
    Log(QStringLiteral("count text '%1'").arg(text));
    QLineEdit* edit = Plate().Edi_NrRed;
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(edit, {5, 5}));
    edit->selectAll();
    QTest::keyClick(Window(), Qt::Key_Backspace);
    // Typed, as an input method does for what no key names.
    for (const QChar c : text) {
        // The ASCII characters go through as key clicks. Others have no key code to press, so the
        // event carries the character as its text.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
    }
    return TFrames::None;
}

// The key goes to the window, so the widget with the focus or a shortcut takes it. What it does
// depends on the earlier actions, which is why the focused class is logged; there may be no focus
// at all.
TMonkeyTest::TFrames TMonkeyTest::PressKey() {
    const TKey& key = Keys[Pick(std::size(Keys))];
    const QWidget* focus = QApplication::focusWidget();
    Log(QStringLiteral("key %1 mod %2 on %3")
            .arg(QKeySequence(key.Key).toString())
            .arg(key.Modifiers.toInt())
            .arg(focus ? focus->metaObject()->className() : "nothing"));
    QTest::keyClick(Window(), key.Key, key.Modifiers);
    // F10 and F4 may run one frame.
    return key.Key == Qt::Key_F10 || key.Key == Qt::Key_F4 ? TFrames::AtMostOne : TFrames::None;
}

// Triggers one of the actions directly, without opening its menu. The list is built anew on each
// call from the action group, the Help menu and the languages, so entries added there are tried
// without a change here.
TMonkeyTest::TFrames TMonkeyTest::Command() {
    TExplorer& e = *FWindow->Explorer;
    std::vector<QAction*> actions = {
        e.ExplorerAction, e.OverlayAction, e.FollowAction, e.BackAction, e.ForwardAction,
        e.PlayAction,     e.LeaveAction,   e.PauseAction,  e.StepAction, e.CompareAction};
    for (QAction* pace : e.PaceActions->actions())
        actions.push_back(pace);
    for (QAction* help : FWindow->HelpMenu->actions())
        actions.push_back(help);
    // "Ansicht → Sprache", switched at once in the middle of everything else.
    for (QAction* language : FWindow->LanguageActions)
        actions.push_back(language);
    QAction* action = actions[Pick(static_cast<std::uint32_t>(actions.size()))];
    Log(QStringLiteral("command %1").arg(action->text()));
    action->trigger();
    // A step on a paused plate must have run exactly one frame by the time of the check.
    // CheckGuarantees reads the plate through Shown(), which waits for that frame to come back.
    if (action == e.StepAction)
        return TFrames::One;
    return action == e.FollowAction ? TFrames::AtMostOne : TFrames::None;
}

// Picked for only 3 actions in 100. These commands may ask for a file, which AnswerFileDialog then
// supplies or cancels.
TMonkeyTest::TFrames TMonkeyTest::FileCommand() {
    TFileCommands& f = *FWindow->FileCommands;
    QAction* const actions[] = {f.NewAction,     f.OpenAction,       f.SaveAction,
                                f.RecordAction,  f.StopRecordAction, f.ExportAction,
                                f.FiguresAction, f.ComparisonAction};
    QAction* action = actions[Pick(std::size(actions))];
    Log(QStringLiteral("file command %1").arg(action->text()));
    action->trigger();
    // A new or opened plate brings its own frame count.
    return action == f.NewAction || action == f.OpenAction ? TFrames::Any : TFrames::None;
}

// Waits 0 to 14 ms with the event loop running. A running plate gets time for frames here, and a
// paused one must not use it.
TMonkeyTest::TFrames TMonkeyTest::Wait() {
    const int ms = static_cast<int>(Pick(15));
    Log(QStringLiteral("wait %1 ms").arg(ms));
    QTest::qWait(ms);
    return TFrames::None;
}

// The limits on roll are running totals: 22 in 100 actions go to the controls, 20 to the plate, 10
// to the sliders, 8 to the count, 18 to keys, 12 to commands, 3 to files and the last 7 to
// waiting. CapCount comes first because a click as well as a key may set off "Create Nodes".
TMonkeyTest::TFrames TMonkeyTest::Act() {
    CapCount();
    TMovePlate& w = Plate();
    const std::uint32_t roll = Pick(100);
    if (roll < 22) {
        QWidget* const controls[] = {w.Button_Create, w.Button_Delete, w.ButtonPause, w.Button2};
        return MouseOnControl(controls[Pick(4)]);
    }
    if (roll < 42)
        return MouseOnPlate();
    if (roll < 52)
        return DragSlider();
    if (roll < 60)
        return TypeCount();
    if (roll < 78)
        return PressKey();
    if (roll < 90)
        return Command();
    if (roll < 93)
        return FileCommand();
    return Wait();
}

// Returns an empty string if all holds, else a text for the first thing that does not. Frames are
// only counted if the plate was paused both before and after the action; one that pauses or
// resumes it may run frames on the way.
QString TMonkeyTest::CheckGuarantees(TFrames allowed, std::int64_t framesBefore,
                                     bool pausedBefore) {
    const TPlate& plate = Shown();
    // Hands the fault over and clears it, so that it is reported once.
    if (!FDialogFault.isEmpty())
        return std::exchange(FDialogFault, QString());
    // Every node reference names its node or is recognised as gone.
    const std::int32_t count = plate.FNodes.Count();
    std::vector<TNodeRef> refs = {plate.Search.StartNode, plate.Search.GoalNode};
    refs.insert(refs.end(), plate.Search.FOpenList.begin(), plate.Search.FOpenList.end());
    refs.insert(refs.end(), plate.Search.FPathList.begin(), plate.Search.FPathList.end());
    for (std::int32_t i = 0; i < count; ++i)
        refs.push_back(plate.FNodes[i].FParent);
    for (const TNodeRef& ref : refs) {
        // A negative index means the node is gone, which is allowed. Otherwise the index must lie
        // below the count, and the node there must give back the same reference; an index in range
        // alone could point at another node.
        const std::int32_t index = plate.FNodes.IndexOf(ref);
        if (index >= count || (index >= 0 && !(plate.FNodes.RefAt(index) == ref)))
            return QStringLiteral("reference to node %1 resolves to %2 of %3")
                .arg(ref.Index)
                .arg(index)
                .arg(count);
    }
    const TFrameFigures figures = FrameFiguresOf(plate);
    // Negative values pass, as with no start or goal set.
    if (figures.Start >= count || figures.Goal >= count)
        return QStringLiteral("figures show start %1, goal %2 of %3 nodes")
            .arg(figures.Start)
            .arg(figures.Goal)
            .arg(count);
    if (DumpPlate(plate).empty())
        return QStringLiteral("empty dump");

    // The count label shows the node count once anything wrote it.
    const QString shown = Plate().Lbl_AnzKn->text();
    if (shown != QString::number(count) && !(shown == QStringLiteral("0000") && count == 0))
        return QStringLiteral("count label %1 with %2 nodes").arg(shown).arg(count);
    // The path label says the plate's caption in the window's language.
    if (Plate().Lbl_Pfad->text() != PlateText(plate.Lbl_Pfad.Caption))
        return QStringLiteral("path label '%1' for '%2'")
            .arg(Plate().Lbl_Pfad->text(), QString::fromStdString(plate.Lbl_Pfad.Caption));

    // No frame while paused, but for a single step.
    if (pausedBefore && plate.Paused == 1) {
        const std::int64_t ran = plate.FrameCount - framesBefore;
        // For example, after a step with framesBefore 40 the count must be 41; 40 or 42 is a
        // fault. For AtMostOne both 40 and 41 pass.
        const bool fits = allowed == TFrames::Any || (allowed == TFrames::None && ran == 0) ||
                          (allowed == TFrames::One && ran == 1) ||
                          (allowed == TFrames::AtMostOne && ran <= 1);
        if (!fits)
            return QStringLiteral("%1 frames ran while paused").arg(ran);
        // Left alone, a paused plate stays as it is.
        QCoreApplication::processEvents();
        // A second turn, for events that were only posted during the first.
        QCoreApplication::processEvents();
        if (plate.FrameCount != framesBefore + ran)
            return QStringLiteral("an idle frame ran while paused");
    }
    return {};
}

void TMonkeyTest::randomUseKeepsTheGuarantees_data() {
    QTest::addColumn<std::uint32_t>("seed");
    bool given = false;
    // given becomes false if the variable is unset or does not read as an int, and then the three
    // fixed seeds below run.
    const std::uint32_t seed = qEnvironmentVariableIntValue("ASTAR_MONKEY_SEED", &given);
    if (given) {
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
        return;
    }
    for (std::uint32_t s : {1u, 2u, 3u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s;
}

void TMonkeyTest::randomUseKeepsTheGuarantees() {
    QFETCH(std::uint32_t, seed);
    bool given = false;
    int actions = qEnvironmentVariableIntValue("ASTAR_MONKEY_ACTIONS", &given);
    if (!given)
        actions = 1500;
    // The window and the state that affects the choices start afresh for each row, so a seed can
    // be replayed alone without the ones before it.
    FRng.seed(seed);
    FLastActions.clear();
    FDialogs = 0;
    // Each seed starts as the program does, in German.
    TTranslations::Instance().Show(TLanguage::German);
    FWindow = std::make_unique<TMainWindow>();
    FWindow->show();
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    FDialogWatch.start();
    for (int i = 0; i < actions; ++i) {
        // Both are read before the action. Shown() waits for a frame that is out, so that frame
        // counts as run before and is not charged to the action.
        const std::int64_t framesBefore = Shown().FrameCount;
        const bool pausedBefore = Shown().Paused == 1;
        const TFrames allowed = Act();
        QCoreApplication::processEvents();
        const QString fault = CheckGuarantees(allowed, framesBefore, pausedBefore);
        if (!fault.isEmpty()) {
            QString replay;
            for (const QString& action : FLastActions)
                replay += QStringLiteral("\n  ") + action;
            // QFAIL returns from the function at once, so the timer has to be stopped before it.
            FDialogWatch.stop();
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3 (replay with "
                                            "ASTAR_MONKEY_SEED=%1); last actions:%4")
                                 .arg(seed)
                                 .arg(i)
                                 .arg(fault)
                                 .arg(replay)));
        }
    }
    FDialogWatch.stop();
    qInfo("seed %u: %d actions, %lld frames, %d dialogs answered, %d nodes at the end", seed,
          actions, static_cast<long long>(Shown().FrameCount), FDialogs, Shown().FNodes.Count());
    FWindow.reset();
}

// The class is defined in a .cpp file, so the moc output for its Q_OBJECT has to be included
// below.
QTEST_MAIN(TMonkeyTest)
#include "MonkeyTest.moc"
