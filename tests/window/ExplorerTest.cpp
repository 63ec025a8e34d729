// The window's additions on the offscreen platform: pace, single step, the Explorer, the search
// overlay and following a search. Without them used the window is the plate window (WindowTest).
#include "qt/Explorer.h"
#include "ShownPlate.h"
#include "base/PixelCanvas.h"
#include "plate/PlateDump.h"
#include "qt/ApplicationEvents.h"
#include "qt/ComparisonTable.h"
#include "qt/ExplorerDock.h"
#include "qt/FileCommands.h"
#include "qt/MainWindow.h"
#include "qt/PlateImage.h"
#include "qt/RasterBitmap.h"
#include "qt/RunControl.h"
#include "qt/SearchInspector.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <memory>

using namespace std::chrono;

// Drives the main window through its actions and through mouse events, then checks the plate, the
// dock, the inspector and the title. init and cleanup give each test a fresh window, which goes on
// running frames whenever a test lets the event loop turn. Tests therefore wait for a condition
// with a timeout, and pause, step or follow before they compare exact values. ShownHas serves the
// waits, because the driver may have no plate to show at that moment. The tests of the pace use a
// clock moved by hand, so their frame counts do not hang on the speed of the machine.
class TExplorerTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    // Qt Test pairs this with the test of the same name by the _data suffix; renaming one without
    // the other leaves the test without its rows.
    void paceRunsTheSetFramesPerSecond_data();
    void paceRunsTheSetFramesPerSecond();
    void pacedWindowWaitsForItsClock();
    void singleStepWhileRunningPausesThenRunsOneFrame();
    void stepsWithOverlayAndExplorerEqualIdleFramesOfAPlainPlate();
    void followingReplaysTheShownSearchAndOwnsThePlatesMouse();
    void shortcutsLeaveTheControlsKeysAlone();
    void noFrameStartsWhileAMenuIsOpen();
    void comparisonTableShowsTheShownFrameAndDrawsTheChosenSearch();
    void titleShowsRecordingAndFollowingTogether();

  private:
    TMovePlate& Plate() { return *FWindow->MovePlate; }
    TExplorer& Explorer() { return *FWindow->Explorer; }
    const TFrameDriver& Driver() const { return FWindow->MovePlate->Driver(); }
    const TPlate& Shown() const { return ShownPlate(Driver()); }
    // Whether the plate is back and shows what has.
    template <typename TPredicate> bool ShownHas(TPredicate has) const {
        // A null plate counts as "not yet", so the waiting macros simply ask again.
        const TPlate* plate = Driver().Peek();
        return plate != nullptr && has(*plate);
    }
    // Mouse events are sent to the window's handle, which expects window coordinates, so a point
    // on the plate has to be mapped first.
    QPoint OnPlate(QPoint at) const {
        return FWindow->MovePlate->ImagePaint->mapTo(FWindow.get(), at);
    }

    // Set from init to cleanup only; the accessors above dereference it unchecked.
    std::unique_ptr<TMainWindow> FWindow;
};

