/*
 * Sends mouse and key events to the program's main window, then compares what the table shows with
 * the fields stored in the document, the form behind the table and the fixture's record of beeps,
 * messages and clipboard. The helpers turn a field, cell or header into window coordinates, and
 * the tests are built from them. A fixture of five records with the table already open is made for
 * each run of a test and dropped after it. Tests that need another document put a new fixture in
 * its place and must open the table again. Rows count from 0 and records from 1, so without a
 * query row 2 is record 3.
 */
#include "RecordFixture.h"
#include "TestMessageFilter.h"

#include "CommandTable.h"
#include "PageView.h"
#include "RecordTableModel.h"
#include "SearchDialog.h"
#include "TableView.h"
#include "common/Charset.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTimer>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// The table of records through the window: shown by its shortcut, browsed, typed into and
/// sorted with the mouse and the keys as the user does.
class TableViewTest : public QObject
{
    Q_OBJECT

private:
    // The helpers below go through this pointer on each call, so they follow a test that replaces
    // the fixture. References and widgets taken from the old fixture die with it. In such a
    // replacement the new fixture is built before the old one is destroyed.
    std::unique_ptr<RecordFixture> f;

    MainWindow &window() { return *f->window; }
    TableView &table() { return window().tableView(); }
    QWindow *handle() { return window().windowHandle(); }
    QString counter() { return window().toolStrip().recordCounter()->text(); }

    // The same keys show and hide the table, so the result depends on the state before. init()
    // leaves the table shown, and a first call in a test hides it unless the fixture was replaced.
    void toggleTable()
    {
        QTest::keyClick(handle(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    }
    /// The column of field i.
    int columnOf(int i)
    {
        for (int c = 0; c < table().model()->columnCount(); ++c)
            if (table().records().fieldOfColumn(c) == i)
                return c;
        // Reached when no column shows the field. Column 0, for example, holds the record number.
        return -1;
    }
    // The centre of the cell in window coordinates, as events are sent to the window and not to
    // the table.
    QPoint cellPoint(int row, int column)
    {
        // Must come before visualRect(), which gives the place at the current scroll position.
        // Without it a cell out of sight would yield a point outside the viewport.
        table().scrollTo(table().model()->index(row, column)); // as the user scrolls to it
        const QRect rect = table().visualRect(table().model()->index(row, column));
        return table().viewport()->mapTo(&window(), rect.center());
    }
    void clickCell(int row, int column)
    {
        // Sent to the window, which finds the widget under the point, so focus and selection
        // change as with a real click.
        QTest::mouseClick(handle(), Qt::LeftButton, {}, cellPoint(row, column));
    }
    void clickHeader(int column)
    {
        QHeaderView *header = table().horizontalHeader();
        // The middle of the section, because a press near its edge would take hold of the resize
        // handle instead of sorting.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(handle(), Qt::LeftButton, {},
                          header->viewport()->mapTo(&window(), QPoint(x, header->height() / 2)));
    }
    QString cell(int row, int column)
    {
        return table().model()->index(row, column).data().toString();
    }
    // Keys go to whichever widget has the focus: the first one can open the cell's editor and the
    // rest then land in it. toLatin1() turns characters outside Latin-1 into 0, so this suits
    // plain text only; other characters need QTest::sendKeyEvent().
    void typeIntoWindow(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(handle(), c.toLatin1());
    }
    /// The cell's open editor of the given kind, or null.
    template<typename Editor>
    Editor *cellEditor(int row, int column)
    {
        // The cast also gives null for an open editor of another kind, so a negative check rules
        // out just the kind asked for.
        return qobject_cast<Editor *>(table().indexWidget(table().model()->index(row, column)));
    }
    /// Opens a menu of the menu bar with the mouse.
    QMenu *openMenu(const char *name) { return f->openMenu(name); }
    /// Clicks the item of an open menu (or the open pop-up menu) by its object name.
    void chooseItem(QMenu *menu, const QString &name)
    {
        // A failed check in this helper returns from the helper alone. The test is marked as
        // failed, but the calling function goes on.
        QVERIFY(menu);
        QAction *action = nullptr;
        for (QAction *item : menu->actions())
            if (item->objectName() == name)
                action = item;
        QVERIFY2(action, qPrintable(name));
        // A click on a disabled item would not trigger it, so this fails here with the item's
        // name.
        QVERIFY2(action->isEnabled(), qPrintable(name));
        // An open menu is a window of its own, so the item's geometry needs no mapping to the main
        // window.
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(action).center());
        QTRY_VERIFY(!menu->isVisible());
    }
    QMenu *popupMenu() { return WindowFixture::popupMenu(); }
    /// The window that takes the keys: the open drop-down's while one is open.
    QWindow *keyWindow()
    {
        // Looked up afresh on each call, since a key may close the drop-down. The next key then
        // goes to the main window, where the cell's editor is.
        QWidget *popup = QApplication::activePopupWidget();
        return popup ? popup->windowHandle() : handle();
    }

private slots:
    // Runs before each test function and before each data row, so no test sees the changes of
    // another.
    void init()
    {
        f = std::make_unique<RecordFixture>(5);
        toggleTable();
        QVERIFY(table().isVisible());
    }
    // Runs after a failed test too, so the window and its document are gone before the next
    // init().
    void cleanup() { f.reset(); }

