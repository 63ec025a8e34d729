// The window on the offscreen platform: layout, the controls bound to the plate, the error
// dialog, pausing and the idle frames.
#include "ShownPlate.h"
#include "qt/ApplicationEvents.h"
#include "qt/MovePlate.h"
#include "qt/PlateImage.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <latch>
#include <memory>
#include <vector>

namespace {

// The colour a label draws its text in, read from its palette and so independent of how the text
// is rendered.
QColor TextColor(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

// Gives "#rrggbb", so that colours from a picture and from a palette compare by their visible
// value, without alpha, and a failed comparison prints something readable.
QString Describe(const QColor& color) {
    return color.name();
}

// Looks for an exact match. A pixel blended with its surroundings by smoothing does not count.
bool Contains(const QImage& image, const QColor& color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

// Each test gets its own window from init(), works it with mouse and keys, and reads the result
// from the widgets and, through Shown(), from the plate behind them. FFrames tells whether the
// simulation ran, since OnIdle is wrapped to count.
class TWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutMatchesTheDesign();
    void labelsStayInTheirPlaces();
    void createNodesDrawsThePlate();
    void badCountShowsTheErrorDialog_data();
    void badCountShowsTheErrorDialog();
    void pauseColoursTheWindow();
    void attractRepelFlipsOnAnyButtonRelease_data();
    void attractRepelFlipsOnAnyButtonRelease();
    void attractRepelIgnoresTheKeyboard();
    void slidersUpdateLabelsAndPlate_data();
    void slidersUpdateLabelsAndPlate();
    void pausedRunsNoFrameUntilTheMouseMoves();
    void framesDrawEdgesRouteAndStatus();
    void inputDuringAFrameWaitsWhileTheWindowRepaints();

  protected:
    // Only counts paint events of the widget it is installed on. The event is passed on, so the
    // widget still paints.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++FPaints;
        return QObject::eventFilter(watched, event);
    }

  private:
    QWindow* Window() const { return FWindow->windowHandle(); }
    QPoint InWindow(const QWidget* widget, QPoint at) const {
        return widget->mapTo(FWindow.get(), at);
    }
    // The point is relative to the picture, and these are the coordinates the plate then holds as
    // MouseX and MouseY.
    void MoveOverPlate(QPoint at) { QTest::mouseMove(Window(), InWindow(FWindow->ImagePaint, at)); }
    // Runs the event loop until a frame that is out has come back. While a test holds a frame
    // back, this must not be called, as it would wait for ever.
    const TPlate& Shown() const { return ShownPlate(FWindow->Driver()); }
    // Renders the window anew for each call, so it shows the present state without waiting for a
    // paint event.
    QColor WindowPixel(QPoint at) const { return FWindow->grab().toImage().pixelColor(at); }
    // Sets the text without typing it and clicks the button. If the count is refused, the click
    // returns only after the error dialog has been closed, so whatever closes it must be set up
    // beforehand.
    void CreateNodes(const QString& count) {
        FWindow->Edi_NrRed->setText(count);
        QTest::mouseClick(FWindow->Button_Create, Qt::LeftButton);
    }

    std::unique_ptr<TMovePlate> FWindow;
    int FFrames = 0;
    int FPaints = 0;
};

void TWindowTest::initTestCase() {
    QApplication::setApplicationDisplayName(QStringLiteral("A* in Graph"));
}

// Runs before each test function and each data row, so no test sees nodes, pause or slider
// positions left by another.
void TWindowTest::init() {
    FWindow = std::make_unique<TMovePlate>();
    FFrames = 0;
    // Counts the idle calls that ran a frame.
    TApplicationEvents& events = *FWindow->ApplicationEvents1;
    // The old handler is captured as a copy because the new one takes its place: calling
    // events.OnIdle from inside would call itself without end. Done is passed through, so the
    // event loop behaves as without the counter.
    events.OnIdle = [this, idle = events.OnIdle](bool& Done) {
        idle(Done);
        if (!Done)
            ++FFrames;
    };
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void TWindowTest::cleanup() {
    FWindow.reset();
}

// Compares the window with the layout in tables: the controls, the labels, the sliders, the tab
// order and, at the end, the empty plate and the background colour. A change to the layout has to
// be made in these tables too.
void TWindowTest::layoutMatchesTheDesign() {
    TMovePlate& w = *FWindow;
    using enum TSlider;
    QCOMPARE(w.windowTitle(), QStringLiteral("A* in Graph"));
    QCOMPARE(w.size(), QSize(TMovePlate::ClientWidth, TMovePlate::ClientHeight));

    // Geometry is relative to Parent: a slider at 190, 34 in GB_Graph, which itself lies at 480,
    // 510, appears at 670, 544 in the window. Caption stays empty for controls that show no text.
    struct Place {
        const QWidget* Control;
        const QWidget* Parent;
        QRect Geometry;
        QString Caption;
    };
    const Place places[] = {
        {w.SliderBar(SB_MouseRad), &w, {682, 481, 97, 15}, {}},
        {w.Button_Delete, &w, {6, 552, 68, 28}, "Delete 10 Pts"},
        {w.Button2, &w, {502, 481, 67, 20}, "Attract/Repel"},
        {w.Button_Create, &w, {152, 479, 68, 20}, "Create Nodes"},
        {w.ButtonPause, &w, {6, 515, 68, 26}, "Pause"},
        {w.GroupBox1, &w, {6, 0, 779, 469}, ""},
        {w.ImagePaint, w.GroupBox1, {7, 11, 770, 451}, {}},
        {w.Edi_NrRed, &w, {226, 479, 24, 20}, "50"},
        {w.GB_Graph, &w, {480, 510, 299, 97}, "Einstellungen Graph:"},
        {w.SliderBar(SB_RepelDistRot), w.GB_Graph, {190, 34, 97, 15}, {}},
        {w.SliderBar(ScrollBar_DistRot), w.GB_Graph, {190, 16, 97, 15}, {}},
        {w.SliderBar(Sb_Mark), w.GB_Graph, {190, 58, 97, 15}, {}},
        {w.SliderBar(Sb_Decrease), w.GB_Graph, {190, 76, 97, 15}, {}},
        {w.GB_Bedien, &w, {84, 510, 309, 73}, "Bedienung:"},
    };
    for (const Place& p : places) {
        // QCOMPARE does not say which row of the table it was in, so the class and the position
        // name the control when the parent is wrong.
        const QString name = p.Control->metaObject()->className() + QStringLiteral(" at ") +
                             QString::number(p.Geometry.x()) + "," +
                             QString::number(p.Geometry.y());
        QVERIFY2(p.Control->parentWidget() == p.Parent, qPrintable(name));
        QCOMPARE(p.Control->geometry(), p.Geometry);
        // Stays empty for sliders and the picture. QString takes a null and an empty string as
        // equal, so {} and "" in the table mean the same.
        QString caption;
        if (auto* button = qobject_cast<const QPushButton*>(p.Control))
            caption = button->text();
        else if (auto* box = qobject_cast<const QGroupBox*>(p.Control))
            caption = box->title();
        else if (auto* edit = qobject_cast<const QLineEdit*>(p.Control))
            caption = edit->text();
        QCOMPARE(caption, p.Caption);
    }

    struct Label {
        const QLabel* Control;
        const QWidget* Parent;
        QPoint At;
        // Checked to within 6 pixels, and only for captions of more than three characters: a label
        // showing "0" is far narrower than the 24 pixels the layout keeps for it.
        int LayoutWidth;
        QString Caption;
        QColor Color;
    };
    const QColor white(Qt::white);
    // Read from the application's palette like the window's own colours, since it differs between
    // platforms and styles.
    const QColor window = QGuiApplication::palette().color(QPalette::Base);
    const Label labels[] = {
        {w.Lbl_Knoten, &w, {6, 480}, 106, "Anzahl Knotenpunkte:", white},
        {w.Lbl_AnzKn, &w, {116, 480}, 24, "0000", white},
        {w.SliderTitle(SB_MouseRad), &w, {578, 485}, 61, "MausRadius:", white},
        {w.SliderLabel(SB_MouseRad), &w, {652, 485}, 24, "0", white},
        {w.Lbl_Pfad, &w, {268, 485}, 86, "kein Pfad möglich!", QColor(Qt::red)},
        {w.SliderLabel(SB_RepelDistRot), w.GB_Graph, {152, 37}, 24, "20", white},
        {w.SliderTitle(SB_RepelDistRot), w.GB_Graph, {69, 38}, 73, "RepelDist. Rot:", white},
        {w.SliderLabel(ScrollBar_DistRot), w.GB_Graph, {152, 19}, 24, "90", white},
        {w.SliderTitle(ScrollBar_DistRot), w.GB_Graph, {56, 19}, 86, "Anlager Dist. Rot:", white},
        {w.SliderLabel(Sb_Mark), w.GB_Graph, {152, 61}, 24, "3", white},
        {w.SliderLabel(Sb_Decrease), w.GB_Graph, {152, 79}, 24, "1", white},
        {w.SliderTitle(Sb_Mark), w.GB_Graph, {6, 62}, 136, "Stärke der Weg-Markierung:", white},
        {w.SliderTitle(Sb_Decrease),
         w.GB_Graph,
         {15, 80},
         127,
         "Verfallsrate Markierungen:",
         white},
        {w.Lbl_Bedien02,
         w.GB_Bedien,
         {12, 36},
         256,
         "linke / rechte Maustaste : start- / zielNode bestimmen",
         window},
        {w.Lbl_Bedien03,
         w.GB_Bedien,
         {12, 48},
         216,
         "mittlere Maustaste : einzelnen Node erstellen",
         window},
        {w.Lbl_Bedien01,
         w.GB_Bedien,
         {12, 18},
         237,
         "zuerst mit 'Create Nodes' einen Graphen erstellen",
         window},
    };
    for (const Label& l : labels) {
        QCOMPARE(l.Control->text(), l.Caption);
        QVERIFY2(l.Control->parentWidget() == l.Parent, qPrintable(l.Caption));
        QCOMPARE(l.Control->pos(), l.At);
        QCOMPARE(l.Control->height(), 13);
        QCOMPARE(Describe(TextColor(l.Control)), Describe(l.Color));
        QCOMPARE(l.Control->font().pixelSize(), 11);
        // Labels size themselves to their text; the layout's width is for its own caption.
        if (l.Caption.size() > 3)
            QVERIFY2(qAbs(l.Control->width() - l.LayoutWidth) <= 6,
                     qPrintable(QStringLiteral("%1: width %2, layout %3")
                                    .arg(l.Caption)
                                    .arg(l.Control->width())
                                    .arg(l.LayoutWidth)));
    }
    QCOMPARE(w.font().pixelSize(), 10);
    QCOMPARE(w.Button_Create->font().pixelSize(), 10);
    // family() returns the name that was asked for, not the font found for it, so this also holds
    // on a machine without Tahoma.
    QCOMPARE(w.Lbl_Knoten->font().family(), QStringLiteral("Tahoma"));

    // LargeChange is the page step, by which Page Up and Page Down move the slider. The single
    // step is 1 for all of them.
    struct Slider {
        const QScrollBar* Bar;
        int Min, Max, Position, LargeChange;
    };
    const Slider sliders[] = {{w.SliderBar(SB_MouseRad), 0, 200, 0, 1},
                              {w.SliderBar(ScrollBar_DistRot), 5, 200, 90, 5},
                              {w.SliderBar(SB_RepelDistRot), 1, 50, 20, 1},
                              {w.SliderBar(Sb_Mark), 1, 10, 3, 1},
                              {w.SliderBar(Sb_Decrease), 1, 10, 1, 1}};
    for (const Slider& s : sliders) {
        QCOMPARE(s.Bar->orientation(), Qt::Horizontal);
        QCOMPARE(s.Bar->minimum(), s.Min);
        QCOMPARE(s.Bar->maximum(), s.Max);
        QCOMPARE(s.Bar->value(), s.Position);
        QCOMPARE(s.Bar->pageStep(), s.LargeChange);
        QCOMPARE(s.Bar->singleStep(), 1);
    }

    // Not the order on the screen: the attach slider lies above the repel slider in the group but
    // comes after it here.
    const std::vector<const QWidget*> tabOrder = {w.SliderBar(SB_MouseRad),
                                                  w.Button_Delete,
                                                  w.Button2,
                                                  w.Button_Create,
                                                  w.ButtonPause,
                                                  w.Edi_NrRed,
                                                  w.SliderBar(SB_RepelDistRot),
                                                  w.SliderBar(ScrollBar_DistRot),
                                                  w.SliderBar(Sb_Mark),
                                                  w.SliderBar(Sb_Decrease)};
    std::vector<const QWidget*> chain;
    const QWidget* next = w.SliderBar(SB_MouseRad);
    // The focus chain is a ring through all the widgets of the window, also those that never take
    // the focus, so only those reached by Tab are collected. The test stands at the end of the
    // loop because the walk starts at the widget it stops at.
    do {
        if (next->focusPolicy() & Qt::TabFocus)
            chain.push_back(next);
        next = next->nextInFocusChain();
    } while (next != w.SliderBar(SB_MouseRad));
    QVERIFY(chain == tabOrder);

    QCOMPARE(Shown().FNodes.Count(), 0);
    const QColor shadow = QGuiApplication::palette().color(QPalette::Shadow);
    // This point lies in the left margin below "Delete 10 Pts", which ends at 580, so it shows the
    // window's own background.
    QCOMPARE(Describe(WindowPixel({2, 605})), Describe(shadow));
}

void TWindowTest::labelsStayInTheirPlaces() {
    // No label reaches into a control beside it, also with the widest node count.
    OpenWidestNodeCount(FWindow->Driver());
    MoveOverPlate({0, 0}); // any handler shows the plate's captions
    QCOMPARE(FWindow->Lbl_AnzKn->text(), QStringLiteral("20000"));
    // A label's box is its text's: the layout stacks labels whose boxes share a row below it.
    const auto box = [](const QWidget* widget) {
        // Anything but a label is taken with its real geometry.
        if (qobject_cast<const QLabel*>(widget) == nullptr)
            return widget->geometry();
        return QRect(widget->pos(), QSize(widget->width(), widget->fontMetrics().height()));
    };
    // Only children of the same parent are compared, because only their positions count from the
    // same corner.
    for (const QLabel* label : FWindow->findChildren<QLabel*>()) {
        for (const QObject* object : label->parentWidget()->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(object);
            // Children that are no widgets have no place on the screen, and widgets that are
            // windows of their own don't lie beside the label.
            if (sibling == nullptr || sibling == label || sibling->isWindow())
                continue;
            QVERIFY2(!box(label).intersects(box(sibling)),
                     qPrintable(label->text() + " overlaps " + sibling->metaObject()->className() +
                                " at " + QString::number(sibling->x())));
        }
    }
}

// Checks the picture pixel by pixel against the node positions in the plate, so both have to come
// from the same moment.
void TWindowTest::createNodesDrawsThePlate() {
    // Paused before the nodes are made, so that no frame moves them between reading the plate and
    // taking the picture.
    QTest::mouseClick(FWindow->ButtonPause, Qt::LeftButton);
    QTest::mouseClick(FWindow->Button_Create, Qt::LeftButton);
    const TPlate& plate = Shown();
    QCOMPARE(plate.FNodes.Count(), 50);
    QCOMPARE(FWindow->Lbl_AnzKn->text(), QStringLiteral("50"));

    const QImage shown = FWindow->ImagePaint->grab().toImage();
    QCOMPARE(shown.size(), QSize(770, 451));
    const QColor white(Qt::white), black(Qt::black), green(0, 128, 0);
    for (QPoint corner : {QPoint(0, 0), QPoint(769, 0), QPoint(0, 450), QPoint(769, 450)})
        QCOMPARE(Describe(shown.pixelColor(corner)), Describe(white));
    // A node clear of all others: black fill inside a green outline.
    int checked = 0;
    for (std::int32_t i = 0; i < plate.FNodes.Count(); ++i) {
        const TAgent& node = plate.FNodes[i];
        // Takes only nodes whose surroundings lie wholly in the picture of 770 by 451, so the
        // pixels read beside them are the plate's and not the border's.
        bool alone = node.FX > 8 && node.FX < 760 && node.FY > 8 && node.FY < 442;
        // Stops at the first neighbour within 12 pixels. The node itself is skipped through j ==
        // i, as its distance of 0 would rule out every node.
        for (std::int32_t j = 0; j < plate.FNodes.Count() && alone; ++j)
            alone = j == i || node.DistanceTo(plate.FNodes[j].FX, plate.FNodes[j].FY) > 12;
        if (!alone)
            continue;
        QCOMPARE(Describe(shown.pixelColor(node.FX, node.FY)), Describe(black));
        QCOMPARE(Describe(shown.pixelColor(node.FX - 3, node.FY)), Describe(green));
        QCOMPARE(Describe(shown.pixelColor(node.FX + 6, node.FY)), Describe(black));
        ++checked;
    }
    // The places are random. If all nodes were crowded, the loop would have compared nothing and
    // the test would pass without having looked.
    QVERIFY2(checked > 0, "no node clear of the others to look at");
}

// The message repeats the text exactly as entered: with "12 " the space shows before the closing
// quote, and an empty count leaves two quotes side by side.
void TWindowTest::badCountShowsTheErrorDialog_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "abc"
                             << "'abc' ist kein gültiger Integerwert.";
    QTest::newRow("empty") << ""
                           << "'' ist kein gültiger Integerwert.";
    QTest::newRow("trailing space") << "12 "
                                    << "'12 ' ist kein gültiger Integerwert.";
}

// The click in CreateNodes does not return while the dialog is open, so the dialog is examined and
// closed from a timer that runs in its event loop. The values are only noted there and compared
// afterwards.
void TWindowTest::badCountShowsTheErrorDialog() {
    QFETCH(QString, count);
    QFETCH(QString, message);
    // Creating nodes draws random numbers. An unchanged seed shows that the count was refused
    // before any were drawn.
    const std::uint32_t seed = Shown().Rng.RandSeed;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Stays -1 if no dialog was found, so the comparison with 0 below fails instead of passing by
    // chance.
    int framesWhileOpen = -1;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        // The simulation is running, yet no frame runs while the dialog is open.
        const int before = FFrames;
        // Keeps the event loop running for 100 ms, so that idle frames would have had the chance
        // to run.
        QTest::qWait(100);
        framesWhileOpen = FFrames - before;
        // Ends the dialog's event loop, and with it the click in CreateNodes.
        box->button(QMessageBox::Ok)->click();
    });
    CreateNodes(count);
    QCOMPARE(text, message);
    QCOMPARE(title, QStringLiteral("A* in Graph"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(framesWhileOpen, 0);
    QCOMPARE(Shown().FNodes.Count(), 0);
    QCOMPARE(Shown().Rng.RandSeed, seed);
    QCOMPARE(FWindow->Lbl_AnzKn->text(), QStringLiteral("0000"));
    // Afterwards the loop goes on and frames run again.
    const int after = FFrames;
    // Waits for one more frame than at the close of the dialog, however slow the machine is.
    QTRY_VERIFY_WITH_TIMEOUT(FFrames > after, Patience);
}

// The colour goes with the presses of the button and not with the pause itself: they give red,
// black, red, black in turn, while the mouse move ends the pause and leaves the colour. So red
// appears once with Paused 1 and twice with 0.
void TWindowTest::pauseColoursTheWindow() {
    struct Step {
        const char* Action;
        std::uint8_t Paused;
        QColor Color;
    };
    const QColor red(Qt::red), black(Qt::black);
    const Step steps[] = {{"pause", 1, red},
                          {"move", 0, red},
                          {"pause", 1, black},
                          {"pause", 0, red},
                          {"pause", 1, black}};
    for (const Step& step : steps) {
        if (qstrcmp(step.Action, "pause") == 0)
            QTest::mouseClick(FWindow->ButtonPause, Qt::LeftButton);
        else
            MoveOverPlate({50, 60});
        QCOMPARE(Shown().Paused, step.Paused);
        // The window, and through them the group boxes, show the colour.
        QCOMPARE(Describe(WindowPixel({2, 605})), Describe(step.Color));
        // Lies inside GB_Bedien, which covers 84 to 393 across and 510 to 583 down, below its last
        // line of text, so it shows the background of the group box.
        QCOMPARE(Describe(WindowPixel({384, 575})), Describe(step.Color));
    }
}

void TWindowTest::attractRepelFlipsOnAnyButtonRelease_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// Two clicks must bring the sign from 1 to -1 and back, while the caption stays. The click goes
// through the window, so Qt itself delivers it to the button under the point.
void TWindowTest::attractRepelFlipsOnAnyButtonRelease() {
    QFETCH(Qt::MouseButton, button);
    const QPoint over = InWindow(FWindow->Button2, {30, 10});
    QTest::mouseClick(Window(), button, {}, over);
    QCOMPARE(Shown().Mouse.FieldSign, -1);
    QTest::mouseClick(Window(), button, {}, over);
    QCOMPARE(Shown().Mouse.FieldSign, 1);
    QCOMPARE(FWindow->Button2->text(), QStringLiteral("Attract/Repel"));
}

// Shows that the flip hangs on the mouse button's release and not on the clicked signal, which the
// space bar raises too.
void TWindowTest::attractRepelIgnoresTheKeyboard() {
    FWindow->Button2->setFocus();
    QSignalSpy clicks(FWindow->Button2, &QPushButton::clicked);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(FWindow->Button2, key);
    QCOMPARE(clicks.count(), 1); // the space bar clicks the button, and nothing follows
    QCOMPARE(Shown().Mouse.FieldSign, 1);
}

// The keys start from the positions of a new window. Page Down takes the attach distance from 90
// to 95 by its large change of 5, the arrow keys move by 1, and the decay, already at its minimum
// of 1, stays there.
void TWindowTest::slidersUpdateLabelsAndPlate_data() {
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::newRow("mouse radius") << int(TSlider::SB_MouseRad) << int(Qt::Key_Right) << 1 << "1";
    QTest::newRow("attach distance, large change")
        << int(TSlider::ScrollBar_DistRot) << int(Qt::Key_PageDown) << 95 << "95";
    QTest::newRow("repel distance")
        << int(TSlider::SB_RepelDistRot) << int(Qt::Key_Left) << 19 << "19";
    QTest::newRow("marking") << int(TSlider::Sb_Mark) << int(Qt::Key_Right) << 4 << "4";
    QTest::newRow("decay at its minimum")
        << int(TSlider::Sb_Decrease) << int(Qt::Key_Left) << 1 << "1";
}

void TWindowTest::slidersUpdateLabelsAndPlate() {
    QFETCH(int, slider);
    QFETCH(int, key);
    QFETCH(int, position);
    QFETCH(QString, caption);
    TMovePlate& w = *FWindow;
    QScrollBar* bar = w.SliderBar(TSlider(slider));
    // The nodes are there before the slider moves, so the loop at the end shows that a new
    // distance also reaches nodes that already exist.
    CreateNodes("3");
    QTest::keyClick(bar, Qt::Key(key));
    QCOMPARE(bar->value(), position);
    QCOMPARE(Shown().Slider(TSlider(slider)).Position, position);
    QCOMPARE(w.SliderLabel(TSlider(slider))->text(), caption);
    // Holds for every row, also those that move another slider: each node carries the distances
    // the two sliders show.
    for (std::int32_t i = 0; i < Shown().FNodes.Count(); ++i) {
        QCOMPARE(Shown().FNodes[i].FAttachDist, Shown().ScrollBar_DistRot().Position);
        QCOMPARE(Shown().FNodes[i].FRepelDist, Shown().SB_RepelDistRot().Position);
    }
}

void TWindowTest::pausedRunsNoFrameUntilTheMouseMoves() {
    CreateNodes("50");
    // Waits until the simulation is clearly running, so that the standstill after the pause means
    // something.
    QTRY_VERIFY_WITH_TIMEOUT(FFrames > 5, Patience);
    QTest::mouseClick(FWindow->ButtonPause, Qt::LeftButton);
    const TPlate& plate = Shown();
    const int frames = FFrames;
    // Frames draw random numbers, so the seed shows a hidden frame even if the node watched here
    // happens not to move.
    const std::uint32_t seed = plate.Rng.RandSeed;
    // Node 7 stands for all the 50 that were just created.
    const std::int32_t x = plate.FNodes[7].FX, y = plate.FNodes[7].FY;
    QTest::qWait(200);
    QCOMPARE(FFrames, frames);
    QCOMPARE(plate.Rng.RandSeed, seed);
    QCOMPARE(plate.FNodes[7].FX, x);
    QCOMPARE(plate.FNodes[7].FY, y);

    MoveOverPlate({300, 200});
    QCOMPARE(Shown().Mouse.MouseX, 300);
    QCOMPARE(Shown().Mouse.MouseY, 200);
    QTRY_VERIFY_WITH_TIMEOUT(FFrames > frames, Patience);
    // The seed has moved on, so the frames counted since the mouse move did work on the plate.
    QVERIFY(Shown().Rng.RandSeed != seed);
}

// Runs the simulation until it has a route and then compares the label and the picture with it.
// The nodes move at random, so the time this takes varies and the limit is longer than Patience.
void TWindowTest::framesDrawEdgesRouteAndStatus() {
    CreateNodes("50");
    const TFrameDriver& driver = FWindow->Driver();
    // The check runs between frames, so the last frame found the route that is shown.
    QTRY_VERIFY_WITH_TIMEOUT(
        FFrames >= 300 && driver.Peek() != nullptr && driver.Peek()->Search.PathFound == 1, 60000);
    QCOMPARE(FWindow->Lbl_Pfad->text(), QStringLiteral("Pfad erstellt"));
    QCOMPARE(Describe(TextColor(FWindow->Lbl_Pfad)), Describe(QColor(0, 128, 0)));
    const QImage shown = FWindow->ImagePaint->grab().toImage();
    // The colours are looked for anywhere in the picture, because the place of edges and route
    // differs from run to run.
    QVERIFY2(Contains(shown, QColor(128, 0, 0)), "no maroon edge on the plate");
    QVERIFY2(Contains(shown, QColor(255, 255, 0)), "no yellow route on the plate");
}

// Holds a frame back by hand to see what the window does meanwhile: the click on "Pause" is kept
// and announced, the picture still repaints, and the plate only changes after the frame is back.
// Nothing before count_down() may call Shown(), which would wait for the held frame.
void TWindowTest::inputDuringAFrameWaitsWhileTheWindowRepaints() {
    // A frame held until released, started the way every frame starts.
    std::latch release(1);
    // The held frame touches no part of the plate; it notes the pause as it is at its end.
    int pausedAtFrameEnd = -1;
    // The work blocks in wait() while the test goes on, so it can't run on the window's thread. It
    // is handed references to locals of this function, so the function has to see the frame back
    // before it ends.
    FWindow->Driver().StartFrame([&](const TSession& session) {
        release.wait();
        pausedAtFrameEnd = session.Paused() ? 1 : 0;
        return false;
    });
    QVERIFY(FWindow->FrameOut());
    // The plate can't be looked at while a frame is out.
    QCOMPARE(FWindow->Driver().Peek(), nullptr);
    const int frames = FFrames;
    QTest::mouseClick(FWindow->ButtonPause, Qt::LeftButton);
    QCOMPARE(FWindow->Driver().BusyStatus(), QStringLiteral("Pause nach diesem Bild"));
    FWindow->ImagePaint->installEventFilter(this);
    // Set back after the filter is installed, so that only paints from here on count.
    FPaints = 0;
    // update() only asks for a paint. The event comes when the next line runs the event loop.
    FWindow->ImagePaint->update();
    QTRY_VERIFY_WITH_TIMEOUT(FPaints > 0, Patience);
    QCOMPARE(FFrames, frames);
    release.count_down();
    // Runs the event loop, in which the frame comes back and the kept click is carried out.
    QTRY_VERIFY_WITH_TIMEOUT(!FWindow->FrameOut(), Patience);
    // Read only now that the frame is back, since the frame's work writes it. The 0 shows that the
    // click did not reach the session while the frame was using it.
    QCOMPARE(pausedAtFrameEnd, 0);
    QCOMPARE(Shown().Paused, 1);
    QCOMPARE(FWindow->Driver().BusyStatus(), QString());
}

// As the class is defined in this .cpp file, the moc output has to be included after it.
QTEST_MAIN(TWindowTest)
#include "WindowTest.moc"