void TExplorerTest::init() {
    FWindow = std::make_unique<TMainWindow>();
    FWindow->show();
    // If the window is not exposed, init fails and Qt Test does not run the test function.
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void TExplorerTest::cleanup() {
    FWindow.reset();
}

void TExplorerTest::paceRunsTheSetFramesPerSecond_data() {
    QTest::addColumn<int>("framesPerSecond");
    QTest::addColumn<int>("expected");
    // A frame takes 1 ms here, so "as fast as possible" runs a thousand.
    QTest::newRow("as fast as possible") << 0 << 1000;
    // The simulated time is one second, so the rate is also the expected number of frames.
    for (int fps : {60, 30, 10, 2})
        QTest::newRow(qPrintable(QString::number(fps))) << fps << fps;
}

void TExplorerTest::paceRunsTheSetFramesPerSecond() {
    QFETCH(int, framesPerSecond);
    QFETCH(int, expected);
    steady_clock::time_point now{};
    // The clock is captured by reference, so the pace sees each change the loop below makes to
    // now.
    TFramePace pace([&now] { return now; });
    pace.SetFramesPerSecond(framesPerSecond);
    const steady_clock::time_point end = now + seconds(1);
    int frames = 0;
    int waits = 0;
    // The event loop: sleep until the frame is due, then run it.
    while (now < end) {
        // Nothing really sleeps: the wait is added to the clock. At 10 frames per second, a frame
        // started at 0 leaves the clock at 1 ms, and a wait of 99 ms brings it to 100 ms, where
        // the next one is due.
        const nanoseconds wait = pace.TimeToNextFrame();
        if (wait > nanoseconds(0)) {
            now += wait;
            ++waits;
            // The pace is asked again after a wait, so one that ended too early would lead to a
            // further wait and raise the count checked below.
            continue;
        }
        pace.FrameStarted();
        ++frames;
        now += milliseconds(1);
    }
    QCOMPARE(frames, expected);
    // Each wait sleeps up to the next frame: no polling.
    QVERIFY2(waits <= frames, qPrintable(QStringLiteral("%1 waits").arg(waits)));
}

void TExplorerTest::pacedWindowWaitsForItsClock() {
    // A plate window of its own, run by a control on a clock that stands still until moved.
    TMovePlate window;
    steady_clock::time_point now{};
    // The control keeps reading now through the reference, so now has to be declared before it and
    // outlive it.
    TRunControl run(window, [&now] { return now; });
    run.Pace().SetFramesPerSecond(10);
    int frames = 0;
    connect(&run, &TRunControl::FrameRan, this, [&frames] { ++frames; });
    QTRY_COMPARE_WITH_TIMEOUT(frames, 1, Patience);
    // 150 ms of real time is longer than the 100 ms between frames at this rate. A control that
    // looked at the real clock would run a second frame here.
    QTest::qWait(150);
    QCOMPARE(frames, 1);
    // Exactly one period at 10 frames per second, so the second frame becomes due and no third
    // one.
    now += milliseconds(100);
    QTRY_COMPARE_WITH_TIMEOUT(frames, 2, Patience);
    QCOMPARE(ShownPlate(window.Driver()).FrameCount, 2);
}

void TExplorerTest::singleStepWhileRunningPausesThenRunsOneFrame() {
    Plate().Button_CreateClick();
    // Waiting for some frames makes sure that the plate is running, so that the step has something
    // to pause.
    QTRY_VERIFY_WITH_TIMEOUT(ShownHas([](const TPlate& plate) { return plate.FrameCount > 3; }),
                             Patience);
    const std::int64_t before = Shown().FrameCount;
    Explorer().StepAction->trigger();
    QCOMPARE(Shown().Paused, 1);
    QCOMPARE(Shown().WindowColor, clRed);
    QCOMPARE(Shown().FrameCount, before + 1);
    // Lets the event loop turn, so a plate that had not stayed paused would run on and fail the
    // second comparison.
    QTest::qWait(50);
    QCOMPARE(Shown().FrameCount, before + 1);
}

void TExplorerTest::stepsWithOverlayAndExplorerEqualIdleFramesOfAPlainPlate() {
    // The window draws through our rasteriser.
    TPlate plain(MakePixelBitmap);
    // Pausing first fixes the frame count, which the plain plate then has to catch up with before
    // nodes are created on both.
    Explorer().PauseAction->trigger();
    // The empty frames the window ran before the pause.
    for (std::int64_t frame = 0; frame < Shown().FrameCount; ++frame) {
        bool done = true;
        plain.ApplicationEvents1Idle(done);
    }
    Plate().Button_CreateClick();
    // The plain plate has no count field, so the text is passed in. It has to match what the
    // window's field holds, and the dock is expected to show 50 nodes at the end.
    plain.Button_CreateClick("50");
    Explorer().OverlayAction->trigger();
    Explorer().ExplorerAction->trigger();
    QVERIFY(Explorer().Dock->isVisible());
    for (int frame = 0; frame < 12; ++frame) {
        Explorer().StepAction->trigger();
        bool done = true;
        plain.ApplicationEvents1Idle(done);
    }
    // The window's plate has been paused since before the steps. The plain one is paused only now,
    // after its idle calls have run as ordinary frames, so that both are paused when they are
    // compared.
    plain.ButtonPauseClick();
    const TPlate& shown = Shown();
    QCOMPARE(QString::fromStdString(DumpPlate(shown)), QString::fromStdString(DumpPlate(plain)));
    QCOMPARE(ImageOf(*shown.Pictures.BackBuffer), ImageOf(*plain.Pictures.BackBuffer));
    QCOMPARE(ImageOf(*shown.Pictures.ImagePicture), ImageOf(*plain.Pictures.ImagePicture));
    // The overlay is on the screen only.
    QVERIFY(Plate().ImagePaint->grab().toImage().convertToFormat(QImage::Format_RGB32) !=
            ImageOf(*shown.Pictures.ImagePicture).convertToFormat(QImage::Format_RGB32));
    // Flushing first keeps the two checks below independent of when the dock refreshes by itself.
    Explorer().Dock->Flush();
    QCOMPARE(Explorer().Dock->Figure(TExplorerDock::Frames), QString::number(Shown().FrameCount));
    QCOMPARE(Explorer().Dock->Figure(TExplorerDock::Nodes), QStringLiteral("50"));
}

void TExplorerTest::followingReplaysTheShownSearchAndOwnsThePlatesMouse() {
    Plate().Button_CreateClick();
    // Following needs a search worth replaying, so the wait also asks for a path that was found.
    QTRY_VERIFY_WITH_TIMEOUT(ShownHas([](const TPlate& plate) {
                                 return plate.FrameCount > 3 && plate.Search.PathFound == 1;
                             }),
                             Patience);
    // Tracing is off while the Explorer is hidden: following runs one traced frame first.
    Explorer().FollowAction->trigger();
    // Paused while it follows: the plate stays as it is shown.
    const TPlate& plate = Shown();
    TSearchInspector& inspector = *Explorer().Inspector;
    QVERIFY(inspector.Following());
    QCOMPARE(plate.Paused, 1);
    QVERIFY(FWindow->windowTitle().contains(QStringLiteral("Suche verfolgen")));
    QVERIFY(Explorer().Dock->Mode->text().contains(QStringLiteral("Suche verfolgen")));
    const TSearchReplay& replay = *inspector.Replay();
    // Following begins at the last step, which is why the replayed open list can be compared with
    // the one the finished search left behind.
    QCOMPARE(replay.Step(), replay.Steps());
    std::vector<std::int32_t> open;
    for (const TNodeRef& ref : plate.Search.FOpenList)
        open.push_back(plate.FNodes.IndexOf(ref));
    // Comparing the vectors checks the order of the open list as well as its members. The plate's
    // references are turned into indices first, as the replay lists indices.
    QVERIFY(replay.OpenList() == open);

    Explorer().BackAction->trigger();
    QCOMPARE(replay.Step(), replay.Steps() - 1);
    QCOMPARE(Explorer().Dock->OpenList->rowCount(), static_cast<int>(replay.OpenList().size()));

    // The plate's mouse belongs to the inspector: no resume, no field move.
    const std::int32_t mouseX = plate.Mouse.MouseX;
    const std::int32_t listed = replay.OpenList().back();
    const QPoint at(plate.FNodes[listed].FX, plate.FNodes[listed].FY);
    // Sent through the window and not to a handler directly, so that the test covers who receives
    // the plate's mouse.
    QTest::mouseMove(FWindow->windowHandle(), OnPlate(at));
    QCOMPARE(plate.Paused, 1);
    QCOMPARE(plate.Mouse.MouseX, mouseX);
    const QString tip = inspector.ToolTip(listed);
    for (const char* part : {"FCostSoFar", "FCostToGoal", "FCostTotal", "offen", "Nachbarn"})
        QVERIFY2(tip.contains(QLatin1String(part)), qPrintable(tip));
    QTest::mouseClick(FWindow->windowHandle(), Qt::LeftButton, {}, OnPlate(at));
    // Compared with NodeAt and not with the listed node, since another node may lie over the same
    // point.
    QCOMPARE(inspector.Selected(), inspector.NodeAt(at.x(), at.y()));
    QVERIFY(!Explorer().Dock->OpenList->selectedItems().isEmpty());

    Explorer().LeaveAction->trigger();
    QVERIFY(!inspector.Following());
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("A* in Graph"));
    // The counterpart of the move made while following: now it reaches the plate, ends the pause
    // and sets MouseX.
    QTest::mouseMove(FWindow->windowHandle(), OnPlate({300, 200}));
    QCOMPARE(Shown().Paused, 0);
    QCOMPARE(Shown().Mouse.MouseX, 300);
}

