#pragma once
#include "qt/MovePlate.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class TFileCommands;
class TExplorer;

// The program's top-level window: the plate window as its client area, exactly as laid out
// there, with a menu bar above it for the program's own commands. Without a menu command
// used, everything below the bar behaves as the plate window alone.
class TMainWindow final : public QMainWindow {
    Q_OBJECT

  public:
    // The plate runs on the threads of pool (see TMovePlate).
    explicit TMainWindow(QWidget* parent = nullptr, std::shared_ptr<TThreadPool> pool = nullptr);
    ~TMainWindow() override;

    TMovePlate* MovePlate = nullptr;
    QMenu* FileMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* RunMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    // "Ansicht → Sprache": Deutsch, English; the choice is kept for the next start.
    QMenu* LanguageMenu = nullptr;
    std::vector<QAction*> LanguageActions;
    // "Datei": new, open, save, video, picture and figures.
    TFileCommands* FileCommands = nullptr;
    TExplorer* Explorer = nullptr;

    // The text of "Tastenkürzel": every shortcut of the menus, one a line.
    QString ShortcutList() const;

  private:
    void CreateMenus();
    void CreateLanguageMenu();
    void ShowTexts();
    void ShowShortcuts();
    void ShowAbout();

    QAction* FQuitAction = nullptr;
    QAction* FShortcutsAction = nullptr;
    QAction* FAboutAction = nullptr;
};
