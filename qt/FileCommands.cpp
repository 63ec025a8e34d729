/*
 * Carries out the file commands: new, open and save, recording video and CSV files, exporting a
 * picture and saving the session as a script. Most commands have two layers: a dialog asks for the
 * path, and a path form does the work and returns a text, empty on success. The dialogs pass the
 * path form to Later, which posts it to the frame driver, so that it runs when no frame is out,
 * and shows a returned text through Report. After each frame AfterFrame collects the write faults
 * of the recordings, which ReportLater shows from the event loop. Whether something records is
 * asked of the recorder, not stored here.
 */
#include "qt/FileCommands.h"

#include "base/PngFile.h"
#include "qt/MovePlate.h"
#include "qt/RasterBitmap.h"
#include "qt/Translations.h"
#include "video/VideoWriter.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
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

// encodeName gives the platform's encoding for file names; QString::toStdString would give UTF-8
// everywhere, which need not match it.
std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// What a path form says when called while a frame is out (the menu never does: it posts them).
QString FrameOutText() {
    return TFileCommands::tr("Ein Bild läuft noch; der Befehl wurde nicht ausgeführt.");
}

// The lead is already translated; the reason comes as bytes in the local encoding and follows
// after a blank line.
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
    // The enum values index the table, so its rows and columns must keep the order of File and
    // Stage: File 1 with Stage 1 gives the text that the figures are no longer recorded. The table
    // holds source texts, translated only here, so that a change of language takes effect.
    return TFileCommands::tr(leads[static_cast<int>(fault.File)][static_cast<int>(fault.Stage)]);
}

// A file answer in the window's language; empty when the command worked.
QString Wording(const TFileAnswer& answer) {
    if (!answer.Failed())
        return {};
    // The lead arrives as a source text and is looked up under this class's context, so its
    // translations must be listed there.
    return Because(QCoreApplication::translate("TFileCommands", answer.Lead),
                   answer.Reason.c_str());
}

QString Wording(const TRecordFault& fault) {
    return Because(Lead(fault), fault.Reason.c_str());
}

// The faults one after the other, as one text.
QString Wording(const TRecordFaults& faults) {
    // No faults give an empty text, which callers take for success.
    QString text;
    for (const TRecordFault& fault : faults)
        text += Wording(fault);
    return text;
}

} // namespace

// FTitle keeps the window's title as it is now, so it must be set before. Title builds on this
// copy, since the window's own title changes later.
TFileCommands::TFileCommands(QMainWindow& window, TMovePlate& plate, QMenu& menu)
    : QObject(&window), FWindow(window), FPlate(plate), FTitle(window.windowTitle()) {
    AddActions(menu);
    RecordingMark = new QLabel(&window);
    RecordingMark->setObjectName(QStringLiteral("RecordingMark"));
    RecordingMark->setStyleSheet(QStringLiteral("QLabel { color: #d00000; font-weight: bold; "
                                                "padding: 0 8px; }"));
    window.menuBar()->setCornerWidget(RecordingMark, Qt::TopRightCorner);
    // Needs the actions and the recording mark, as it ends in ShowRecording, which shows or hides
    // the mark and enables the stop command.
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
    FPlate.Driver().Post([seed](TSession& session) { session.SetSeed(seed); });
}

