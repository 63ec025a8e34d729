// The window's languages on the offscreen platform: German by default with Qt's German dialogs,
// English on request in every text, the layout holding in both, and the choice kept in the
// test's own settings (Qt's test mode), never the user's.
#include "ShownPlate.h"
#include "qt/ComparisonTable.h"
#include "qt/Explorer.h"
#include "qt/ExplorerDock.h"
#include "qt/FileCommands.h"
#include "qt/MainWindow.h"
#include "qt/PlateText.h"
#include "qt/RunControl.h"
#include "qt/Translations.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>
#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Texts that read the same in German and English.
const QStringList SameInBoth = {
    QStringLiteral("Delete 10 Pts"),
    QStringLiteral("Attract/Repel"),
    QStringLiteral("Create Nodes"),
    QStringLiteral("Pause"),
    QStringLiteral("&Pause"),
    QStringLiteral("Explorer"),
    QStringLiteral("&Explorer"),
    QStringLiteral("&Deutsch"),
    QStringLiteral("&English"),
    QStringLiteral("A* in Graph"),
    QStringLiteral("f"),
    QStringLiteral("g"),
    QStringLiteral("h"),
    QStringLiteral("ms"),
    QStringLiteral("Dijkstra"),
};

// Every text the window shows, by the object that shows it (labels, buttons, group boxes,
// menus and their commands, the Explorer's chart, open list and comparison).
using TTexts = std::map<QString, QString>;

// Identifies a text by the address of its object, so keys can be compared between two looks at the
// same living window but not between two windows. Class and object name are there to make a
// failure message readable. The part tells apart texts that share one object, such as the cells of
// a table.
QString Key(const QObject* object, const QString& part = {}) {
    return QStringLiteral("%1 %2 %3")
        .arg(QString::number(reinterpret_cast<quintptr>(object), 16),
             object->metaObject()->className(), object->objectName() + part);
}

// Takes a snapshot that the tests compare before and after a change of language. Empty labels,
// buttons and titles are left out, so a text that becomes empty also changes the number of
// entries.
TTexts TextsOf(const TMainWindow& window) {
    TTexts texts;
    // A label that shows a picture has no text to translate.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->pixmap().isNull() && !label->text().isEmpty())
            texts[Key(label)] = label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (!button->text().isEmpty())
            texts[Key(button)] = button->text();
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        if (!box->title().isEmpty())
            texts[Key(box)] = box->title();
    for (const QMenu* menu : window.findChildren<QMenu*>())
        if (!menu->title().isEmpty())
            texts[Key(menu)] = menu->title();
    for (const QAction* action : window.findChildren<QAction*>())
        if (!action->isSeparator() && !action->text().isEmpty())
            texts[Key(action)] = action->text();
    // findChildren does not return the window itself, so its title is added by hand.
    texts[Key(&window)] = window.windowTitle();
    const TExplorerDock& dock = *window.Explorer->Dock;
    texts[Key(&dock)] = dock.windowTitle();
    for (const QAbstractSeries* series : dock.Chart->series())
        texts[Key(series)] = series->name();
    for (const QAbstractAxis* axis : dock.Chart->axes())
        if (!axis->titleText().isEmpty())
            texts[Key(axis)] = axis->titleText();
    // Header items are no QObjects and cannot be found as children, so they are keyed by the table
    // and their column.
    for (int column = 0; column < dock.OpenList->columnCount(); ++column)
        texts[Key(dock.OpenList, QString::number(column))] =
            dock.OpenList->horizontalHeaderItem(column)->text();
    const TComparisonTable& comparison = *dock.Comparison;
    // A header's part is the column alone, as in "2", and a cell's is row and column, as in "1,2",
    // so the two cannot collide. item() gives null for a cell that was not set, so the table must
    // have an item in every cell, even before there are figures.
    for (int column = 0; column < comparison.columnCount(); ++column) {
        texts[Key(&comparison, QString::number(column))] =
            comparison.horizontalHeaderItem(column)->text();
        for (int row = 0; row < comparison.rowCount(); ++row)
            texts[Key(&comparison, QStringLiteral("%1,%2").arg(row).arg(column))] =
                comparison.item(row, column)->text();
    }
    return texts;
}

