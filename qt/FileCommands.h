#pragma once
#include "session/Session.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class TMovePlate;

// The window's file commands: a new plate, open and save plate files, record a video, the
// figures of every frame and the comparison of its search with others, export the picture, save
// the session as a runner script. Each
// command that takes a file has a form with the path (what the dialogs call, and what tests call);
// it returns an empty text when it worked, else the message (in the window's language) that the
// dialog form shows. Nothing already held is lost by a command that fails. The path forms only
// run while no frame is out; the menu posts them, so that they run after such a frame, in order
// with the other input.
class TFileCommands final : public QObject {
    Q_OBJECT

  public:
    // Adds the commands to menu, before its last entry ("Beenden").
    TFileCommands(QMainWindow& window, TMovePlate& plate, QMenu& menu);
    ~TFileCommands() override;

    // The generator's start, now and for every "Neu"; only before the first frame.
    void StartWithSeed(std::uint32_t seed);

    QString NewPlate();
    QString OpenPlate(const QString& path);
    QString SavePlate(const QString& path);
    QString StartRecording(const QString& path, std::int32_t scale);
    QString StopRecording();
    bool Recording() const;
    // The window's title with the recording shown.
    QString Title() const;
    QString ExportPicture(const QString& path, std::int32_t scale);
    QString StartFigures(const QString& path);
    QString StopFigures();
    bool RecordingFigures() const;
    QString StartComparison(const QString& path);
    QString StopComparison();
    bool RecordingComparison() const;
    // Writes the session's action log: a runner script that plays the session again.
    QString SaveSessionScript(const QString& path);

    QAction* NewAction = nullptr;
    QAction* OpenAction = nullptr;
    QAction* SaveAction = nullptr;
    QAction* RecordAction = nullptr;
    QAction* StopRecordAction = nullptr;
    QAction* ExportAction = nullptr;
    QAction* FiguresAction = nullptr;
    QAction* ComparisonAction = nullptr;
    QAction* SessionScriptAction = nullptr;
    // The red mark in the menu bar's corner while a video records.
    QLabel* RecordingMark = nullptr;

  signals:
    // After a recording started or stopped and the title was set to Title(): for what adds to
    // the title.
    void RecordingChanged();

  private:
    // Runs command on the session, which the path forms only use while no frame is out.
    QString WithSession(const std::function<QString(TSession&)>& command);
    // Replaces the plate by replace and shows it, unless replace reports a failure.
    QString ReplacePlate(const std::function<QString(TSession&)>& replace);
    // The session to read; only while no frame is out.
    const TSession& Shown() const;
    void AddActions(QMenu& menu);
    void ShowTexts();
    void AfterFrame();
    // Runs command now, or after the frame that is out, and shows what it reports.
    void Later(std::function<QString()> command);
    // Shown once the frame is over, never within it.
    void ReportLater(const QString& text);
    void ShowRecording();
    void Report(const QString& text);
    QString AskFile(const QString& title, const QString& filter, bool save);
    // A file to write, with extension added unless its name has it; empty when none is chosen.
    QString AskNewFile(const QString& title, const QString& filter, const QString& extension);
    bool AskScale(const QString& title, std::int32_t& scale);
    void OpenDialog();
    void SaveDialog();
    void RecordDialog();
    void ExportDialog();
    void FiguresDialog();
    void ComparisonDialog();
    void SessionScriptDialog();
    // Asks for a CSV file and starts it, or stops the one under way.
    void CsvDialog(QAction& action, bool recording, const QString& title,
                   QString (TFileCommands::*start)(const QString&),
                   QString (TFileCommands::*stop)());

    QMainWindow& FWindow;
    TMovePlate& FPlate;
    QString FTitle;
    // Each command with its German text, shown through tr().
    std::vector<std::pair<QAction*, const char*>> FActionTexts;
};
