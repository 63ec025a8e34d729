#include "qt/FileCommands.h"

#include "base/BandedPixelBitmap.h"
#include "plate/FiguresFile.h"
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

QString Because(const QString& lead, const std::exception& error) {
    return lead + QStringLiteral("\n\n") + QString::fromLocal8Bit(error.what());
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
    connect(&plate, &TMovePlate::FrameShown, this, &TFileCommands::AfterFrame);
}

TFileCommands::~TFileCommands() = default;

void TFileCommands::StartWithSeed(std::uint32_t seed) {
    FSeed = seed;
    FPlate.Plate.Rng.RandSeed = seed;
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
    menu.insertSeparator(before);
}

QString TFileCommands::NewPlate() {
    TPlate fresh(PixelBitmaps(FPlate.Plate.Pool()), FPlate.Plate.Pool());
    fresh.Rng.RandSeed = FSeed;
    FPlate.Plate.ReplaceState(std::move(fresh));
    FPlate.ShowReplacedPlate();
    return {};
}

QString TFileCommands::OpenPlate(const QString& path) {
    try {
        LoadPlateFile(FPlate.Plate, Local(path));
    } catch (const EPlateFileError& e) {
        return Because(QStringLiteral("Die Fläche konnte nicht geöffnet werden; die laufende "
                                      "bleibt, wie sie war."),
                       e);
    }
    FPlate.ShowReplacedPlate();
    return {};
}

QString TFileCommands::SavePlate(const QString& path) {
    try {
        SavePlateFile(FPlate.Plate, Local(path));
    } catch (const EPlateFileError& e) {
        return Because(QStringLiteral("Die Fläche konnte nicht gespeichert werden."), e);
    }
    return {};
}

QString TFileCommands::StartRecording(const QString& path, std::int32_t scale) {
    QString stopped = StopRecording();
    try {
        auto video = std::make_unique<TVideoWriter>(Local(path), TPlate::ImageWidth,
                                                    TPlate::ImageHeight, scale);
        video->Append(FPlate.Plate.Pictures.ImagePicture->Pixels());
        FVideo = std::move(video);
    } catch (const EVideoError& e) {
        stopped += Because(QStringLiteral("Die Aufnahme konnte nicht beginnen."), e);
    }
    ShowRecording();
    return stopped;
}

QString TFileCommands::StopRecording() {
    if (!FVideo)
        return {};
    QString text;
    try {
        FVideo->Finish();
    } catch (const EVideoError& e) {
        text = Because(QStringLiteral("Die Aufnahme konnte nicht sauber beendet werden."), e);
    }
    FVideo.reset();
    ShowRecording();
    return text;
}

QString TFileCommands::ExportPicture(const QString& path, std::int32_t scale) {
    if (!WritePng(*FPlate.Plate.Pictures.ImagePicture, Local(path), scale))
        return QStringLiteral("Das Bild konnte nicht geschrieben werden:\n\n") + path;
    return {};
}

QString TFileCommands::StartFigures(const QString& path) {
    QString stopped = StopFigures();
    try {
        FFigures = std::make_unique<TFiguresFile>(Local(path));
    } catch (const EFiguresFileError& e) {
        stopped += Because(QStringLiteral("Die Kennzahlen können nicht aufgezeichnet werden."), e);
    }
    FiguresAction->setChecked(FFigures != nullptr);
    return stopped;
}

QString TFileCommands::StopFigures() {
    if (FFigures == nullptr)
        return {};
    QString text;
    const std::unique_ptr<TFiguresFile> figures = std::move(FFigures);
    try {
        figures->Close();
    } catch (const EFiguresFileError& e) {
        text = Because(QStringLiteral("Die Kennzahlen konnten nicht ganz geschrieben werden."), e);
    }
    FiguresAction->setChecked(false);
    return text;
}

// After every frame: a failed write stops that recording; the simulation goes on.
void TFileCommands::AfterFrame() {
    if (FVideo) {
        try {
            FVideo->Append(FPlate.Plate.Pictures.ImagePicture->Pixels());
        } catch (const EVideoError& e) {
            FVideo.reset();
            ReportLater(Because(QStringLiteral("Die Aufnahme wurde beendet; was aufgenommen ist, "
                                               "bleibt abspielbar."),
                                e));
        }
    }
    if (FFigures != nullptr) {
        try {
            FFigures->Append(FrameFiguresOf(FPlate.Plate));
        } catch (const EFiguresFileError& e) {
            FFigures.reset();
            ReportLater(Because(QStringLiteral("Die Kennzahlen werden nicht mehr aufgezeichnet; "
                                               "die Zeilen bis hierher bleiben."),
                                e));
        }
    }
}

void TFileCommands::ReportLater(const QString& text) {
    QTimer::singleShot(0, this, [this, text] {
        ShowRecording();
        FiguresAction->setChecked(FFigures != nullptr);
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
    FPlate.Post([this, command = std::move(command)] { Report(command()); });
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
    if (FFigures != nullptr) {
        // A second choice of the checked entry ends the figures.
        Later([this] { return StopFigures(); });
        return;
    }
    FiguresAction->setChecked(false);
    QString path =
        AskFile(QStringLiteral("Kennzahlen aufzeichnen"), QStringLiteral("CSV (*.csv)"), true);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    Later([this, path] { return StartFigures(path); });
}
