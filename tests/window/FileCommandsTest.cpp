// The window's file commands on the offscreen platform, called with their paths (the dialogs
// only ask for them).
#include "qt/FileCommands.h"
#include "ShownPlate.h"
#include "base/BandedPixelBitmap.h"
#include "base/PngFile.h"
#include "plate/PlateDump.h"
#include "qt/MainWindow.h"
#include "qt/MovePlate.h"
#include "qt/RasterBitmap.h"
#include "runner/Commands.h"
#include "runner/ScriptPlayer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sstream>

// Calls the window's file commands with paths in a temporary folder and checks what each leaves
// behind: the returned message, the files, the actions' state and the dump of the plate. A command
// answers an empty string on success and a text for the user otherwise, which is why successes are
// compared with QString(). Qt Test runs init and cleanup around each test, so no test sees
// another's window or files. Input goes in through the session or the widgets, RunFrames moves the
// plate on, and two plates count as the same when their dumps are equal.
class TFileCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void menuHoldsTheCommandsBeforeBeenden();
    void savedPlateOpensAsItWasAndShowsItsSliders();
    void damagedOrMissingFileKeepsThePlate();
    void newPlateStartsAfreshWithTheSeed();
    void recordingShowsItsMarkAndRecordsEveryFrame();
    void unwritableFilesAreReportedAndNothingStarts();
    void figuresGetARowPerFrame();
    void comparisonGetsARowPerSearchPerFrame();
    void pictureIsExportedScaled();
    void sessionScriptPlaysToTheSamePlate();

  private:
    // Builds the path and creates nothing, so it also serves for files that must not exist.
    QString Path(const QString& name) const { return FDir->filePath(name); }
    // Frames as the idle handler runs them.
    void RunFrames(int count);
    const TPlate& Shown() const { return ShownPlate(FWindow->MovePlate->Driver()); }
    // The session's input, not the window's handler.
    void CreateNodes(const char* count) {
        // The lambda keeps the pointer, not the text. The callers pass string literals, which stay
        // valid whenever the driver runs the posted function.
        FWindow->MovePlate->Driver().Post(
            [count](TSession& session) { session.Input(CreateInput(count)); });
    }

    // Declared before the window, so even without cleanup the members' reverse destruction order
    // takes the window down while its folder still exists.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TMainWindow> FWindow;
    // Owned by the window: it dangles after cleanup until the next init sets it again.
    TFileCommands* FCommands = nullptr;
};

void TFileCommandsTest::init() {
    FDir = std::make_unique<QTemporaryDir>();
    FWindow = std::make_unique<TMainWindow>();
    FCommands = FWindow->FileCommands;
}

void TFileCommandsTest::cleanup() {
    // The window goes first, so that anything it still does with its files happens before
    // QTemporaryDir deletes the folder.
    FWindow.reset();
    FDir.reset();
}

void TFileCommandsTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // What the handler makes of this flag is ignored: a count of 4 gives four calls, however
        // idle the window claims to be.
        bool done = false;
        FWindow->MovePlate->ApplicationEvents1Idle(done);
    }
}

void TFileCommandsTest::menuHoldsTheCommandsBeforeBeenden() {
    QStringList texts;
    // The mnemonic marks are taken out, so the test fixes the wording and order of the commands
    // but not their shortcut letters.
    for (const QAction* action : FWindow->FileMenu->actions())
        if (!action->isSeparator())
            texts << action->text().remove(u'&');
    QCOMPARE(texts,
             QStringList({"Neu", "Öffnen…", "Speichern unter…", "Video aufnehmen…",
                          "Aufnahme beenden", "Bild exportieren…", "Kennzahlen aufzeichnen (CSV)…",
                          "Vergleich aufzeichnen (CSV)…", "Sitzung als Skript…", "Beenden"}));
    QVERIFY(!FCommands->StopRecordAction->isEnabled());
}

void TFileCommandsTest::savedPlateOpensAsItWasAndShowsItsSliders() {
    CreateNodes("40");
    FWindow->MovePlate->SliderBar(TSlider::Sb_Mark)->setValue(8);
    RunFrames(10);
    const std::string saved = DumpPlate(Shown());
    // Taken at the same moment as the dump. The grab includes the child widgets, so the comparison
    // at the end covers more than the plate's data.
    const QImage picture = FWindow->MovePlate->grab().toImage();
    QCOMPARE(FCommands->SavePlate(Path("a.agplate")), QString());

    // Moves both the slider and the plate away from what was saved. Without this an OpenPlate that
    // did nothing would pass.
    FWindow->MovePlate->SliderBar(TSlider::Sb_Mark)->setValue(2);
    RunFrames(5);
    QCOMPARE(FCommands->OpenPlate(Path("a.agplate")), QString());
    QCOMPARE(DumpPlate(Shown()), saved);
    QCOMPARE(FWindow->MovePlate->SliderBar(TSlider::Sb_Mark)->value(), 8);
    QCOMPARE(FWindow->MovePlate->grab().toImage(), picture);
}

