/*
 * Builds the main window around the plate: the menus, the file commands, the Explorer and the
 * choice of language. Menus and actions are created without text, and ShowTexts fills them in,
 * once at the end of construction and again whenever the translations report a change. The
 * shortcut list is read from the same menus, so it follows both their entries and the language
 * shown.
 */
#include "qt/MainWindow.h"

#include "qt/Explorer.h"
#include "qt/ExplorerDock.h"
#include "qt/FileCommands.h"
#include "qt/Translations.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>

#include <utility>

TMainWindow::TMainWindow(QWidget* parent, std::shared_ptr<TThreadPool> pool) : QMainWindow(parent) {
    MovePlate = new TMovePlate(this, std::move(pool));
    setCentralWidget(MovePlate);
    setWindowTitle(MovePlate->windowTitle());
    CreateMenus();
    Explorer = new TExplorer(*this);
    CreateLanguageMenu();
    // Only now do all the menus and actions exist that ShowTexts writes to; before
    // CreateLanguageMenu there is no LanguageMenu to give a title.
    ShowTexts();
    connect(&TTranslations::Instance(), &TTranslations::Changed, this, &TMainWindow::ShowTexts);
    // The client area keeps its size; the window grows by the menu bar's height.
    MovePlate->setFixedSize(TMovePlate::ClientWidth, TMovePlate::ClientHeight);
    // The window is held to the size its layout asks for, so the user can't resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TMainWindow::CreateMenus() {
    FileMenu = menuBar()->addMenu(QString());
    ViewMenu = menuBar()->addMenu(QString());
    RunMenu = menuBar()->addMenu(QString());
    HelpMenu = menuBar()->addMenu(QString());

    // Added before the file commands are built, because TFileCommands puts its own entries before
    // the menu's last one, which has to be this.
    FQuitAction = FileMenu->addAction(QString(), this, &QWidget::close);
    FQuitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    FQuitAction->setObjectName(QStringLiteral("Beenden"));
    FileCommands = new TFileCommands(*this, *MovePlate, *FileMenu);

    FShortcutsAction = HelpMenu->addAction(QString(), this, &TMainWindow::ShowShortcuts);
    FShortcutsAction->setShortcut(QKeySequence(Qt::Key_F1));
    FAboutAction = HelpMenu->addAction(QString(), this, &TMainWindow::ShowAbout);
}

// "Ansicht → Sprache": each language's name in its own language, as people look for it.
void TMainWindow::CreateLanguageMenu() {
    ViewMenu->addSeparator();
    LanguageMenu = ViewMenu->addMenu(QString());
    auto* group = new QActionGroup(this);
    const std::pair<TLanguage, QString> languages[] = {
        {TLanguage::German, QStringLiteral("&Deutsch")},
        {TLanguage::English, QStringLiteral("&English")},
    };
    for (const auto& [language, name] : languages) {
        QAction* action = LanguageMenu->addAction(name);
        // The name ends in the language's code, by which ShowTexts finds the entry to check. It
        // isn't translated, so it stays the same in every language.
        action->setObjectName(QStringLiteral("Sprache_") + TTranslations::Code(language));
        action->setCheckable(true);
        group->addAction(action);
        // Bound to triggered, which a user's choice emits but setChecked doesn't, so the check
        // marks set in ShowTexts don't switch or save the language again. What is saved is the
        // language in effect after Show.
        connect(action, &QAction::triggered, this, [language] {
            TTranslations::Instance().Show(language);
            TTranslations::Save(TTranslations::Instance().Language());
        });
        LanguageActions.push_back(action);
    }
}

void TMainWindow::ShowTexts() {
    FileMenu->setTitle(tr("&Datei"));
    ViewMenu->setTitle(tr("&Ansicht"));
    RunMenu->setTitle(tr("&Lauf"));
    HelpMenu->setTitle(tr("&Hilfe"));
    LanguageMenu->setTitle(tr("&Sprache"));
    FQuitAction->setText(tr("&Beenden"));
    FShortcutsAction->setText(tr("&Tastenkürzel"));
    FAboutAction->setText(tr("Ü&ber A* in Graph"));
    const QString shown = TTranslations::Code(TTranslations::Instance().Language());
    for (QAction* action : LanguageActions)
        action->setChecked(action->objectName().endsWith(shown));
}

TMainWindow::~TMainWindow() {
    // Tearing down the widgets hides the Explorer's dock after this window's own members are
    // gone; its handlers read them, so they must not hear of it.
    disconnect(Explorer->Dock, nullptr, Explorer, nullptr);
}

// Goes through the entries of the four menus themselves and doesn't descend into submenus, so a
// shortcut set on an entry of a submenu would not be listed. In German the F1 entry becomes "F1",
// a tab and "Hilfe → Tastenkürzel".
QString TMainWindow::ShortcutList() const {
    QString text;
    for (const QMenu* menu : {FileMenu, ViewMenu, RunMenu, HelpMenu})
        for (const QAction* action : menu->actions()) {
            // Separators and submenu titles have no shortcut either and drop out here.
            if (action->shortcut().isEmpty())
                continue;
            QString name = action->text();
            // The ampersand only marks the access key in a menu; "Ü&ber" has to read "Über" in the
            // list.
            name.remove(QLatin1Char('&'));
            text += action->shortcut().toString(QKeySequence::NativeText) + QStringLiteral("\t") +
                    menu->title().remove(QLatin1Char('&')) + QStringLiteral(" → ") + name +
                    QLatin1Char('\n');
        }
    return text;
}

void TMainWindow::ShowShortcuts() {
    QMessageBox::information(this, tr("Tastenkürzel"), ShortcutList());
}

void TMainWindow::ShowAbout() {
    // The version is put in after the translation, so each translated text has to keep its %1.
    QMessageBox::about(
        this, tr("Über A* in Graph"),
        tr("<b>A* in Graph</b> %1<br><br>Knotenpunkte treiben auf einer Platte, verbinden sich "
           "und in jedem Bild sucht A* einen Pfad; oft benutzte Verbindungen werden zu breiten "
           "Spuren.<br><br>Lizenz: GPL-3.0 oder später.")
            .arg(QApplication::applicationVersion()));
}