// The button of a dialog's button box by its role.
QString ButtonText(const QWidget& dialog, QDialogButtonBox::ButtonRole role) {
    // Searching by role works in every language, where searching by text would not. The first
    // match wins, and an empty string means that no button has the role.
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == role)
                return button->text();
    return {};
}

// A label's box is its text's: the layout stacks labels whose boxes share a row below it.
QRect Box(const QWidget& widget) {
    if (qobject_cast<const QLabel*>(&widget) == nullptr)
        return widget.geometry();
    // Keeps the label's position and width but takes the height of one line of its font, so a tall
    // label does not count as covering what lies below its text.
    return {widget.pos(), QSize(widget.width(), widget.fontMetrics().height())};
}

// Hidden widgets do not count, so the window must be shown before this can find anything. Boxes
// that merely touch pass: one covering x 0 to 9 does not intersect one that starts at 10.
bool Overlap(const QWidget& a, const QWidget& b) {
    return a.isVisible() && b.isVisible() && Box(a).intersects(Box(b));
}

} // namespace

// Runs each test on a fresh window, in German, with the Explorer open and paused. The language
// belongs to the one TTranslations instance and outlives the window, so cleanup has to put it
// back, along with the folder of translations. The tests usually switch with Show and compare
// snapshots from TextsOf; the one for the menu triggers the language actions themselves and checks
// the kept choice.
class TLanguageTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void germanIsTheDefault();
    void germanDialogsSpeakQtsGerman();
    void englishCoversEveryText();
    void coreTextsAreShownTranslated_data();
    void coreTextsAreShownTranslated();
    void textsFitTheirWidgets_data();
    void textsFitTheirWidgets();
    void switchingBackGivesTheGermanTextsExactly();
    void comparedFiguresFollowTheLanguage();
    void explorerFitsBesideThePlateWindow_data();
    void explorerFitsBesideThePlateWindow();
    void menuSwitchesAndKeepsTheChoice();
    void missingTranslationFallsBackToGerman();

  private:
    void Show(TLanguage language) {
        // On failure QVERIFY leaves just this helper: the test is marked as failed, but its
        // remaining lines still run.
        QVERIFY(TTranslations::Instance().Show(language));
        // Delivers posted events, such as requests for a new layout, so that the caller sees the
        // window as it is after the switch.
        QCoreApplication::processEvents();
    }
    TMovePlate& Plate() const { return *FWindow->MovePlate; }
    // The message of the error dialog that clicking "Create Nodes" with count shows.
    QString CountError(const QString& count);

    std::unique_ptr<TMainWindow> FWindow;
};

void TLanguageTest::initTestCase() {
    // The settings go to the test's own folder; what a previous run kept is dropped.
    QStandardPaths::setTestModeEnabled(true);
    // A choice of English left by an earlier run would otherwise make germanIsTheDefault fail.
    // This has to follow the switch to test mode, which decides the folder that writableLocation
    // gives.
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/astar-graph/astar-graph.conf"));
    QApplication::setApplicationDisplayName(QStringLiteral("A* in Graph"));
}

