#include "qt/MainWindow.h"

#include "qt/Explorer.h"
#include "qt/FileCommands.h"

#include <QAction>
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
    // The client area keeps its size; the window grows by the menu bar's height.
    MovePlate->setFixedSize(TMovePlate::ClientWidth, TMovePlate::ClientHeight);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TMainWindow::CreateMenus() {
    FileMenu = menuBar()->addMenu(QStringLiteral("&Datei"));
    ViewMenu = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    RunMenu = menuBar()->addMenu(QStringLiteral("&Lauf"));
    HelpMenu = menuBar()->addMenu(QStringLiteral("&Hilfe"));

    QAction* quit = FileMenu->addAction(QStringLiteral("&Beenden"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setObjectName(QStringLiteral("Beenden"));
    FileCommands = new TFileCommands(*this, *MovePlate, *FileMenu);

    QAction* keys =
        HelpMenu->addAction(QStringLiteral("&Tastenkürzel"), this, &TMainWindow::ShowShortcuts);
    keys->setShortcut(QKeySequence(Qt::Key_F1));
    HelpMenu->addAction(QStringLiteral("Ü&ber A* in Graph"), this, &TMainWindow::ShowAbout);
}

QString TMainWindow::ShortcutList() const {
    QString text;
    for (const QMenu* menu : {FileMenu, ViewMenu, RunMenu, HelpMenu})
        for (const QAction* action : menu->actions()) {
            if (action->shortcut().isEmpty())
                continue;
            QString name = action->text();
            name.remove(QLatin1Char('&'));
            text += action->shortcut().toString(QKeySequence::NativeText) + QStringLiteral("\t") +
                    menu->title().remove(QLatin1Char('&')) + QStringLiteral(" → ") + name +
                    QLatin1Char('\n');
        }
    return text;
}

void TMainWindow::ShowShortcuts() {
    QMessageBox::information(this, QStringLiteral("Tastenkürzel"), ShortcutList());
}

void TMainWindow::ShowAbout() {
    QMessageBox::about(
        this, QStringLiteral("Über A* in Graph"),
        QStringLiteral("<b>A* in Graph</b> %1<br><br>Knotenpunkte treiben auf einer Platte, "
                       "verbinden sich und in jedem Bild sucht A* einen Pfad; oft benutzte "
                       "Verbindungen werden zu breiten Spuren.<br><br>Lizenz: GPL-3.0 oder "
                       "später.")
            .arg(QApplication::applicationVersion()));
}