void TExplorerTest::shortcutsLeaveTheControlsKeysAlone() {
    const QString list = FWindow->ShortcutList();
    for (const char* fixed : {"F2\tAnsicht → Explorer", "F3\tAnsicht → Suchüberlagerung",
                              "F6\tAnsicht → Suchen vergleichen", "F10\tLauf → Einzelschritt"})
        QVERIFY2(list.contains(QString::fromUtf8(fixed)), qPrintable(list));
    // Focused controls use these keys themselves, for instance Space on a button or the arrows in
    // a list. Qt matches shortcuts before the focused widget gets the key, so an action bound to
    // one would take it away.
    const QKeySequence taken[] = {Qt::Key_Space,     Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left,
                                  Qt::Key_Right,     Qt::Key_Up,     Qt::Key_Down,  Qt::Key_PageUp,
                                  Qt::Key_PageDown,  Qt::Key_Home,   Qt::Key_End,   Qt::Key_Tab,
                                  Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Escape};
    // The search is recursive and so includes actions owned by menus and docks. An action without
    // a shortcut passes, as an empty sequence equals none of the keys.
    for (const QAction* action : FWindow->findChildren<QAction*>())
        for (const QKeySequence& key : taken)
            QVERIFY2(action->shortcut() != key, qPrintable(action->text()));
}