void TLanguageTest::init() {
    // Set before the window is built, so its first texts are already German.
    Show(TLanguage::German);
    FWindow = std::make_unique<TMainWindow>();
    // Opens the Explorer, since the checks of layout skip widgets that are not visible.
    FWindow->Explorer->ExplorerAction->setChecked(true);
    // No frames: the Explorer's figures stay as they are between two looks.
    FWindow->Explorer->RunControl->TogglePause();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void TLanguageTest::cleanup() {
    // The window goes first, so it does not have to follow the resets below.
    FWindow.reset();
    // missingTranslationFallsBackToGerman points the instance at an empty folder. Left there, the
    // next switch to English would fail.
    TTranslations::Instance().SetFolder(QStringLiteral(":/i18n"));
    Show(TLanguage::German);
}

void TLanguageTest::germanIsTheDefault() {
    // Nothing has been chosen yet: initTestCase removed the settings, and Qt Test runs the slots
    // in the order of their declaration, this one first.
    QCOMPARE(TTranslations::Saved(), TLanguage::German);
    QCOMPARE(FWindow->FileMenu->title(), QStringLiteral("&Datei"));
    QCOMPARE(Plate().Lbl_Knoten->text(), QStringLiteral("Anzahl Knotenpunkte:"));
    QVERIFY(FWindow->findChild<QAction*>(QStringLiteral("Sprache_de"))->isChecked());
}

void TLanguageTest::germanDialogsSpeakQtsGerman() {
    // Qt's own translations are installed separately from this program, so their absence skips the
    // test instead of failing it.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_de.qm")))
        QSKIP("Qt's German translations (qt6-translations-l10n) are not installed");
    // The box is not shown: its standard buttons get their texts when they are created.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("A* in Graph"), QStringLiteral("Text"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QFileDialog files(FWindow.get());
    // A native dialog would have no Qt widgets whose texts could be read.
    files.setOption(QFileDialog::DontUseNativeDialog);
    // Makes the accepting button read as saving rather than opening.
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.show();
    QCOMPARE(ButtonText(files, QDialogButtonBox::AcceptRole), QStringLiteral("S&peichern"));
    QCOMPARE(ButtonText(files, QDialogButtonBox::RejectRole), QStringLiteral("Abbrechen"));
    QStringList labels;
    for (const QLabel* label : files.findChildren<QLabel*>())
        labels += label->text();
    QVERIFY2(labels.contains(QStringLiteral("Suchen in:")) &&
                 labels.contains(QStringLiteral("Datei&name:")),
             qPrintable(labels.join(u'|')));
    // English leaves Qt's dialogs in Qt's own English.
    Show(TLanguage::English);
    // The dialog is still the one built in German, so it has to change its texts while open.
    QCOMPARE(ButtonText(files, QDialogButtonBox::AcceptRole), QStringLiteral("Save"));
}

void TLanguageTest::englishCoversEveryText() {
    const TTexts german = TextsOf(*FWindow);
    Show(TLanguage::English);
    const TTexts english = TextsOf(*FWindow);
    // The sizes are compared first; after that at() would throw for a key that is gone, as when a
    // widget was replaced instead of given a new text.
    QCOMPARE(english.size(), german.size());
    for (const auto& [key, text] : german) {
        const QString shown = english.at(key);
        // The check works both ways: a listed text, a figure or the dash must stay as it is, and
        // any other text must change. A new text that is spelled alike in both languages therefore
        // has to be added to SameInBoth. front() needs a text that is not empty, so table cells
        // and series names must hold at least one character.
        if (SameInBoth.contains(text) || text.front().isDigit() || text == QStringLiteral("–"))
            QVERIFY2(shown == text, qPrintable(key + ": " + shown));
        else
            QVERIFY2(shown != text, qPrintable(key + " still reads " + text));
    }
    QCOMPARE(FWindow->FileMenu->title(), QStringLiteral("&File"));
    QCOMPARE(FWindow->LanguageMenu->title(), QStringLiteral("&Language"));
    QCOMPARE(Plate().Lbl_Knoten->text(), QStringLiteral("Number of nodes:"));
    QCOMPARE(Plate().Lbl_Pfad->text(), QStringLiteral("No path possible!"));
    QCOMPARE(FWindow->Explorer->Dock->Mode->text(), QStringLiteral("Mode: running"));
    QCOMPARE(FWindow->FileCommands->OpenAction->text(), QStringLiteral("&Open…"));
    QCOMPARE(FWindow->Explorer->CompareAction->text(), QStringLiteral("&Compare searches"));
    // The help lists the English commands.
    QVERIFY(FWindow->ShortcutList().contains(QStringLiteral("File → Quit")));
}

// Returns an empty string if no message box appeared, which then fails the caller's comparison.
QString TLanguageTest::CountError(const QString& count) {
    QString text;
    // Has to be queued before the click, because the click does not return while the modal dialog
    // is open. The timer fires inside the dialog's own event loop, reads the text and closes the
    // dialog, which lets the click return.
    QTimer::singleShot(0, this, [&text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    Plate().Edi_NrRed->setText(count);
    QTest::mouseClick(Plate().Button_Create, Qt::LeftButton);
    return text;
}

void TLanguageTest::coreTextsAreShownTranslated_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("no integer") << "abc"
                                << "'abc' is not a valid integer value.";
    // A value that reads like a placeholder stays as typed.
    QTest::newRow("placeholder") << "%2"
                                 << "'%2' is not a valid integer value.";
    // One above the limit of 20000. It is a valid integer, so it gets the message about the limit
    // and not the one about the number's form.
    QTest::newRow("past the limit")
        << "20001"
        << "'20001' more nodes are too many: at most 20000 nodes are possible.";
}

void TLanguageTest::coreTextsAreShownTranslated() {
    QFETCH(QString, count);
    QFETCH(QString, message);
    Show(TLanguage::English);
    // The message must match completely, so the typed value has to appear in it unchanged.
    QCOMPARE(CountError(count), message);
    // The core's own text stays German.
    QCOMPARE(PlateText("Kein weiterer Knotenpunkt: höchstens 20000 Knotenpunkte möglich"),
             QStringLiteral("No more nodes: at most 20000 nodes are possible"));
    QCOMPARE(PlateText("Pfad erstellt"), QStringLiteral("Path created"));
    // Every caption of the table of controls is known to the translation.
    for (const TSliderControl& control : SliderControls) {
        // PlateText passes an unknown text through without complaint, so a caption missing from
        // the translation would quietly stay German. This check makes that visible.
        QVERIFY(PlateTextSources().contains(QString::fromUtf8(control.Title.Caption)));
        // Requires each caption to differ from its source, so one that reads the same in English
        // would fail here.
        QVERIFY(Plate().SliderTitle(control.Slider)->text() !=
                QString::fromUtf8(control.Title.Caption));
    }
    // A text the translation does not know is shown as written.
    QCOMPARE(PlateText("1234"), QStringLiteral("1234"));
}

// The codes are turned into languages by FromCode. explorerFitsBesideThePlateWindow uses the same
// rows, so a language added here is tested there too.
void TLanguageTest::textsFitTheirWidgets_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << "de";
    QTest::newRow("English") << "en";
}

void TLanguageTest::textsFitTheirWidgets() {
    QFETCH(QString, language);
    // The result of FromCode is dereferenced at once, so every row must hold a code that it knows.
    Show(*TTranslations::FromCode(language.toStdString()));
    // The widest path label and node count.
    OpenWidestNodeCount(Plate().Driver());
    Plate().ImagePaintMouseMove(1, 1);
    QCoreApplication::processEvents();
    // Collects the widgets of all levels. The plate itself is not among its own children and is
    // added, so that its direct children are compared too.
    QList<QWidget*> parents = Plate().findChildren<QWidget*>();
    parents.append(&Plate());
    for (const QWidget* parent : parents) {
        // A widget's geometry is relative to its parent, so only siblings can be compared with
        // each other.
        const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* a : children) {
            // Asks this of labels alone; other widgets pass whatever their place. Hidden labels
            // are checked as well.
            QVERIFY2(!qobject_cast<const QLabel*>(a) || parent->rect().contains(a->geometry()),
                     qPrintable(Key(a) + " leaves its parent"));
            for (const QWidget* b : children)
                QVERIFY2(a == b || !Overlap(*a, *b), qPrintable(Key(a) + " overlaps " + Key(b)));
        }
    }
    // A slider's caption ends before its value begins.
    for (const TSliderControl& control : SliderControls) {
        // Measures the text and not the label's box, which may be wider. Both x values must refer
        // to the same parent for this to hold. A title at x 10 with a text 80 pixels wide needs
        // its value to start at 91 or later.
        const QLabel& title = *Plate().SliderTitle(control.Slider);
        QVERIFY2(title.x() + title.fontMetrics().horizontalAdvance(title.text()) <
                     Plate().SliderLabel(control.Slider)->x(),
                 qPrintable(title.text()));
    }
    // Leaves 8 pixels beside the text for the button's frame: a text 60 pixels wide needs a button
    // of at least 68.
    for (const QPushButton* button : Plate().findChildren<QPushButton*>())
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width(),
                 qPrintable(button->text()));
    // The same for titles, with 16 pixels to spare because the title is set in from the corners of
    // the box.
    for (const QGroupBox* box : Plate().findChildren<QGroupBox*>())
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->title()) + 16 <= box->width(),
                 qPrintable(box->title()));
    // The Explorer's labels get their whole text.
    for (const QLabel* label : FWindow->Explorer->Dock->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        // The rectangle is far larger than any label here, so it does not limit the text, and the
        // result is the width that the text needs unwrapped.
        const QRect needed =
            label->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), 0, label->text());
        // contentsRect leaves out the label's margins, so the text is held against the room it
        // really has.
        QVERIFY2(needed.width() <= label->contentsRect().width(), qPrintable(label->text()));
    }
}