    void showsTheRecordsInsteadOfTheForm()
    {
        QVERIFY(window().commands().action(Command::ViewTable)->isChecked());
        QVERIFY(!window().pageView().viewport()->isVisible());
        QCOMPARE(table().model()->rowCount(), 5);
        QCOMPARE(table().model()->columnCount(), 7);
        QCOMPARE(table().model()->headerData(columnOf(Amount), Qt::Horizontal).toString(),
                 QStringLiteral("Amount"));
        // Row 2 is record 3: column 0 shows its number, Amount holds 3 and Double computes 2 x 3 =
        // 6.
        QCOMPARE(cell(2, 0), QStringLiteral("3"));
        QCOMPARE(cell(2, columnOf(Amount)), QStringLiteral("$3.00"));
        QCOMPARE(cell(2, columnOf(Double)), QStringLiteral("$6.00"));
        // The role may carry a vertical flag as well, so only the bit for right alignment is
        // compared.
        QCOMPARE(table().model()->index(2, columnOf(Amount)).data(Qt::TextAlignmentRole).toInt() &
                     Qt::AlignRight,
                 int(Qt::AlignRight));

        toggleTable();
        QVERIFY(!table().isVisible());
        QVERIFY(window().pageView().viewport()->isVisible());
        QVERIFY(!window().commands().action(Command::ViewTable)->isChecked());

        // Design mode has no records to list: the command only beeps.
        QTest::keyClick(handle(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(window().mode(), WindowMode::Design);
        // The count runs on through the life of the fixture, so the tests compare it with a value
        // taken just before the step.
        const int beeps = f->platform.beeps();
        toggleTable();
        QCOMPARE(f->platform.beeps(), beeps + 1);
        QVERIFY(!table().isVisible());
        QVERIFY(window().pageView().viewport()->isVisible());
    }

    void selectingARowMakesItsRecordCurrentAndEnterShowsItInTheForm()
    {
        // Row 3 is record 4. Ctrl+Right then goes on to record 5, which is row 4.
        clickCell(3, columnOf(Name));
        QCOMPARE(f->doc().currentRecord, 4);
        QCOMPARE(counter(), QStringLiteral("4 of 5"));
        QTest::keyClick(handle(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(table().currentIndex().row(), 4); // the record keys move the selection

        // No cell is being typed into here, so Enter leaves the table and the form shows record 5,
        // the current one.
        QTest::keyClick(handle(), Qt::Key_Return);
        QVERIFY(!table().isVisible());
        QCOMPARE(window().pageView().fieldBox(Name)->text(), QStringLiteral("Name 5"));
        QCOMPARE(f->lineEditor(Name)->text(), QStringLiteral("Name 5"));

        toggleTable();
        QTest::mouseDClick(handle(), Qt::LeftButton, {}, cellPoint(1, columnOf(Name)));
        QVERIFY(!table().isVisible());
        QCOMPARE(f->doc().currentRecord, 2);
        QCOMPARE(f->lineEditor(Name)->text(), QStringLiteral("Name 2"));
    }

    void typingIntoACellEditsTheFieldAsTheFormDoes()
    {
        clickCell(1, columnOf(Amount));
        typeIntoWindow(QStringLiteral("12.5"));
        QTest::keyClick(handle(), Qt::Key_Return);
        // Enter stores the value in the field's format, 12.5 as $12.50, and Double follows at once
        // with 2 x 12.50 = 25.00, both in the record and in its cell.
        QCOMPARE(f->stored(2, Amount), std::string("$12.50"));
        QCOMPARE(f->stored(2, Double), std::string("$25.00"));
        QCOMPARE(cell(1, columnOf(Double)), QStringLiteral("$25.00"));
        QVERIFY(f->doc().changed);
        QVERIFY(table().isVisible()); // Enter ends the typing, not the table

        clickCell(0, columnOf(Born));
        typeIntoWindow(QStringLiteral("31/31/95"));
        QTest::keyClick(handle(), Qt::Key_Return);
        // There is no month 31. The platform object of the fixture collects the messages, and the
        // last one is the one raised by this Enter.
        QCOMPARE(f->platform.messageTexts().back(), std::string("31/31/95 Is An Invalid Date!"));

        // A computed value takes no typing.
        clickCell(2, columnOf(Double));
        typeIntoWindow(QStringLiteral("99"));
        QTest::keyClick(handle(), Qt::Key_Return);
        // Still 2 x 3.00 from the untouched Amount of record 3.
        QCOMPARE(f->stored(3, Double), std::string("$6.00"));
    }

    void theCellThatTakesTheTypingIsFramedInItsRow()
    {
        clickCell(1, columnOf(Amount));
        // Moves the current cell off Amount, so that below Amount can stand for a plain cell of
        // the selected row.
        QTest::keyClick(handle(), Qt::Key_Left);
        const int current = table().currentIndex().column();
        const QImage shot = table().viewport()->grab().toImage();
        const auto edgeOf = [&](int column) {
            const QRect rect = table().visualRect(table().model()->index(1, column));
            // One pixel inside the left edge at half height, where the frame runs and no text
            // reaches. The picture is of the viewport, and visualRect() uses the same coordinates.
            return shot.pixelColor(rect.left() + 1, rect.center().y());
        };
        // Framed in the colour of the selected text, plain against the row's highlight.
        QCOMPARE(edgeOf(current), table().palette().color(QPalette::HighlightedText));
        // Column 0 is the reference for an unframed cell, so the current cell must not be column
        // 0.
        QCOMPARE(edgeOf(columnOf(Amount)), edgeOf(0)); // the rest of the row alike
    }

    void listCellsDropDownTheChoicesAndChoosingStoresAsTheFormDoes()
    {
        const int column = columnOf(Colours);
        clickCell(1, column);
        QTest::keyClick(handle(), Qt::Key_F2);
        auto *list = cellEditor<QComboBox>(1, column);
        QVERIFY(list);
        // The list drops down by itself after F2, but only once events have run, hence the wait.
        // Keys sent earlier would go to the main window.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), QStringLiteral("Blue")); // the form's order: case ignored
        QCOMPARE(list->currentText(), QStringLiteral("Blue"));
        // Opening the list alone must not mark the document as changed.
        QVERIFY(!f->doc().changed);
        QTest::keyClick(keyWindow(), Qt::Key_Down);
        QTest::keyClick(keyWindow(), Qt::Key_Return);
        QTRY_VERIFY(!cellEditor<QComboBox>(1, column));
        // Blue was current, so one Down reaches green, and Return stores it without a further key
        // to end the cell.
        QCOMPARE(f->stored(2, Colours), std::string("green"));
        QCOMPARE(cell(1, column), QStringLiteral("green"));
        QVERIFY(f->doc().changed);
        QCOMPARE(f->list(Colours)->currentText(), QStringLiteral("green")); // the form follows
        // The letter typed next reaches the table only if closing the list gave the focus back.
        QVERIFY(table().hasFocus());

        // A typed letter picks the choice it begins; Escape leaves the value as it was.
        QTest::keyClick(handle(), Qt::Key_R);
        // Stored straight from the letter, with no editor to open or confirm.
        QCOMPARE(f->stored(2, Colours), std::string("red"));
        QTest::keyClick(handle(), Qt::Key_F2);
        QTRY_VERIFY(QApplication::activePopupWidget());
        // Moves the highlight away from red, so that a value kept by mistake would show. The first
        // Escape closes the drop-down and the second the cell's editor.
        QTest::keyClick(keyWindow(), Qt::Key_Up);
        QTest::keyClick(keyWindow(), Qt::Key_Escape);
        QTest::keyClick(keyWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!cellEditor<QComboBox>(1, column));
        QCOMPARE(f->stored(2, Colours), std::string("red"));
    }

    void dataListCellsShowTheItemsAndChoosingOneStoresNothing()
    {
        // Each item is followed by the separator, the last one too.
        const std::string items = std::string("one") + ITEM_SEP + "two" + ITEM_SEP;
        f = std::make_unique<RecordFixture>(3, [&] {
            Document doc = recordDocument(3);
            field(doc, Born).type = FieldType::DataList;
            setFieldValue(doc.records.edit(1), Born, items);
            return doc;
        }());
        toggleTable();
        // Cleared after the set-up, so that the check at the end sees just what choosing an item
        // did.
        f->doc().changed = false;
        const int column = columnOf(Born);
        QCOMPARE(cell(0, column), QStringLiteral("one"));
        clickCell(0, column);
        QTest::keyClick(handle(), Qt::Key_F2);
        auto *list = cellEditor<QComboBox>(0, column);
        QVERIFY(list);
        QCOMPARE(list->count(), 2);
        // The drop-down runs against the stored order: two, stored last, comes first with the
        // number 000, while the cell itself shows one.
        QCOMPARE(list->itemText(0), QStringLiteral("000. two"));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(keyWindow(), Qt::Key_Down);
        QTest::keyClick(keyWindow(), Qt::Key_Return);
        QTRY_VERIFY(!cellEditor<QComboBox>(0, column));
        // Choosing in a data list only looks at the items: the stored text keeps both in their
        // order.
        QCOMPARE(f->stored(1, Born), items);
        QVERIFY(!f->doc().changed);
    }

    void pictureAndFormulaCellsTakeNoTypingAndADoubleClickGoesToTheForm()
    {
        f = std::make_unique<RecordFixture>(3, [] {
            Document doc = recordDocument(3);
            field(doc, Born).type = FieldType::Picture;
            return doc;
        }());
        toggleTable();
        f->doc().changed = false;
        // Born is a picture in this document and Double a formula. Both must refuse the key and
        // keep their value.
        for (const int i : {int(Born), int(Double)}) {
            const std::string before = f->stored(2, i);
            clickCell(1, columnOf(i));
            typeIntoWindow(QStringLiteral("7"));
            QVERIFY(!cellEditor<QLineEdit>(1, columnOf(i)));
            QCOMPARE(f->stored(2, i), before);
        }
        QVERIFY(!f->doc().changed);
        // With nothing to edit in the cell, the double click shows record 2 in the form instead.
        QTest::mouseDClick(handle(), Qt::LeftButton, {}, cellPoint(1, columnOf(Born)));
        QVERIFY(!table().isVisible());
        QCOMPARE(f->doc().currentRecord, 2);
    }

    void noteCellsTakeSeveralLinesAndEnterEndsTheCell()
    {
        const int column = columnOf(Notes);
        clickCell(0, column);
        typeIntoWindow(QStringLiteral("ab"));
        // Valid only while the cell is open. After Enter closes it, the next editor has to be
        // looked up again.
        auto *note = cellEditor<QPlainTextEdit>(0, column);
        QVERIFY(note);
        QVERIFY(note->height() > 3 * table().rowHeight(0));             // over the rows below
        QVERIFY(table().viewport()->rect().contains(note->geometry())); // not cut off
        // Alt+Enter and Shift+Enter both start a new line inside the note, and plain Enter ends
        // it.
        QTest::keyClick(handle(), Qt::Key_Return, Qt::AltModifier);
        typeIntoWindow(QStringLiteral("cd"));
        QTest::keyClick(handle(), Qt::Key_Return, Qt::ShiftModifier);
        typeIntoWindow(QStringLiteral("ef"));
        QTest::keyClick(handle(), Qt::Key_Return);
        QTRY_VERIFY(!cellEditor<QPlainTextEdit>(0, column));
        // The record holds line ends as CR LF, while the editor gives them back as a bare line
        // feed, as the comparison after F2 shows.
        QCOMPARE(f->stored(1, Notes), std::string("ab\r\ncd\r\nef"));
        QCOMPARE(cell(0, column), QStringLiteral("ab \u2026")); // the first line, more follow
        QVERIFY(f->doc().changed);
        QVERIFY(table().isVisible());

        // Enter moved down a row, as in a spreadsheet. F2 shows all the lines again; Escape
        // keeps them.
        QCOMPARE(table().currentIndex().row(), 1);
        QTest::keyClick(handle(), Qt::Key_Up);
        QTest::keyClick(handle(), Qt::Key_F2);
        note = cellEditor<QPlainTextEdit>(0, column);
        QVERIFY(note);
        QCOMPARE(note->toPlainText(), QStringLiteral("ab\ncd\nef"));
        QTest::keyClick(handle(), Qt::Key_Escape);
        QTRY_VERIFY(!cellEditor<QPlainTextEdit>(0, column));
        QCOMPARE(f->stored(1, Notes), std::string("ab\r\ncd\r\nef"));
    }

    void charactersARecordCannotHoldAreRefusedWithABeep_data()
    {
        // The one-line editor and the note editor are different widgets, so each is tried.
        QTest::addColumn<int>("fieldNumber");
        QTest::newRow("character") << int(Name);
        QTest::newRow("note") << int(Notes);
    }
    void charactersARecordCannotHoldAreRefusedWithABeep()
    {
        QFETCH(int, fieldNumber);
        clickCell(0, columnOf(fieldNumber)); // the cell of the current record
        const int beeps = f->platform.beeps();
        // Opens the editor first, so the characters that follow meet an open cell.
        typeIntoWindow(QStringLiteral("x"));
        // Neither l with stroke nor the ideograph has a Windows-1252 form.
        for (const QString &refused : {QStringLiteral("\u0142"), QStringLiteral("\u4e2d")})
            QTest::sendKeyEvent(QTest::Click, handle(), Qt::Key_unknown, refused, {});
        // One beep for each of the two refused characters.
        QCOMPARE(f->platform.beeps(), beeps + 2);
        // o umlaut, whose code the files reserve, is held as its stand-in.
        for (const QString &held : {QStringLiteral("\u00e9"), QStringLiteral("\u00f6")})
            QTest::sendKeyEvent(QTest::Click, handle(), Qt::Key_unknown, held, {});
        QTest::keyClick(handle(), Qt::Key_Return);
        // Four bytes: x, E9 for e acute, then 8F and a plain o, which together stand for o umlaut.
        // The escape ends before the o because o is no hexadecimal digit.
        QCOMPARE(f->stored(1, fieldNumber), std::string("x\xe9\x8Fo"));
        QCOMPARE(f->platform.beeps(), beeps + 2);
    }

    void aCommandTakesTheCellBeingTypedFirst()
    {
        clickCell(1, columnOf(Name));
        typeIntoWindow(QStringLiteral("Zed"));
        QVERIFY(cellEditor<QLineEdit>(1, columnOf(Name)));
        QTest::keyClick(handle(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f->stored(2, Name), std::string("Zed"));
        // Shows the order: had the cell been stored after the save, the document would count as
        // changed again.
        QVERIFY(!f->doc().changed);
        QVERIFY(!cellEditor<QLineEdit>(1, columnOf(Name)));
        const auto saved = readFileBytes(f->inProgramFolder("RECORDS") + ".DNV");
        QVERIFY(saved && saved->find("Zed") != std::string::npos);

        // Adding a record from the middle of a cell keeps the cell's text on its own record.
        clickCell(2, columnOf(Amount));
        typeIntoWindow(QStringLiteral("7"));
        QTest::keyClick(handle(), Qt::Key_R, Qt::ControlModifier);
        // The 7 belongs to record 3. Were the cell stored after the new record became current, it
        // would land in record 6.
        QCOMPARE(f->stored(3, Amount), std::string("$7.00"));
        QCOMPARE(table().model()->rowCount(), 6);
    }

    void recordCommandsWorkFromTheTable()
    {
        clickCell(1, columnOf(Name));
        QTest::keyClick(handle(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(table().model()->rowCount(), 6);
        // The new record goes to the end and becomes current: row 5 is record 6.
        QCOMPARE(table().currentIndex().row(), 5);
        QCOMPARE(counter(), QStringLiteral("6 of 6"));
        QVERIFY(table().isVisible());

        // Copy Record is the Edit menu's; Ctrl+C in the table copies the cells.
        clickCell(2, columnOf(Name));
        chooseItem(openMenu("MenuEdit"), "MenuCopy");
        // The whole record in its stored form behind a fixed prefix, taken from row 2, which is
        // record 3.
        QCOMPARE(f->platform.clipboardText(), "Dor" + std::string(f->doc().records[3]));
    }

    void headerClicksSortAscendingThenDescending_data()
    {
        QTest::addColumn<int>("fieldNumber");
        QTest::addColumn<QStringList>("ascending");
        QTest::addColumn<QStringList>("descending");
        // After the shared "Name 1" the shorter text comes first, and 1 sorts before 3, so Name 10
        // stands before Name 3. Compared as text the amounts would run $1.00, $10.00, $3.00; by
        // value 10 comes last.
        QTest::newRow("character, by character code")
            << int(Name) << QStringList{"Name 1", "Name 10", "Name 3"}
            << QStringList{"Name 3", "Name 10", "Name 1"};
        QTest::newRow("numeric, by value") << int(Amount) << QStringList{"$1.00", "$3.00", "$10.00"}
                                           << QStringList{"$10.00", "$3.00", "$1.00"};
    }
    void headerClicksSortAscendingThenDescending()
    {
        QFETCH(int, fieldNumber);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        f = std::make_unique<RecordFixture>(3, [] {
            Document doc = recordDocument(3);
            // The records start as 1, 10, 3. By Name that is already ascending, so there the sort
            // indicator and the changed flag show that the click sorted.
            setFieldValue(doc.records.edit(2), Name, "Name 10");
            setFieldValue(doc.records.edit(2), Amount, "10");
            return doc;
        }());
        toggleTable();
        const int column = columnOf(fieldNumber);
        const auto columnTexts = [&] {
            return QStringList{cell(0, column), cell(1, column), cell(2, column)};
        };
        clickHeader(column);
        QCOMPARE(columnTexts(), ascending);
        QCOMPARE(table().horizontalHeader()->sortIndicatorSection(), column);
        QCOMPARE(table().horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        // Without a query, sorting moves the records themselves, which changes the document.
        QVERIFY(f->doc().changed);
        QCOMPARE(counter(), QStringLiteral("1 of 3"));
        clickHeader(column);
        QCOMPARE(columnTexts(), descending);
        QCOMPARE(table().horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // The form behind the table must follow to the record that is now first.
        QCOMPARE(f->lineEditor(Name)->text(), cell(0, columnOf(Name)));
    }

    void withAQueryOnlyTheMatchesShowAndSortingKeepsTheRecordOrder()
    {
        // Hides the table while the query is set up by hand, so that showing it again brings up
        // the new rows.
        toggleTable();
        Document &doc = f->doc();
        doc.query.applied = true;
        // Entry 0 is unused and positions count from 1, so row r shows matches[r + 1]: three rows
        // for records 2, 4 and 5, and row 1 is record 4.
        doc.query.matches = {0, 2, 4, 5};
        doc.query.position = 1;
        doc.currentRecord = 2;
        doc.changed = false;
        window().runCommand(Command::EditLock); // refused while a query is applied: a redraw
        toggleTable();
        QCOMPARE(table().model()->rowCount(), 3);
        QCOMPARE(cell(1, 0), QStringLiteral("4"));
        clickCell(2, columnOf(Name));
        QCOMPARE(doc.currentRecord, 5);
        QCOMPARE(counter(), QStringLiteral("3 of 3"));
        clickHeader(columnOf(Amount));
        // The matches already stand in ascending order of Amount, so it takes the second,
        // descending click to see them move.
        clickHeader(columnOf(Amount));
        QCOMPARE(doc.query.matches, (std::vector<int>{0, 5, 4, 2}));
        QCOMPARE(cell(0, 0), QStringLiteral("5"));
        // With a query applied only the list of matches is reordered. The records stay in place
        // and nothing needs saving.
        QVERIFY(!doc.changed);
    }

    // While "Continue Searching?" waits, the table shows the record found, also a match of a
    // query away from the one the search started on.
    void aSearchShowsTheRecordFoundInTheTable()
    {
        toggleTable();
        Document &doc = f->doc();
        doc.query.applied = true;
        doc.query.matches = {0, 2, 4, 5};
        doc.query.position = 1;
        doc.currentRecord = 2;
        window().runCommand(Command::EditLock); // refused while a query is applied: a redraw
        toggleTable();
        QCOMPARE(table().currentIndex().row(), 0);

        // Queued before F3 is pressed, because the key click returns only after the search is
        // over. Both timers do their work while the dialog is open.
        QTimer::singleShot(0, qApp, [] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            dialog->findChild<QLineEdit *>("Text1")->setText("Name 4");
            dialog->findChild<QAbstractButton *>("ComSearch")->click();
        });
        // Impossible values, so the comparisons below fail if the question was never seen.
        int rowWhileAsked = -1;
        int recordWhileAsked = -1;
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto *dialog = window().findChild<SearchDialog *>();
            // Checks again at each tick until the dialog has turned from asking for the text to
            // asking whether to go on.
            if (!dialog || !dialog->isVisible() ||
                dialog->mode() != SearchDialogMode::ContinueSearching)
                return;
            poll->deleteLater();
            // Read before Cancel is clicked, as the point is what the table shows while the
            // question is still open.
            rowWhileAsked = table().currentIndex().row();
            recordWhileAsked = table().records().recordOfRow(rowWhileAsked);
            dialog->findChild<QAbstractButton *>("ComCancel")->click();
        });
        poll->start(5);
        QTest::keyClick(handle(), Qt::Key_F3);
        // Name 4 is record 4, the second of the matches 2, 4 and 5, hence row 1 and "2 of 3".
        QCOMPARE(recordWhileAsked, 4);
        QCOMPARE(rowWhileAsked, 1);
        QCOMPARE(table().currentIndex().row(), 1);
        QCOMPARE(counter(), QStringLiteral("2 of 3"));
    }

    // The query record is typed in the form; leaving it brings the table back with the keys.
    void leavingTheQueryRecordGivesTheKeysBackToTheTable()
    {
        QTest::keyClick(handle(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(window().mode(), WindowMode::QueryRecord);
        QVERIFY(!table().isVisible());
        // The focus reaches the form's first field only after events have run.
        QTRY_COMPARE(QApplication::focusWidget(), f->view().editorOf(Name));
        auto *exit = window().findChild<QAbstractButton *>("ComQueryCancel");
        QVERIFY(exit && exit->isVisible());
        QTest::mouseClick(handle(), Qt::LeftButton, {},
                          exit->mapTo(&window(), exit->rect().center()));
        QCOMPARE(window().mode(), WindowMode::Data);
        QVERIFY(table().isVisible());
        QCOMPARE(QApplication::focusWidget(), &table());
        // Sent without a click first: the key moves from record 1 to record 2 only if the table
        // has the focus.
        QTest::keyClick(handle(), Qt::Key_Down);
        QCOMPARE(f->doc().currentRecord, 2);
        QCOMPARE(counter(), QStringLiteral("2 of 5"));
    }

    void columnWidthsAreKeptPerDocumentInTheUserSettings()
    {
        QHeaderView *header = table().horizontalHeader();
        const int column = columnOf(Amount);
        // The last pixel of the section, where the header takes a press as the start of a resize.
        const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        const QPoint from =
            header->viewport()->mapTo(&window(), QPoint(edge, header->height() / 2));
        QTest::mousePress(handle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(handle(), from + QPoint(40, 0));
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, from + QPoint(40, 0));
        const int width = header->sectionSize(column);
        // The drag adds 40 to the default of 120. The limit leaves some room, and the width
        // actually reached is used from here on.
        QVERIFY(width > 140);

        // Another document has widths of its own; the first one gets its widths back.
        const std::string records = f->inProgramFolder("RECORDS");
        const std::string other = f->inProgramFolder("OTHER");
        Document otherDoc = recordDocument(2);
        otherDoc.designLocked = true;
        QVERIFY(writeDocument(otherDoc, other));
        // Opening a document while the table is shown keeps it shown, and the widths change to
        // those of the new document, here the default.
        QVERIFY(window().session().openWithoutDialog(other));
        QVERIFY(table().isVisible());
        QCOMPARE(header->sectionSize(columnOf(Amount)), 120);
        QVERIFY(window().session().openWithoutDialog(records));
        QTest::keyClick(handle(), Qt::Key_K, Qt::ControlModifier); // saved in design mode
        QVERIFY(table().isVisible());
        QCOMPARE(header->sectionSize(columnOf(Amount)), width);

        // They live in the user's configuration, not in the document.
        const auto settings = readFileBytes(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString() +
                                            "/dorvane/dorvane.ini");
        QVERIFY(settings);
        // The width is kept under the field's name. On failure the whole settings file is printed.
        QVERIFY2(settings->find("Amount=" + std::to_string(width)) != std::string::npos,
                 settings->c_str());
        // Looks for the digits anywhere in the design file, so the same number written there for
        // another reason would fail this too.
        QVERIFY(readFileBytes(records + ".DNF")->find(std::to_string(width)) == std::string::npos);
    }
};

// The class with Q_OBJECT is declared in a source file, so the code moc generates for it has to be
// included after it.
DORVANE_QTEST_MAIN(TableViewTest)
#include "TableViewTest.moc"