void TFileCommandsTest::damagedOrMissingFileKeepsThePlate() {
    CreateNodes("10");
    RunFrames(3);
    const std::string before = DumpPlate(Shown());
    QFile text(Path("text.agplate"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // The first file exists with useless content, the second is not created at all. Both must give
    // the same opening words, name the path and leave the dump unchanged.
    text.write("AGPLATE but not a plate");
    text.close();
    for (const QString& name : {QStringLiteral("text.agplate"), QStringLiteral("none.agplate")}) {
        const QString message = FCommands->OpenPlate(Path(name));
        QVERIFY2(message.startsWith("Die Fläche konnte nicht geöffnet werden"),
                 qPrintable(message));
        QVERIFY2(message.contains(Path(name)), qPrintable(message));
        QCOMPARE(DumpPlate(Shown()), before);
    }
}

void TFileCommandsTest::newPlateStartsAfreshWithTheSeed() {
    FCommands->StartWithSeed(77);
    TPlate expected;
    // The expected plate is built without a window: seed 77, then five nodes. The window first
    // uses up random numbers on 30 nodes and four frames, so the dumps agree only if NewPlate goes
    // back to the seed as well as clearing the plate.
    expected.Rng.RandSeed = 77;
    expected.Button_CreateClick("5");
    CreateNodes("30");
    FWindow->MovePlate->SliderBar(TSlider::ScrollBar_DistRot)->setValue(50);
    RunFrames(4);
    QCOMPARE(FCommands->NewPlate(), QString());
    CreateNodes("5");
    QCOMPARE(DumpPlate(Shown()), DumpPlate(expected));
    // The slider was moved to 50 above and has to follow the new plate back to its starting value.
    QCOMPARE(FWindow->MovePlate->SliderBar(TSlider::ScrollBar_DistRot)->value(), 90);
}

void TFileCommandsTest::recordingShowsItsMarkAndRecordsEveryFrame() {
    // isVisible() is false for a child of a hidden window, so the mark could not be checked
    // without showing the window.
    FWindow->show();
    CreateNodes("20");
    QVERIFY(!FCommands->RecordingMark->isVisible());
    QCOMPARE(FCommands->StartRecording(Path("v.mkv"), 2), QString());
    QVERIFY(FCommands->Recording());
    QVERIFY(FCommands->RecordingMark->isVisible());
    QVERIFY(FWindow->windowTitle().contains("Aufnahme"));
    QVERIFY(FCommands->StopRecordAction->isEnabled());
    RunFrames(4);
    QCOMPARE(FCommands->StopRecording(), QString());
    QVERIFY(!FCommands->RecordingMark->isVisible());
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("A* in Graph"));
    // Looked at after StopRecording has reported success. QFileInfo gives 0 for a missing file, so
    // this also proves that the file exists.
    QVERIFY(QFileInfo(Path("v.mkv")).size() > 0);
}

void TFileCommandsTest::unwritableFilesAreReportedAndNothingStarts() {
    // The folders in between are not created, so no file can be opened for writing there.
    const QString missing = Path("no/such/x");
    QVERIFY(!FCommands->SavePlate(missing + ".agplate").isEmpty());
    QVERIFY(FCommands->StartRecording(missing + ".gif", 1).contains(missing));
    QVERIFY(!FCommands->Recording());
    // Here the folder does exist, so the refusal has another cause than for the paths around it,
    // and the message must still name the file.
    QVERIFY(FCommands->StartRecording(Path("x.avi"), 1).contains("x.avi"));
    QVERIFY(FCommands->StartFigures(missing + ".csv").contains(missing));
    QVERIFY(!FCommands->RecordingFigures());
    const QString comparison = FCommands->StartComparison(missing + ".csv");
    QVERIFY(comparison.contains(missing));
    // Tells the comparison's message from the one for the figures, which would name the same path.
    QVERIFY(comparison.contains(QStringLiteral("Vergleich")));
    QVERIFY(!FCommands->RecordingComparison());
    QVERIFY(FCommands->ExportPicture(missing + ".png", 1).contains(missing));
}

void TFileCommandsTest::figuresGetARowPerFrame() {
    CreateNodes("20");
    QCOMPARE(FCommands->StartFigures(Path("f.csv")), QString());
    QVERIFY(FCommands->FiguresAction->isChecked());
    RunFrames(3);
    QCOMPARE(FCommands->StopFigures(), QString());
    QFile file(Path("f.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // trimmed() drops the final line break, which would otherwise add an empty entry. One header
    // and three frames make 4 lines.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith("frame,nodes,links"));
    // Frames are numbered from 1, so the line at index 3 is frame 3, with the 20 nodes created
    // above.
    QVERIFY(lines[3].startsWith("3,20,"));
}

void TFileCommandsTest::comparisonGetsARowPerSearchPerFrame() {
    CreateNodes("20");
    QCOMPARE(FCommands->StartComparison(Path("c.csv")), QString());
    QVERIFY(FCommands->ComparisonAction->isChecked());
    RunFrames(3);
    QCOMPARE(FCommands->StopComparison(), QString());
    QVERIFY(!FCommands->ComparisonAction->isChecked());
    QFile file(Path("c.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    // One header, then four searches for each of three frames: 13 lines.
    QCOMPARE(lines.size(), 1 + 3 * 4);
    QCOMPARE(lines[0], QByteArray("frame,search,start,goal,found,hops,length,expanded,open_peak"));
    const char* const searches[] = {"specified", "dijkstra", "astar", "greedy"};
    for (int row = 0; row < 4; ++row)
        QVERIFY(lines[9 + row].startsWith(QByteArray("3,") + searches[row] + ','));
}

void TFileCommandsTest::pictureIsExportedScaled() {
    CreateNodes("20");
    RunFrames(2);
    QCOMPARE(FCommands->ExportPicture(Path("p.png"), 2), QString());
    QImage image;
    QVERIFY(image.load(Path("p.png")));
    QCOMPARE(image.size(), QSize(2 * TPlate::ImageWidth, 2 * TPlate::ImageHeight));
    // Qt's decoder reads back the plate's own pixels from the file libspng wrote.
    const QImage picture = ImageOf(*Shown().Pictures.ImagePicture);
    // QImage treats pictures of different formats as unequal, hence the conversion. The fast
    // transformation repeats pixels without blending, so at scale 2 each one becomes a block of 2
    // by 2, and the comparison can be exact.
    QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
             picture.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// Inputs, frames, single steps and an opened plate, written as a script that the runner plays to
// the same plate; an unwritable file is reported.
void TFileCommandsTest::sessionScriptPlaysToTheSamePlate() {
    TMovePlate& w = *FWindow->MovePlate;
    w.Edi_NrRed->setText(QStringLiteral("30"));
    w.Button_CreateClick();
    w.SliderBar(TSlider::ScrollBar_DistRot)->setValue(120);
    RunFrames(4);
    QCOMPARE(FCommands->SavePlate(Path("a.agplate")), QString());
    // Everything from here to OpenPlate changes the plate after it was saved. Opening replaces
    // that state, so the script has to reproduce the opening as well as the inputs.
    w.ImagePaintMouseUp(TMouseButton::mbRight, 300, 200);
    w.Edi_NrRed->setText(QStringLiteral("5"));
    w.Button_CreateClick();
    RunFrames(3);
    w.SingleStep();
    (void)Shown();
    w.SingleStep();
    QCOMPARE(FCommands->OpenPlate(Path("a.agplate")), QString());
    w.ButtonPauseClick();
    RunFrames(2);
    const std::string dump = DumpPlate(Shown());

    QCOMPARE(FCommands->SaveSessionScript(Path("s.txt")), QString());
    QFile file(Path("s.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The added command makes the runner write its final plate to out, where it can be compared
    // with the window's dump. The saved plate file is still in the folder while the script plays.
    std::istringstream in(file.readAll().toStdString() + "dump\n");
    std::ostringstream out, err;
    QCOMPARE(RunScript(ParseScript(in), "s.txt", out, err, {PixelBitmaps(nullptr), WritePng}), 0);
    QCOMPARE(out.str(), dump);

    const QString text = FCommands->SaveSessionScript(Path("missing/s.txt"));
    QVERIFY2(text.contains(Path("missing/s.txt")), qPrintable(text));
}

QTEST_MAIN(TFileCommandsTest)
#include "FileCommandsTest.moc"