void TLanguageTest::switchingBackGivesTheGermanTextsExactly() {
    const TTexts german = TextsOf(*FWindow);
    Show(TLanguage::English);
    Show(TLanguage::German);
    // Compares keys as well as texts. The keys contain addresses, so the same widgets must still
    // be there, each with exactly its first text.
    QVERIFY(TextsOf(*FWindow) == german);
    QCOMPARE(Plate().Lbl_Bedien01->text(),
             QStringLiteral("zuerst mit 'Create Nodes' einen Graphen erstellen"));
    QCOMPARE(Plate().GB_Graph->title(), QStringLiteral("Einstellungen Graph:"));
    QCOMPARE(Plate().Button_Delete->text(), QStringLiteral("Delete 10 Pts"));
}

// Figures in the table are texts too, made when they are shown, so a switch has to write them
// again without a new frame.
void TLanguageTest::comparedFiguresFollowTheLanguage() {
    TExplorer& explorer = *FWindow->Explorer;
    Plate().Button_CreateClick();
    explorer.CompareAction->trigger();
    // Frames until one whose start and goal are linked.
    const TFrameComparison& comparison = explorer.Comparison();
    const TCompareSearch& dijkstra = comparison.Search(TCompareOrder::Dijkstra);
    // The Explorer is paused, so each trigger steps the plate by hand. HasRows is asked first,
    // before the figures are read. The bound of 100 makes a plate on which no path appears fail at
    // the check below instead of looping for ever.
    for (int frame = 0; frame < 100 && !(comparison.HasRows() && dijkstra.Figures().Found); ++frame)
        explorer.StepAction->trigger();
    QVERIFY(comparison.HasRows() && dijkstra.Figures().Found);
    const TComparisonTable& table = *explorer.Dock->Comparison;
    // Reads the table anew at each call, row by row, so two calls can be compared as lists.
    const auto cells = [&table] {
        QStringList texts;
        for (int row = 0; row < table.rowCount(); ++row)
            for (int column = 0; column < TComparisonTable::ColumnCount; ++column)
                texts += table.Text(row, static_cast<TComparisonTable::TColumn>(column));
        return texts;
    };
    const QStringList german = cells();
    Show(TLanguage::English);
    // The loop above waited for Dijkstra's path, so this row can say yes. That path is a shortest
    // one, so its excess is zero, written with the sign ±.
    QCOMPARE(table.Text(1, TComparisonTable::Found), QStringLiteral("yes"));
    QCOMPARE(table.Text(1, TComparisonTable::Excess), QStringLiteral("±0%"));
    QCOMPARE(table.Text(3, TComparisonTable::Search), QStringLiteral("greedy search"));
    Show(TLanguage::German);
    // No frame was stepped in between, so any difference would come from the switches alone.
    QCOMPARE(cells(), german);
}

