#include "qt/FileCommands.h"

#include "base/BandedPixelBitmap.h"
#include "plate/PlateFile.h"
#include "qt/MovePlate.h"
#include "qt/RasterBitmap.h"
#include "video/VideoWriter.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

namespace {

const QString PlateFilter = QStringLiteral("A*-in-Graph-Fläche (*.agplate)");

std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// What a path form says when called while a frame is out (the menu never does: it posts them).
const QString FrameOutText =
    QStringLiteral("Ein Bild läuft noch; der Befehl wurde nicht ausgeführt.");

QString Because(const QString& lead, const char* reason) {
    return lead + QStringLiteral("\n\n") + QString::fromLocal8Bit(reason);
}

// What the dialog leads with for a recorded file that failed, by file and when.
QString Lead(const TRecordFault& fault) {
    // By stage (start, frame, stop), one row per recorded file.
    static const QString leads[][3] = {
        {QStringLiteral("Die Aufnahme konnte nicht beginnen."),
         QStringLiteral("Die Aufnahme wurde beendet; was aufgenommen ist, bleibt abspielbar."),
         QStringLiteral("Die Aufnahme konnte nicht sauber beendet werden.")},
        {QStringLiteral("Die Kennzahlen können nicht aufgezeichnet werden."),
         QStringLiteral("Die Kennzahlen werden nicht mehr aufgezeichnet; die Zeilen bis hierher "
                        "bleiben."),
         QStringLiteral("Die Kennzahlen konnten nicht ganz geschrieben werden.")},
        {QStringLiteral("Der Vergleich kann nicht aufgezeichnet werden."),
         QStringLiteral("Der Vergleich wird nicht mehr aufgezeichnet; die Zeilen bis hierher "
                        "bleiben."),
         QStringLiteral("Der Vergleich konnte nicht ganz geschrieben werden.")},
    };
    return leads[static_cast<int>(fault.File)][static_cast<int>(fault.Stage)];
}

QString Wording(const TRecordFault& fault) {
    return Because(Lead(fault), fault.Reason.c_str());
}

// The faults one after the other, as one text.
QString Wording(const TRecordFaults& faults) {
    QString text;
    for (const TRecordFault& fault : faults)
        text += Wording(fault);
    return text;
}

} // namespace

TFileCommands::TFileCommands(QMainWindow& window, TMovePlate& plate, QMenu& menu)
    : QObject(&window), FWindow(window), FPlate(plate), FTitle(window.windowTitle()) {
    AddActions(menu);
    RecordingMark = new QLabel(QStringLiteral("● Aufnahme"), &window);
    RecordingMark->setObjectName(QStringLiteral("RecordingMark"));
    RecordingMark->setStyleSheet(QStringLiteral("QLabel { color: #d00000; font-weight: bold; "
                                                "padding: 0 8px; }"));
    window.menuBar()->setCornerWidget(RecordingMark, Qt::TopRightCorner);
    ShowRecording();
    connect(&plate.Driver(), &TFrameDriver::FrameShown, this, &TFileCommands::AfterFrame);
}

TFileCommands::~TFileCommands() = default;

void TFileCommands::StartWithSeed(std::uint32_t seed) {
    FSeed = seed;
    FPlate.Driver().Post([seed](TPlate& plate) { plate.Rng.RandSeed = seed; });
}

