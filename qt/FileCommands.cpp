#include "qt/FileCommands.h"

#include "base/BandedPixelBitmap.h"
#include "base/PngFile.h"
#include "plate/PlateFile.h"
#include "qt/MovePlate.h"
#include "qt/RasterBitmap.h"
#include "qt/Translations.h"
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

QString PlateFilter() {
    return TFileCommands::tr("A*-in-Graph-Fläche (*.agplate)");
}

std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// What a path form says when called while a frame is out (the menu never does: it posts them).
QString FrameOutText() {
    return TFileCommands::tr("Ein Bild läuft noch; der Befehl wurde nicht ausgeführt.");
}

QString Because(const QString& lead, const char* reason) {
    return lead + QStringLiteral("\n\n") + QString::fromLocal8Bit(reason);
}

// What the dialog leads with for a recorded file that failed, by file and when.
QString Lead(const TRecordFault& fault) {
    // By stage (start, frame, stop), one row per recorded file.
    static const char* const leads[][3] = {
        {QT_TRANSLATE_NOOP("TFileCommands", "Die Aufnahme konnte nicht beginnen."),
         QT_TRANSLATE_NOOP("TFileCommands",
                           "Die Aufnahme wurde beendet; was aufgenommen ist, bleibt abspielbar."),
         QT_TRANSLATE_NOOP("TFileCommands", "Die Aufnahme konnte nicht sauber beendet werden.")},
        {QT_TRANSLATE_NOOP("TFileCommands", "Die Kennzahlen können nicht aufgezeichnet werden."),
         QT_TRANSLATE_NOOP("TFileCommands", "Die Kennzahlen werden nicht mehr aufgezeichnet; die "
                                            "Zeilen bis hierher bleiben."),
         QT_TRANSLATE_NOOP("TFileCommands",
                           "Die Kennzahlen konnten nicht ganz geschrieben werden.")},
        {QT_TRANSLATE_NOOP("TFileCommands", "Der Vergleich kann nicht aufgezeichnet werden."),
         QT_TRANSLATE_NOOP("TFileCommands", "Der Vergleich wird nicht mehr aufgezeichnet; die "
                                            "Zeilen bis hierher bleiben."),
         QT_TRANSLATE_NOOP("TFileCommands", "Der Vergleich konnte nicht ganz geschrieben werden.")},
    };
    return TFileCommands::tr(leads[static_cast<int>(fault.File)][static_cast<int>(fault.Stage)]);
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
    RecordingMark = new QLabel(&window);
    RecordingMark->setObjectName(QStringLiteral("RecordingMark"));
    RecordingMark->setStyleSheet(QStringLiteral("QLabel { color: #d00000; font-weight: bold; "
                                                "padding: 0 8px; }"));
    window.menuBar()->setCornerWidget(RecordingMark, Qt::TopRightCorner);
    ShowTexts();
    connect(&plate.Driver(), &TFrameDriver::FrameShown, this, &TFileCommands::AfterFrame);
    connect(&TTranslations::Instance(), &TTranslations::Changed, this, &TFileCommands::ShowTexts);
}

void TFileCommands::ShowTexts() {
    for (const auto& [action, source] : FActionTexts)
        action->setText(tr(source));
    RecordingMark->setText(tr("● Aufnahme"));
    ShowRecording();
}

TFileCommands::~TFileCommands() = default;

void TFileCommands::StartWithSeed(std::uint32_t seed) {
    FSeed = seed;
    FPlate.Driver().Post([seed](TPlate& plate) { plate.Rng.RandSeed = seed; });
}