void TExplorerTest::noFrameStartsWhileAMenuIsOpen() {
    QMenu* menu = FWindow->RunMenu;
    // popup returns at once, unlike exec, so the test can go on while the menu is open.
    menu->popup(FWindow->mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == menu, Patience);
    // Read only once the menu is the active popup, because frames may still run until then.
    const std::int64_t frames = Shown().FrameCount;
    QTest::qWait(100);
    QCOMPARE(Shown().FrameCount, frames);
    menu->close();
    QTRY_VERIFY_WITH_TIMEOUT(
        ShownHas([frames](const TPlate& plate) { return plate.FrameCount > frames; }), Patience);
}

void TExplorerTest::comparisonTableShowsTheShownFrameAndDrawsTheChosenSearch() {
    Plate().Button_CreateClick();
    QTRY_VERIFY_WITH_TIMEOUT(ShownHas([](const TPlate& plate) {
                                 return plate.FrameCount > 3 && plate.Search.PathFound == 1;
                             }),
                             Patience);
    Explorer().PauseAction->trigger();
    QVERIFY(!Explorer().Comparing());
    // Nothing is compared while the table is off.
    QVERIFY(!Explorer().Comparison().HasRows());
    Explorer().CompareAction->trigger();
    QVERIFY(Explorer().Dock->isVisible());
    QVERIFY(Explorer().Comparing());
    // Frames until one whose start and goal are linked.
    const TFrameComparison& comparison = Explorer().Comparison();
    const TCompareSearch& dijkstra = comparison.Search(TCompareOrder::Dijkstra);
    // HasRows is asked first, so the figures are not read before there is a comparison. The limit
    // of 100 steps turns a plate that never links start and goal into a failure below instead of
    // an endless loop.
    for (int frame = 0; frame < 100 && !(comparison.HasRows() && dijkstra.Figures().Found); ++frame)
        Explorer().StepAction->trigger();
    QVERIFY(comparison.HasRows() && dijkstra.Figures().Found);
    QCOMPARE(comparison.Frame(), Shown().FrameCount);

    const TComparisonTable& table = *Explorer().Dock->Comparison;
    using C = TComparisonTable;
    QCOMPARE(table.Text(0, C::Search), QStringLiteral("vorgegebene Suche"));
    QCOMPARE(table.Text(1, C::Search), QStringLiteral("Dijkstra"));
    // Dijkstra's route is the shortest one.
    QCOMPARE(table.Text(1, C::Found), QStringLiteral("ja"));
    QCOMPARE(table.Text(1, C::Excess), QStringLiteral("±0 %"));
    // Table rows stand in the order of Rows(): 0 is the given search, 1 is Dijkstra. A search that
    // found no route shows a dash for length and hops, while its expanded nodes and open peak are
    // still numbers.
    for (int row = 0; row < 4; ++row) {
        const TRouteFigures& f = comparison.Rows()[static_cast<std::size_t>(row)].Figures;
        QCOMPARE(table.Text(row, C::Expanded), QString::number(f.Expanded));
        QCOMPARE(table.Text(row, C::OpenPeak), QString::number(f.OpenPeak));
        QCOMPARE(table.Text(row, C::Length),
                 f.Found ? QString::number(f.Length) : QStringLiteral("–"));
        QCOMPARE(table.Text(row, C::Hops), f.Found ? QString::number(f.Hops) : QStringLiteral("–"));
    }

    // Dijkstra's closed nodes in its bluish green; nothing of it before it is chosen.
    const auto greenPixels = [this] {
        const QImage image = Plate().ImagePaint->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == QColor(0x00, 0x9E, 0x73);
        return n;
    };
    // This zero gives the later counts their meaning: green pixels can then come only from the
    // chosen search.
    QCOMPARE(greenPixels(), 0);
    Explorer().Dock->Comparison->selectRow(1);
    QCOMPARE(table.ChosenRow(), 1);
    QVERIFY(greenPixels() > 0);

    // Following the search keeps the comparison of the followed frame.
    Explorer().FollowAction->trigger();
    QVERIFY(Explorer().Inspector->Following());
    QCOMPARE(comparison.Frame(), Shown().FrameCount);
    QVERIFY(greenPixels() > 0);

    // Off again: no more comparing, frames leave the comparison as it was.
    Explorer().LeaveAction->trigger();
    Explorer().CompareAction->trigger();
    QVERIFY(!Explorer().Comparing());
    // Taken before the step, so an unchanged value shows that the new frame was not compared.
    const std::int64_t compared = comparison.Frame();
    Explorer().StepAction->trigger();
    QCOMPARE(comparison.Frame(), compared);
    QCOMPARE(greenPixels(), 0);
}

