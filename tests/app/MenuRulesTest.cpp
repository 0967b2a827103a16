/*
 * Checks which menu items are enabled, checked, captioned and routed to a part of the program, in
 * design, data and query record mode. Most of the rules are tested by the table in
 * menuOpens_data(): each row names a setup, a mode and a menu, openDocument() brings the window
 * into that state, and menuOpens() emits the menu's aboutToShow signal and compares the items. The
 * remaining tests cover the states at startup, the top-level menus, the command lock-out and the
 * format captions. Two tests walk through commandInfos() to check that a command in the table has
 * a part that runs it.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "CommandTable.h"
#include "DocumentSession.h"
#include "formats/Formats.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

// Bit flags that describe the document and clipboard a test starts with. They are combined with |,
// so WithFormula | WithPicture | CopiedRecord is 1 + 2 + 4 = 7, and openDocument() tests them one
// by one with &. A new flag needs the next free power of two. The table rows cast them to int
// because the "setup" column is declared as int, and QtTest checks a value's type against its
// column.
enum Setup {
    Plain = 0,
    WithFormula = 1,
    WithPicture = 2,
    CopiedRecord = 4,
    LongClipboard = 8,
    OtherClipboard = 16,
    BoldPrompt = 32,
    Snap = 64,
    NumericFirst = 128,
};

} // namespace

// Lets WindowMode be the type of a test data column and be fetched with QFETCH. The macro has to
// stand at global scope and before the first use of the type in a column.
Q_DECLARE_METATYPE(WindowMode)

/// The enabling rules each top-level menu applies as it opens, in each mode.
class MenuRulesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;

    // Looks up a menu item by object name. An item that opens a submenu is found through its
    // QMenu, whose menuAction() carries the enabled state and the caption. The result is null if
    // neither exists, so the table tests check the pointer before they use it.
    QAction *item(const QString &name) const
    {
        auto *action = f->window->findChild<QAction *>(name);
        if (!action) {
            if (auto *submenu = f->window->findChild<QMenu *>(name))
                action = submenu->menuAction();
        }
        return action;
    }

    // Builds the document the flags describe, writes it to the program folder, opens it and moves
    // the window to the wanted mode. The field types are changed before writing, so the window
    // gets them by loading the file. A failed check returns from this helper alone, and the
    // calling test goes on.
    void openDocument(int setup, WindowMode mode)
    {
        Document doc = sampleDocument(3, 2);
        if (setup & NumericFirst)
            doc.fields[0].type = FieldType::Numeric;
        if (setup & WithFormula)
            doc.fields[1].type = FieldType::Formula;
        if (setup & WithPicture)
            doc.fields[2].type = FieldType::Picture;
        // These two are assigned in both cases, not just switched on, so a row without the flag
        // starts from off whatever the sample document holds.
        doc.prompts[1].font.bold = (setup & BoldPrompt) != 0;
        doc.snapToGrid = (setup & Snap) != 0;
        const std::string path = f->inProgramFolder("RULES");
        QVERIFY(writeDocument(doc, path));
        QVERIFY(f->window->session().openWithoutDialog(path));
        // An opened document starts in design mode. EditLock leads from there to data mode, and
        // ViewQueryEdit from data to query record mode, so a query row takes both steps in this
        // order.
        if (mode != WindowMode::Design)
            f->window->runCommand(Command::EditLock);
        if (mode == WindowMode::QueryRecord)
            f->window->runCommand(Command::ViewQueryEdit);
        QCOMPARE(f->window->mode(), mode);
        // The clipboard is filled last, just before the test opens the menu. If several clipboard
        // flags were combined, the last one in this order would win, since each call sets the
        // whole text.
        if (setup & CopiedRecord)
            f->platform.setClipboardText("Dor" + std::string(doc.records[1]));
        // The prefix is the accepted one and the total is 3 + 31997 = 32000 characters, so the
        // length is what the paste rule has to refuse.
        if (setup & LongClipboard)
            f->platform.setClipboardText("Dor" + std::string(31997, 'x'));
        // The record is the same as for CopiedRecord, and the prefix differs in its third letter
        // alone. A rule that looked at fewer than three letters would let this text through.
        if (setup & OtherClipboard)
            f->platform.setClipboardText("Dog" + std::string(doc.records[1]));
    }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->writeConfiguration();
        f->start();
    }
    void cleanup() { f.reset(); }

    // Looks at the items as they are right after the start, with no document opened and no menu
    // shown. An item missing from the list below must be enabled, so a new command that starts
    // disabled has to be added there.
    void startupStates()
    {
        // Nothing is there to undo or redo yet.
        const QStringList disabled = {"MenuEditDate",
                                      "MenuEditCopyPicture",
                                      "MenuViewPlay",
                                      "MenuViewStop",
                                      "MenuEditUndo",
                                      "MenuEditRedo",
                                      "MenuViewFilterSelection",
                                      "MenuViewFilterExcluding",
                                      "MenuViewShowAll"};
        for (const CommandInfo &info : commandInfos()) {
            const QString name =
                QString::fromLatin1(info.objectName.data(), qsizetype(info.objectName.size()));
            QAction *action = item(name);
            QVERIFY2(action, qPrintable(name));
            QCOMPARE(action->isEnabled(), !disabled.contains(name));
            // Among the checkable items, the second grid size is the one that starts checked.
            if (action->isCheckable())
                QCOMPARE(action->isChecked(), name == QStringLiteral("MenuDesignGridSize2"));
        }
    }

    // A row lists just the items it makes a claim about. An empty list means that nothing is
    // checked for that state, not that no item has it.
    void menuOpens_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<WindowMode>("mode");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("unchecked");

        const auto design = WindowMode::Design;
        const auto data = WindowMode::Data;
        const auto query = WindowMode::QueryRecord;
        const QStringList none;
        // These belong to query record mode: the view rows expect them disabled in design and data
        // mode and enabled in query record mode.
        const QStringList queryItems = {"MenuViewApply", "MenuViewConditions", "MenuViewHistory",
                                        "MenuViewClear", "MenuViewExitQuery"};
        // Used both ways round: enabled in the design mode row, disabled in the data mode row.
        const QStringList designItems = {
            "MenuAddPicture",      "MenuAddLabel",   "MenuDeleteObject",
            "MenuColor",           "MenuBackGround", "MenuDesignFieldBack",
            "MenuDesignFieldFore", "MenuCenter",     "MenuToFront",
            "MenuToBack",          "MenuGrid",       "MenuDesignGridSize"};

        QTest::newRow("file in design")
            << 0 << design << "MenuFile" << QStringList{"MenuFileTemplate"}
            << QStringList{"MenuFilePrint"} << none << none;
        QTest::newRow("file in data") << 0 << data << "MenuFile" << QStringList{"MenuFilePrint"}
                                      << QStringList{"MenuFileTemplate"} << none << none;
        // The setup holds all that Recalc, Picture and Paste need in data mode, as the row with
        // the same flags further down shows. That they are disabled here is therefore due to the
        // mode alone.
        QTest::newRow("edit in design")
            << int(WithFormula | WithPicture | CopiedRecord) << design << "MenuEdit"
            << QStringList{"MenuEditLock"}
            << QStringList{"MenuEditRecalc", "MenuEditPicture", "MenuCopy",        "MenuPaste",
                           "MenuEditSearch", "MenuEditSum",     "MenuEditReplace", "MenuEditSort",
                           "MenuAddRecord",  "MenuDeleteRecord"}
            << none << QStringList{"MenuEditLock"};
        // The counterpart of the startup test for MenuEditDate: it starts disabled and is switched
        // on when the menu opens on a character field. The lock item is checked in data mode and
        // unchecked in design mode.
        QTest::newRow("edit in data, plain fields")
            << 0 << data << "MenuEdit"
            << QStringList{"MenuCopy",        "MenuEditSearch",   "MenuEditSum",
                           "MenuEditReplace", "MenuEditSort",     "MenuEditLock",
                           "MenuAddRecord",   "MenuDeleteRecord", "MenuEditDate"}
            << QStringList{"MenuEditRecalc", "MenuPaste", "MenuEditPicture", "MenuEditCopyPicture"}
            << QStringList{"MenuEditLock"} << none;
        QTest::newRow("edit in data, formula, picture and a copied record")
            << int(WithFormula | WithPicture | CopiedRecord) << data << "MenuEdit"
            << QStringList{"MenuEditRecalc", "MenuPaste", "MenuEditPicture", "MenuEditCopyPicture"}
            << none << none << none;
        QTest::newRow("paste refused for 32000 characters")
            << int(LongClipboard) << data << "MenuEdit" << none << QStringList{"MenuPaste"} << none
            << none;
        QTest::newRow("paste refused for other text")
            << int(OtherClipboard) << data << "MenuEdit" << none << QStringList{"MenuPaste"} << none
            << none;
        // Differs from the plain data row in the type of the first field, which is enough to keep
        // the date item off.
        QTest::newRow("insert date stays off on a numeric field")
            << int(NumericFirst) << data << "MenuEdit" << none << QStringList{"MenuEditDate"}
            << none << none;
        QTest::newRow("view in design")
            << int(WithPicture) << design << "MenuView" << none
            << queryItems + QStringList{"MenuQueryEdit", "MenuViewPicture"} << none << none;
        // The document has a picture here and in the design row above, so the difference in
        // MenuViewPicture comes from the mode.
        QTest::newRow("view in data")
            << int(WithPicture) << data << "MenuView"
            << QStringList{"MenuQueryEdit", "MenuViewPicture"}
            << queryItems + QStringList{"MenuViewPlay", "MenuViewStop"} << none << none;
        QTest::newRow("view in query record mode")
            << int(WithPicture) << query << "MenuView" << queryItems
            << QStringList{"MenuQueryEdit", "MenuViewPicture", "MenuViewPlay"} << none << none;
        // MenuGrid is checked because the Snap flag turned on the document's snapToGrid.
        // MenuEditLock is expected among the enabled items here as well as in the Edit menu rows.
        QTest::newRow("design in design mode")
            << int(Snap) << design << "MenuDesign" << designItems + QStringList{"MenuEditLock"}
            << QStringList{"MenuDraw"} << QStringList{"MenuGrid"} << none;
        QTest::newRow("design in data mode")
            << 0 << data << "MenuDesign" << none << designItems + QStringList{"MenuDraw"} << none
            << none;
        // This is a submenu. It is a QMenu with its own aboutToShow signal, so menuOpens() can
        // open it like a top-level menu.
        QTest::newRow("grid size") << 0 << design << "MenuDesignGridSize" << none << none
                                   << QStringList{"MenuDesignGridSize2"}
                                   << QStringList{"MenuDesignGridSize1", "MenuDesignGridSize3"};
        // No flag is set, so the first field keeps its character type and has no format to choose.
        // The next row makes it numeric and expects the format submenu to be enabled.
        QTest::newRow("field on a character field")
            << 0 << design << "MenuField"
            << QStringList{"MenuFieldInfo", "MenuAddPandF", "MenuFieldDelete"}
            << QStringList{"MenuFieldFormat"} << none << none;
        QTest::newRow("field on a numeric field")
            << int(NumericFirst) << design << "MenuField" << QStringList{"MenuFieldFormat"} << none
            << none << none;
        // The check marks follow the font of the first prompt. MenuTextNormal stands for a font
        // without any style, so bold alone is enough to uncheck it; the plain row below expects
        // the reverse.
        QTest::newRow("text on a bold prompt")
            << int(BoldPrompt) << design << "MenuText"
            << QStringList{"MenuTextFonts", "MenuTextBold", "MenuTextItalic", "MenuTextUnderline",
                           "MenuTextNormal"}
            << none << QStringList{"MenuTextBold"}
            << QStringList{"MenuTextItalic", "MenuTextUnderline", "MenuTextNormal"};
        QTest::newRow("text on a plain prompt")
            << 0 << design << "MenuText" << none << none << QStringList{"MenuTextNormal"}
            << QStringList{"MenuTextBold"};
    }

    void menuOpens()
    {
        QFETCH(int, setup);
        QFETCH(WindowMode, mode);
        QFETCH(QString, menu);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        QFETCH(QStringList, checked);
        QFETCH(QStringList, unchecked);
        openDocument(setup, mode);
        auto *opened = f->window->findChild<QMenu *>(menu);
        QVERIFY(opened);
        // Emitting the signal runs the enabling rules without showing a menu, which would need to
        // be closed again. The items are stale until then, so the document, mode and clipboard
        // must be ready before this line.
        emit opened->aboutToShow();
        // The pointer is tested first, so a misspelt or removed item fails with its name as the
        // message instead of crashing the test.
        for (const QString &name : enabled)
            QVERIFY2(item(name) && item(name)->isEnabled(), qPrintable(name));
        for (const QString &name : disabled)
            QVERIFY2(item(name) && !item(name)->isEnabled(), qPrintable(name));
        for (const QString &name : checked)
            QVERIFY2(item(name) && item(name)->isChecked(), qPrintable(name));
        for (const QString &name : unchecked)
            QVERIFY2(item(name) && !item(name)->isChecked(), qPrintable(name));
    }

    // The captions of the format items are set as the submenu opens, which is why they are read
    // after the signal. The comparison is exact, so the trailing spaces of the currency caption
    // count.
    void fieldFormatCaptionsFollowTheFieldType()
    {
        openDocument(NumericFirst, WindowMode::Design);
        auto *submenu = f->window->findChild<QMenu *>("MenuFieldFormat");
        emit submenu->aboutToShow();
        QCOMPARE(item("MenuFieldFOptions1")->text(), QStringLiteral("Currency     "));
        QVERIFY(item("MenuFieldFOptions1")->isChecked());
        QVERIFY(!item("MenuFieldFOptions2")->isChecked());
    }

    void fieldFormatCaptionsOfADateFieldShowToday()
    {
        openDocument(Plain, WindowMode::Design);
        Document &doc = f->window->document();
        // The field is changed in the open document, not in the file, so the submenu must read the
        // type and format at the moment it opens.
        doc.fields[0].type = FieldType::Date;
        doc.fields[0].format = 3;
        emit f->window->findChild<QMenu *>("MenuFieldFormat")->aboutToShow();
        for (int style = 1; style <= 5; ++style) {
            const QString name = QStringLiteral("MenuFieldFOptions%1").arg(style);
            // The expected text is formatted with the date and conventions of the fixture's
            // platform, the same source for all five styles, so the test does not depend on the
            // real clock or locale. Format 3 checks the third item and leaves the other four
            // unchecked.
            QCOMPARE(item(name)->text().toStdString(),
                     formatDate(style, f->platform.todayDate, f->platform.conventions));
            QCOMPARE(item(name)->isChecked(), style == 3);
        }
    }

    // Walks back from query record mode through data mode to design mode. No menu is opened on the
    // way, so the top-level menus must be updated by the change of mode itself. The Field menu
    // shows the order: still off after leaving the query, on after EditLock.
    void topLevelMenusFollowTheMode()
    {
        openDocument(Plain, WindowMode::QueryRecord);
        auto menuEnabled = [this](const char *name) {
            return f->window->findChild<QMenu *>(name)->menuAction()->isEnabled();
        };
        QVERIFY(!menuEnabled("MenuFile"));
        QVERIFY(!menuEnabled("MenuEdit"));
        QVERIFY(!menuEnabled("MenuDesign"));
        QVERIFY(menuEnabled("MenuView"));
        f->window->runCommand(Command::ViewExitQuery);
        QVERIFY(menuEnabled("MenuFile"));
        QVERIFY(menuEnabled("MenuEdit"));
        QVERIFY(!menuEnabled("MenuField"));
        f->window->runCommand(Command::EditLock);
        QVERIFY(menuEnabled("MenuField"));
        QVERIFY(menuEnabled("MenuText"));
    }

    // The lock-out disables the menus in the first list and the save button but leaves the Design
    // menu usable. Releasing it must bring them all back. No document is opened, so the window is
    // still in its startup state.
    void commandLockOut()
    {
        auto menuEnabled = [this](const char *name) {
            return f->window->findChild<QMenu *>(name)->menuAction()->isEnabled();
        };
        f->window->setCommandLockOut(true);
        for (const char *name : {"MenuFile", "MenuEdit", "MenuView", "MenuField", "MenuText"})
            QVERIFY2(!menuEnabled(name), name);
        QVERIFY(menuEnabled("MenuDesign"));
        QVERIFY(!f->window->toolStrip().button(ToolButton::SaveIt)->isEnabled());
        f->window->setCommandLockOut(false);
        for (const char *name :
             {"MenuFile", "MenuEdit", "MenuView", "MenuField", "MenuText", "MenuDesign"})
            QVERIFY2(menuEnabled(name), name);
        QVERIFY(f->window->toolStrip().button(ToolButton::SaveIt)->isEnabled());
    }

    // Captions are compared with their & marks, which set the underlined access key. An empty
    // QKeySequence stands for an item without a shortcut.
    void itemsCarryCaptionsAndShortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("save as") << "MenuFileSaveAs"
                                 << "Save Dorvane File &As" << QKeySequence("Ctrl+A");
        QTest::newRow("quick sum") << "MenuEditSum"
                                   << "&Quick Sum" << QKeySequence("Shift+F5");
        QTest::newRow("colour") << "MenuColor"
                                << "Label, Picture, and Prompt C&olor" << QKeySequence("Ctrl+F1");
        QTest::newRow("grid item") << "MenuDesignGridSize3"
                                   << "1/16\"" << QKeySequence();
        QTest::newRow("exit") << "MenuFileExit"
                              << "E&xit" << QKeySequence("Ctrl+X");
    }

    void everyItemHasOnePartThatRunsIt()
    {
        // A command no part lists would be chosen from its menu and do nothing at all.
        const CommandRouting &routing = f->window->commandRouting();
        for (const CommandInfo &info : commandInfos()) {
            const QString name =
                QString::fromLatin1(info.objectName.data(), qsizetype(info.objectName.size()));
            const bool submenu = f->window->findChild<QMenu *>(name) != nullptr;
            // Checks both directions at once: a submenu must have no part, and an ordinary item
            // must have one. A command that opens a submenu and is also listed by a part fails
            // here too.
            QVERIFY2(submenu == (routing.partFor(info.command) == nullptr), qPrintable(name));
        }
        // With two parts listing the same command, it would be unclear which one runs it.
        QVERIFY(routing.listedTwice().empty());
    }

    void everyItemIsCarriedOut_data()
    {
        QTest::addColumn<int>("command");
        // The object name serves as the row's tag and is read back in the test. QByteArray makes a
        // copy with the terminating zero that newRow() expects.
        for (const CommandInfo &info : commandInfos())
            QTest::newRow(QByteArray(info.objectName.data(), qsizetype(info.objectName.size())))
                << int(info.command);
    }

    // Runs one command per row and expects runCommand() to report that it was carried out. The
    // result of the command is not looked at.
    void everyItemIsCarriedOut()
    {
        // A part that lists a command but has no case for it would drop it without a trace.
        QFETCH(int, command);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        if (f->window->findChild<QMenu *>(name))
            QSKIP("a submenu carries out no command of its own");
        // A formula, a picture and a copied record give the commands that need one of them
        // something to work on.
        openDocument(WithFormula | WithPicture | CopiedRecord, WindowMode::Data);
        // Whatever dialog the command shows is closed as soon as it is up.
        QTimer closer;
        // The timer repeats, so a second dialog that follows the first is closed as well. It has
        // to be running before the command starts, because a modal dialog holds runCommand() in
        // its own event loop, and the timer fires from within that loop.
        closer.setInterval(5);
        connect(&closer, &QTimer::timeout, [] {
            // A popup is closed before a modal dialog, since it may be open on top of one. The
            // next tick then reaches the dialog.
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            else if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start();
        QVERIFY2(f->window->runCommand(Command(command)), qPrintable(name));
    }

    void itemsCarryCaptionsAndShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QAction *action = item(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
    }
};

DORVANE_QTEST_MAIN(MenuRulesTest)
#include "MenuRulesTest.moc"