void TFileCommands::AddActions(QMenu& menu) {
    QAction* before = menu.actions().isEmpty() ? nullptr : menu.actions().back();
    // Named by the German text, whatever the language shown.
    const auto add = [&](const char* text, const QKeySequence& keys, auto slot) {
        auto* action = new QAction(&menu);
        FActionTexts.emplace_back(action, text);
        action->setShortcut(keys);
        action->setObjectName(QString::fromUtf8(text).remove(u'&').remove(QStringLiteral("…")));
        connect(action, &QAction::triggered, this, slot);
        menu.insertAction(before, action);
        return action;
    };
    NewAction = add(QT_TR_NOOP("&Neu"), QKeySequence::New,
                    [this] { Later([this] { return NewPlate(); }); });
    OpenAction = add(QT_TR_NOOP("Ö&ffnen…"), QKeySequence::Open, &TFileCommands::OpenDialog);
    SaveAction = add(QT_TR_NOOP("&Speichern unter…"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TFileCommands::SaveDialog);
    menu.insertSeparator(before);
    RecordAction = add(QT_TR_NOOP("&Video aufnehmen…"), QKeySequence(Qt::CTRL | Qt::Key_R),
                       &TFileCommands::RecordDialog);
    StopRecordAction =
        add(QT_TR_NOOP("&Aufnahme beenden"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
            [this] { Later([this] { return StopRecording(); }); });
    ExportAction = add(QT_TR_NOOP("&Bild exportieren…"), QKeySequence(Qt::CTRL | Qt::Key_E),
                       &TFileCommands::ExportDialog);
    FiguresAction = add(QT_TR_NOOP("&Kennzahlen aufzeichnen (CSV)…"), QKeySequence(),
                        &TFileCommands::FiguresDialog);
    FiguresAction->setCheckable(true);
    ComparisonAction = add(QT_TR_NOOP("&Vergleich aufzeichnen (CSV)…"), QKeySequence(),
                           &TFileCommands::ComparisonDialog);
    ComparisonAction->setCheckable(true);
    menu.insertSeparator(before);
}

QString TFileCommands::WithPlate(const std::function<QString(TPlate&)>& command) {
    // Posted now it runs at once; after a frame it would outlive this call.
    if (FPlate.FrameOut())
        return FrameOutText();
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
            return Because(tr("Die Fläche konnte nicht geöffnet werden; die laufende bleibt, "
                              "wie sie war."),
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
            return Because(tr("Die Fläche konnte nicht gespeichert werden."), e.what());
        }
        return QString();
    });
}

QString TFileCommands::StartRecording(const QString& path, std::int32_t scale) {
    if (FPlate.FrameOut())
        return FrameOutText();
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
        return FrameOutText();
    if (!WritePng(*Shown().Pictures.ImagePicture, Local(path), scale))
        return tr("Das Bild konnte nicht geschrieben werden:") + QStringLiteral("\n\n") + path;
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
    return Recording() ? FTitle + tr(" — ● Aufnahme läuft") : FTitle;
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
    scale = QInputDialog::getInt(&FWindow, title, tr("Vergrößerung (1 bis 4):"), 1, 1,
                                 MaxVideoScale, 1, &ok);
    return ok;
}

void TFileCommands::OpenDialog() {
    const QString path = AskFile(tr("Fläche öffnen"), PlateFilter(), false);
    if (!path.isEmpty())
        Later([this, path] { return OpenPlate(path); });
}

void TFileCommands::SaveDialog() {
    QString path = AskFile(tr("Fläche speichern unter"), PlateFilter(), true);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".agplate")))
        path += QStringLiteral(".agplate");
    Later([this, path] { return SavePlate(path); });
}

void TFileCommands::RecordDialog() {
    const QString path = AskFile(tr("Video aufnehmen"),
                                 tr("Video (*.gif *.mkv *.mp4 *.webm);;GIF (*.gif);;FFV1 "
                                    "verlustfrei (*.mkv);;H.264 (*.mp4);;VP9 (*.webm)"),
                                 true);
    if (path.isEmpty())
        return;
    if (!VideoFormatOf(Local(path))) {
        Report(tr("Das Format wird an der Endung erkannt: .gif, .mkv, .mp4 oder .webm.") +
               QStringLiteral("\n\n") + path);
        return;
    }
    std::int32_t scale = 1;
    if (AskScale(tr("Video aufnehmen"), scale))
        Later([this, path, scale] { return StartRecording(path, scale); });
}

void TFileCommands::ExportDialog() {
    QString path = AskFile(tr("Bild exportieren"), QStringLiteral("PNG (*.png)"), true);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    std::int32_t scale = 1;
    if (AskScale(tr("Bild exportieren"), scale))
        Later([this, path, scale] { return ExportPicture(path, scale); });
}

void TFileCommands::FiguresDialog() {
    CsvDialog(*FiguresAction, RecordingFigures(), tr("Kennzahlen aufzeichnen"),
              &TFileCommands::StartFigures, &TFileCommands::StopFigures);
}

void TFileCommands::ComparisonDialog() {
    CsvDialog(*ComparisonAction, RecordingComparison(), tr("Vergleich aufzeichnen"),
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