// Supplies main with a QApplication. The test defined after it runs as well, because Qt Test finds
// slots through the meta-object and not by their place here.
QTEST_MAIN(TExplorerTest)

void TExplorerTest::titleShowsRecordingAndFollowingTogether() {
    // The folder and the recording in it are removed when this goes out of scope, so the recording
    // has to be stopped before the test ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Plate().Button_CreateClick();
    QTRY_VERIFY_WITH_TIMEOUT(ShownHas([](const TPlate& plate) {
                                 return plate.FrameCount > 3 && plate.Search.PathFound == 1;
                             }),
                             Patience);
    Explorer().FollowAction->trigger();
    TFileCommands& files = *FWindow->FileCommands;
    const auto title = [this] { return FWindow->windowTitle(); };
    // An empty string is the expected answer; any other text is printed by the failed comparison.
    QCOMPARE(files.StartRecording(dir.filePath(QStringLiteral("a.gif")), 1), QString());
    QVERIFY2(title().contains(QStringLiteral("Aufnahme läuft")), qPrintable(title()));
    QVERIFY2(title().contains(QStringLiteral("Suche verfolgen")), qPrintable(title()));
    QCOMPARE(files.StopRecording(), QString());
    // Looks for the shorter word, so any remaining mention of the recording fails, while the mark
    // for following has to stay.
    QVERIFY2(!title().contains(QStringLiteral("Aufnahme")), qPrintable(title()));
    QVERIFY2(title().contains(QStringLiteral("Suche verfolgen")), qPrintable(title()));
}

#include "ExplorerTest.moc"