void TLanguageTest::explorerFitsBesideThePlateWindow_data() {
    textsFitTheirWidgets_data();
}

void TLanguageTest::explorerFitsBesideThePlateWindow() {
    QFETCH(QString, language);
    TExplorer& explorer = *FWindow->Explorer;
    Plate().Button_CreateClick();
    explorer.CompareAction->trigger();
    const TFrameComparison& comparison = explorer.Comparison();
    // Rows are enough here, since the test measures room and not results. No path needs to be
    // found.
    for (int frame = 0; frame < 100 && !comparison.HasRows(); ++frame)
        explorer.StepAction->trigger();
    QVERIFY(comparison.HasRows());
    // Switched after the table has been filled, so the widths are measured with real figures and
    // not with an empty table.
    Show(*TTranslations::FromCode(language.toStdString()));
    const TComparisonTable& table = *explorer.Dock->Comparison;
    const auto* scroll = explorer.Dock->findChild<QScrollArea*>();
    // Within a screen 1280 pixels wide, all columns and rows shown, once the layout has
    // settled.
    QTRY_VERIFY2(FWindow->width() <= 1280 &&
                     table.horizontalHeader()->length() <= table.viewport()->width() &&
                     table.verticalHeader()->length() <= table.viewport()->height(),
                 qPrintable(QStringLiteral("window %1, columns %2 in %3, rows %4 in %5")
                                .arg(FWindow->width())
                                .arg(table.horizontalHeader()->length())
                                .arg(table.viewport()->width())
                                .arg(table.verticalHeader()->length())
                                .arg(table.viewport()->height())));
    // The search's names may wrap between their words, beside their colour.
    for (int row = 0; row < table.rowCount(); ++row) {
        // Dereferenced, so each row must have an item in the column of names.
        const QTableWidgetItem& cell = *table.item(row, TComparisonTable::Search);
        // Room for the colour mark beside the name, with a gap of 4 pixels, or nothing if the cell
        // has no mark.
        const int colour =
            cell.data(Qt::DecorationRole).isValid() ? table.iconSize().width() + 4 : 0;
        // The line can break between words but not inside one, so the widest word decides. With an
        // icon 16 pixels wide, a word of 50 needs 50 + 20 + 8 = 78 pixels.
        for (const QString& word : cell.text().split(u' '))
            QVERIFY2(table.fontMetrics().horizontalAdvance(word) + colour + 8 <=
                         table.columnWidth(TComparisonTable::Search),
                     qPrintable(word));
    }
    // Every figure's column as wide as its header and cells need.
    for (int column = 1; column < table.columnCount(); ++column) {
        // The loop leaves out column 0, the names, which were measured word by word above. The
        // cast is needed because QTableView makes sizeHintForColumn protected, while it is public
        // in QAbstractItemView.
        const int cells = static_cast<const QAbstractItemView&>(table).sizeHintForColumn(column);
        // Header and cells can each be the wider one, depending on the language, so the larger of
        // the two counts.
        const int needed = std::max(table.horizontalHeader()->sectionSizeHint(column), cells);
        QVERIFY2(table.columnWidth(column) >= needed,
                 qPrintable(table.horizontalHeaderItem(column)->text()));
    }
    // Nothing of the Explorer cut off at its right.
    QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
    const auto* chart = explorer.Dock->findChild<QChartView*>();
    // The chart may lie several widgets deep, so its right edge is mapped into the viewport's
    // coordinates before it is compared with the viewport's width.
    QVERIFY(chart->mapTo(scroll->viewport(), QPoint(chart->width(), 0)).x() <=
            scroll->viewport()->width());
}