void TFileCommands::AddActions(QMenu& menu) {
    // New entries go before the menu's present last entry, which so stays last. For an empty menu
    // before is null, and inserting before null appends.
    QAction* before = menu.actions().isEmpty() ? nullptr : menu.actions().back();
    // Named by the German text, whatever the language shown.
    const auto add = [&](const char* text, const QKeySequence& keys, auto slot) {
        auto* action = new QAction(&menu);
        FActionTexts.emplace_back(action, text);
        action->setShortcut(keys);
        // The name is the text without mnemonic and ellipsis: "Ö&ffnen…" becomes "Öffnen".
        // Changing a German text thus also changes the name by which the action is found.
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
    SessionScriptAction = add(QT_TR_NOOP("Sitzung als &Skript…"), QKeySequence(),
                              &TFileCommands::SessionScriptDialog);
    menu.insertSeparator(before);
}

QString TFileCommands::WithSession(const std::function<QString(TSession&)>& command) {
    // Posted now it runs at once; after a frame it would outlive this call.
    if (FPlate.FrameOut())
        return FrameOutText();
    QString text;
    FPlate.Driver().Post([&](TSession& session) { text = command(session); });
    return text;
}

QString TFileCommands::NewPlate() {
    return ReplacePlate([](TSession& session) {
        session.NewPlate();
        return QString();
    });
}

QString TFileCommands::OpenPlate(const QString& path) {
    return ReplacePlate([&path](TSession& session) { return Wording(session.Open(Local(path))); });
}

// Only a successful change shows the plate and emits PlateReplaced, which resets the Explorer's
// slider and ends its followed search. After a failed opening neither happens, and the text tells
// why.
QString TFileCommands::ReplacePlate(const std::function<QString(TSession&)>& replace) {
    const QString text = WithSession(replace);
    if (text.isEmpty()) {
        FPlate.ShowReplacedPlate();
        emit PlateReplaced();
    }
    return text;
}

// Dereferences without a check, so a caller must first make sure that no frame is out, as
// ExportPicture does.
const TSession& TFileCommands::Shown() const {
    return *FPlate.Driver().PeekSession();
}

QString TFileCommands::SavePlate(const QString& path) {
    return WithSession([&path](TSession& session) { return Wording(session.Save(Local(path))); });
}

QString TFileCommands::SaveSessionScript(const QString& path) {
    return WithSession([&path](const TSession& session) {
        QFile file(path);
        const QByteArray script = QByteArray::fromStdString(session.Actions());
        // The three tests run in this order and stop at the first failure. flush belongs to them
        // because written bytes may still sit in the buffer, so that a full disk might show only
        // there. An existing file is emptied on opening.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(script) != script.size() || !file.flush())
            return tr("Das Skript konnte nicht geschrieben werden:") + QStringLiteral("\n\n") +
                   path;
        return QString();
    });
}

bool TFileCommands::Recording() const {
    return FPlate.Driver().Recorder().RecordsVideo();
}

bool TFileCommands::RecordingFigures() const {
    return FPlate.Driver().Recorder().RecordsFigures();
}

bool TFileCommands::RecordingComparison() const {
    return FPlate.Driver().Recorder().RecordsComparison();
}

QString TFileCommands::StartRecording(const QString& path, std::int32_t scale) {
    // Tested before StopRecording, although WithSession tests it too: otherwise a refused start
    // would already have ended the running recording.
    if (FPlate.FrameOut())
        return FrameOutText();
    // A recording still running is finished first. Trouble in ending it does not stop the new one
    // from starting; the texts of both are returned together.
    QString text = StopRecording();
    text += WithSession([&path, scale](TSession& session) {
        return Wording(session.StartVideo(Local(path), scale));
    });
    ShowRecording();
    return text;
}

QString TFileCommands::StopRecording() {
    if (!Recording())
        return {};
    const QString text = Wording(FPlate.Driver().Recorder().StopVideo());
    ShowRecording();
    return text;
}

QString TFileCommands::ExportPicture(const QString& path, std::int32_t scale) {
    if (FPlate.FrameOut())
        return FrameOutText();
    if (!WritePng(Shown().Picture(), Local(path), scale))
        return tr("Das Bild konnte nicht geschrieben werden:") + QStringLiteral("\n\n") + path;
    return {};
}

QString TFileCommands::StartFigures(const QString& path) {
    const QString text = Wording(FPlate.Driver().Recorder().StartFigures(Local(path)));
    // Taken from the recorder rather than set to true, so that a failed start leaves the entry
    // unchecked. setChecked does not emit triggered, so no dialog opens.
    FiguresAction->setChecked(RecordingFigures());
    return text;
}

QString TFileCommands::StopFigures() {
    const QString text = Wording(FPlate.Driver().Recorder().StopFigures());
    // Unchecked even when the stop reports a fault; the text carries that.
    FiguresAction->setChecked(false);
    return text;
}

QString TFileCommands::StartComparison(const QString& path) {
    const QString text = Wording(FPlate.Driver().Recorder().StartComparison(Local(path)));
    ComparisonAction->setChecked(RecordingComparison());
    return text;
}

QString TFileCommands::StopComparison() {
    const QString text = Wording(FPlate.Driver().Recorder().StopComparison());
    ComparisonAction->setChecked(false);
    return text;
}

// After every frame: a failed write stops that recording; the simulation goes on.
void TFileCommands::AfterFrame() {
    // The frame is back: this runs at once.
    FPlate.Driver().Post([this](TSession& session) {
        for (const TRecordFault& fault : session.TakeFrameFaults())
            ReportLater(Wording(fault));
    });
}

void TFileCommands::ReportLater(const QString& text) {
    // A message box runs its own event loop and would hold up the command posted by AfterFrame
    // until the user closes it. The zero timer shows it after that command has returned; with this
    // as context, it is dropped if the object is gone by then.
    QTimer::singleShot(0, this, [this, text] {
        // The mark, the title and the entries are set before the box opens, so that they already
        // show the ended recording while the user reads.
        ShowRecording();
        FiguresAction->setChecked(RecordingFigures());
        ComparisonAction->setChecked(RecordingComparison());
        Report(text);
    });
}

// Also called when nothing has changed, as after a change of language. setWindowTitle drops what
// the Explorer had added to the title; RecordingChanged lets it add that again, so the signal must
// come second.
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

// Delays a path form until no frame is out, so that its own test for one passes and WithSession
// can run its command at once. The session passed here goes unused; the form fetches what it needs
// itself.
void TFileCommands::Later(std::function<QString()> command) {
    FPlate.Driver().Post(
        [this, command = std::move(command)](const TSession&) { Report(command()); });
}

void TFileCommands::Report(const QString& text) {
    if (!text.isEmpty())
        QMessageBox::warning(&FWindow, QGuiApplication::applicationDisplayName(), text);
}

// A cancelled dialog gives an empty path, which the callers take as the end of the command.
QString TFileCommands::AskFile(const QString& title, const QString& filter, bool save) {
    return save ? QFileDialog::getSaveFileName(&FWindow, title, QString(), filter)
                : QFileDialog::getOpenFileName(&FWindow, title, QString(), filter);
}

bool TFileCommands::AskScale(const QString& title, std::int32_t& scale) {
    bool ok = false;
    // Starts at 1 and allows 1 to MaxVideoScale. The label spells out its upper end, so a new
    // maximum needs a new text and translations. After a cancel, scale must not be used; the
    // result tells.
    scale = QInputDialog::getInt(&FWindow, title, tr("Vergrößerung (1 bis 4):"), 1, 1,
                                 MaxVideoScale, 1, &ok);
    return ok;
}

void TFileCommands::OpenDialog() {
    const QString path = AskFile(tr("Fläche öffnen"), PlateFilter(), false);
    // The path is captured by copy, as the command may run after this method has returned.
    if (!path.isEmpty())
        Later([this, path] { return OpenPlate(path); });
}

void TFileCommands::SaveDialog() {
    QString path = AskFile(tr("Fläche speichern unter"), PlateFilter(), true);
    if (path.isEmpty())
        return;
    // A name typed without the ending gets it: "karte" becomes "karte.agplate".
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
    // The ending chooses the video format, so none is appended for the user; an unknown one is
    // reported before the scale is asked.
    if (!VideoFormatOf(Local(path))) {
        Report(tr("Das Format wird an der Endung erkannt: .gif, .mkv, .mp4 oder .webm.") +
               QStringLiteral("\n\n") + path);
        return;
    }
    std::int32_t scale = 1;
    if (AskScale(tr("Video aufnehmen"), scale))
        Later([this, path, scale] { return StartRecording(path, scale); });
}

QString TFileCommands::AskNewFile(const QString& title, const QString& filter,
                                  const QString& extension) {
    QString path = AskFile(title, filter, true);
    // An empty path stays empty, so that a cancelled dialog does not turn into a file named
    // ".png". Case is ignored: "bild.PNG" stays, "bild" becomes "bild.png".
    if (!path.isEmpty() && !path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    return path;
}

void TFileCommands::ExportDialog() {
    const QString path =
        AskNewFile(tr("Bild exportieren"), QStringLiteral("PNG (*.png)"), QStringLiteral(".png"));
    if (path.isEmpty())
        return;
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

void TFileCommands::SessionScriptDialog() {
    const QString path =
        AskNewFile(tr("Sitzung als Skript"), tr("Skript (*.txt)"), QStringLiteral(".txt"));
    if (!path.isEmpty())
        Later([this, path] { return SaveSessionScript(path); });
}

// Shared by both CSV recordings; the member pointers name the path forms that begin and end the
// file.
void TFileCommands::CsvDialog(QAction& action, bool recording, const QString& title,
                              QString (TFileCommands::*start)(const QString&),
                              QString (TFileCommands::*stop)()) {
    // Decided by the recorder's state, not by the action's: Qt has already flipped the check mark
    // when triggered arrives.
    if (recording) {
        // A second choice of the checked entry ends the file.
        Later([this, stop] { return (this->*stop)(); });
        return;
    }
    // Takes back the mark set by the click, so that the entry stays unchecked while the dialog is
    // open and after a cancel. The start form checks it once the recorder really records.
    action.setChecked(false);
    const QString path = AskNewFile(title, QStringLiteral("CSV (*.csv)"), QStringLiteral(".csv"));
    if (!path.isEmpty())
        Later([this, start, path] { return (this->*start)(path); });
}