void TFileCommands::AddActions(QMenu& menu) {
    QAction* before = menu.actions().isEmpty() ? nullptr : menu.actions().back();
    const auto add = [&](const QString& text, const QKeySequence& keys, auto slot) {
        auto* action = new QAction(text, &menu);
        action->setShortcut(keys);
        QString name = text;
        action->setObjectName(name.remove(u'&').remove(QStringLiteral("…")));
        connect(action, &QAction::triggered, this, slot);
        menu.insertAction(before, action);
        return action;
    };
    NewAction = add(QStringLiteral("&Neu"), QKeySequence::New,
                    [this] { Later([this] { return NewPlate(); }); });
    OpenAction = add(QStringLiteral("Ö&ffnen…"), QKeySequence::Open, &TFileCommands::OpenDialog);
    SaveAction = add(QStringLiteral("&Speichern unter…"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TFileCommands::SaveDialog);
    menu.insertSeparator(before);
    RecordAction = add(QStringLiteral("&Video aufnehmen…"), QKeySequence(Qt::CTRL | Qt::Key_R),
                       &TFileCommands::RecordDialog);
    StopRecordAction =
        add(QStringLiteral("&Aufnahme beenden"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
            [this] { Later([this] { return StopRecording(); }); });
    ExportAction = add(QStringLiteral("&Bild exportieren…"), QKeySequence(Qt::CTRL | Qt::Key_E),
                       &TFileCommands::ExportDialog);
    FiguresAction = add(QStringLiteral("&Kennzahlen aufzeichnen (CSV)…"), QKeySequence(),
                        &TFileCommands::FiguresDialog);
    FiguresAction->setCheckable(true);
    ComparisonAction = add(QStringLiteral("&Vergleich aufzeichnen (CSV)…"), QKeySequence(),
                           &TFileCommands::ComparisonDialog);
    ComparisonAction->setCheckable(true);
    menu.insertSeparator(before);
}

QString TFileCommands::WithPlate(const std::function<QString(TPlate&)>& command) {
    // Posted now it runs at once; after a frame it would outlive this call.
    if (FPlate.FrameOut())
        return FrameOutText;
    QString text;
    FPlate.Driver().Post([&](TPlate& plate) { text = command(plate); });
    return text;
}

QString TFileCommands::NewPlate() {
    return ReplacePlate([this](TPlate& plate) {
        TPlate fresh(PixelBitmaps(plate.Pool()), plate.Pool());
        fresh.Rng.RandSeed = FSeed;
        plate.ReplaceState(std::move(fresh));
        return QString();
    });
}

QString TFileCommands::OpenPlate(const QString& path) {
    return ReplacePlate([&path](TPlate& plate) {
        try {
            LoadPlateFile(plate, Local(path));
        } catch (const EPlateFileError& e) {
            return Because(QStringLiteral("Die Fläche konnte nicht geöffnet werden; die laufende "
                                          "bleibt, wie sie war."),
                           e.what());
        }
        return QString();
    });
}

QString TFileCommands::ReplacePlate(const std::function<QString(TPlate&)>& replace) {
    const QString text = WithPlate(replace);
    if (text.isEmpty())
        FPlate.ShowReplacedPlate();
    return text;
}

const TPlate& TFileCommands::Shown() const {
    return *FPlate.Driver().Peek();
}

QString TFileCommands::SavePlate(const QString& path) {
    return WithPlate([&path](TPlate& plate) {
        try {
            SavePlateFile(plate, Local(path));
        } catch (const EPlateFileError& e) {
            return Because(QStringLiteral("Die Fläche konnte nicht gespeichert werden."), e.what());
        }
        return QString();
    });
}

QString TFileCommands::StartRecording(const QString& path, std::int32_t scale) {
    if (FPlate.FrameOut())
        return FrameOutText;
    QString text = StopRecording();
    text += Wording(FRecorder.StartVideo(Shown(), Local(path), scale));
    ShowRecording();
    return text;
}

QString TFileCommands::StopRecording() {
    if (!Recording())
        return {};
    const QString text = Wording(FRecorder.StopVideo());
    ShowRecording();
    return text;
}

QString TFileCommands::ExportPicture(const QString& path, std::int32_t scale) {
    if (FPlate.FrameOut())
        return FrameOutText;
    if (!WritePng(*Shown().ImagePicture, Local(path), scale))
        return QStringLiteral("Das Bild konnte nicht geschrieben werden:\n\n") + path;
    return {};
}

QString TFileCommands::StartFigures(const QString& path) {
    const QString text = Wording(FRecorder.StartFigures(Local(path)));
    FiguresAction->setChecked(RecordingFigures());
    return text;
}

QString TFileCommands::StopFigures() {
    const QString text = Wording(FRecorder.StopFigures());
    FiguresAction->setChecked(false);
    return text;
}

QString TFileCommands::StartComparison(const QString& path) {
    const QString text = Wording(FRecorder.StartComparison(Local(path)));
    ComparisonAction->setChecked(RecordingComparison());
    return text;
}

QString TFileCommands::StopComparison() {
    const QString text = Wording(FRecorder.StopComparison());
    ComparisonAction->setChecked(false);
    return text;
}

// After every frame: a failed write stops that recording; the simulation goes on.
void TFileCommands::AfterFrame() {
    for (const TRecordFault& fault : FRecorder.AfterFrame(Shown()))
        ReportLater(Wording(fault));
}

void TFileCommands::ReportLater(const QString& text) {
    QTimer::singleShot(0, this, [this, text] {
        ShowRecording();
        FiguresAction->setChecked(RecordingFigures());
        ComparisonAction->setChecked(RecordingComparison());
        Report(text);
    });
}

void TFileCommands::ShowRecording() {
    const bool on = Recording();
    RecordingMark->setVisible(on);
    StopRecordAction->setEnabled(on);
    FWindow.setWindowTitle(Title());
    emit RecordingChanged();
}

QString TFileCommands::Title() const {
    return Recording() ? FTitle + QStringLiteral(" — ● Aufnahme läuft") : FTitle;
}

void TFileCommands::Later(std::function<QString()> command) {
    FPlate.Driver().Post([this, command = std::move(command)](TPlate&) { Report(command()); });
}

void TFileCommands::Report(const QString& text) {
    if (!text.isEmpty())
        QMessageBox::warning(&FWindow, QGuiApplication::applicationDisplayName(), text);
}

QString TFileCommands::AskFile(const QString& title, const QString& filter, bool save) {
    return save ? QFileDialog::getSaveFileName(&FWindow, title, QString(), filter)
                : QFileDialog::getOpenFileName(&FWindow, title, QString(), filter);
}

bool TFileCommands::AskScale(const QString& title, std::int32_t& scale) {
    bool ok = false;
    scale = QInputDialog::getInt(&FWindow, title, QStringLiteral("Vergrößerung (1 bis 4):"), 1, 1,
                                 MaxVideoScale, 1, &ok);
    return ok;
}

void TFileCommands::OpenDialog() {
    const QString path = AskFile(QStringLiteral("Fläche öffnen"), PlateFilter, false);
    if (!path.isEmpty())
        Later([this, path] { return OpenPlate(path); });
}

void TFileCommands::SaveDialog() {
    QString path = AskFile(QStringLiteral("Fläche speichern unter"), PlateFilter, true);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".agplate")))
        path += QStringLiteral(".agplate");
    Later([this, path] { return SavePlate(path); });
}