void TLanguageTest::menuSwitchesAndKeepsTheChoice() {
    // Triggers the menu's own action instead of calling Show, because keeping the choice is part
    // of what is tested.
    FWindow->findChild<QAction*>(QStringLiteral("Sprache_en"))->trigger();
    QCOMPARE(TTranslations::Instance().Language(), TLanguage::English);
    QCOMPARE(FWindow->ViewMenu->title(), QStringLiteral("&View"));
    QCOMPARE(TTranslations::Saved(), TLanguage::English);
    // In the test's settings, where Qt's test mode puts them.
    QVERIFY(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          QStringLiteral("/astar-graph/astar-graph.conf")));
    QVERIFY(FWindow->findChild<QAction*>(QStringLiteral("Sprache_en"))->isChecked());
    // Switching back also puts German into the settings, so the kept choice is German again for
    // whatever runs next.
    FWindow->findChild<QAction*>(QStringLiteral("Sprache_de"))->trigger();
    QCOMPARE(FWindow->ViewMenu->title(), QStringLiteral("&Ansicht"));
    QCOMPARE(TTranslations::Saved(), TLanguage::German);
}

void TLanguageTest::missingTranslationFallsBackToGerman() {
    const TTexts german = TextsOf(*FWindow);
    QTemporaryDir empty;
    // An empty folder stands for an installation without translations.
    TTranslations::Instance().SetFolder(empty.path());
    // Called directly, since the helper Show demands success and here the switch must be refused.
    QVERIFY(!TTranslations::Instance().Show(TLanguage::English));
    QCOMPARE(TTranslations::Instance().Language(), TLanguage::German);
    // Gives an error dialog or a late change of texts the chance to appear before the checks below
    // rule them out.
    QCoreApplication::processEvents();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(TextsOf(*FWindow) == german);
    // The menu must agree with the language in use, not with the one that was asked for.
    QVERIFY(FWindow->findChild<QAction*>(QStringLiteral("Sprache_de"))->isChecked());
}

QTEST_MAIN(TLanguageTest)
#include "LanguageTest.moc"