void TFileCommands::RecordDialog() {
    const QString path = AskFile(QStringLiteral("Video aufnehmen"),
                                 QStringLiteral("Video (*.gif *.mkv *.mp4 *.webm);;GIF (*.gif);;"
                                                "FFV1 verlustfrei (*.mkv);;H.264 (*.mp4);;VP9 "
                                                "(*.webm)"),
                                 true);
    if (path.isEmpty())
        return;
    if (!VideoFormatOf(Local(path))) {
        Report(QStringLiteral("Das Format wird an der Endung erkannt: .gif, .mkv, .mp4 oder "
                              ".webm.\n\n") +
               path);
        return;
    }
    std::int32_t scale = 1;
    if (AskScale(QStringLiteral("Video aufnehmen"), scale))
        Later([this, path, scale] { return StartRecording(path, scale); });
}

void TFileCommands::ExportDialog() {
    QString path = AskFile(QStringLiteral("Bild exportieren"), QStringLiteral("PNG (*.png)"), true);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    std::int32_t scale = 1;
    if (AskScale(QStringLiteral("Bild exportieren"), scale))
        Later([this, path, scale] { return ExportPicture(path, scale); });
}

void TFileCommands::FiguresDialog() {
    CsvDialog(*FiguresAction, RecordingFigures(), QStringLiteral("Kennzahlen aufzeichnen"),
              &TFileCommands::StartFigures, &TFileCommands::StopFigures);
}

void TFileCommands::ComparisonDialog() {
    CsvDialog(*ComparisonAction, RecordingComparison(), QStringLiteral("Vergleich aufzeichnen"),
              &TFileCommands::StartComparison, &TFileCommands::StopComparison);
}

void TFileCommands::CsvDialog(QAction& action, bool recording, const QString& title,
                              QString (TFileCommands::*start)(const QString&),
                              QString (TFileCommands::*stop)()) {
    if (recording) {
        // A second choice of the checked entry ends the file.
        Later([this, stop] { return (this->*stop)(); });
        return;
    }
    action.setChecked(false);
    QString path = AskFile(title, QStringLiteral("CSV (*.csv)"), true);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    Later([this, start, path] { return (this->*start)(path); });
}
