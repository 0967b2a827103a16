/*
 * Drives the table of records through the real window with clicks, keys and menus, and checks the
 * document, the query, the clipboard and the cells shown. The init step opens five records and
 * switches to the table, so the tests begin in data mode with that view visible. The helpers turn
 * a field number into a model column and a cell or header into a point of the window, since input
 * is sent to the window itself. Rows count from 0 among the rows shown and records from 1 in the
 * document, so the two part ways once a filter or a sort applies.
 */
#include "RecordFixture.h"
#include "TestMessageFilter.h"

#include "CommandTable.h"
#include "QueryRecordController.h"
#include "RecordTableModel.h"
#include "TableHeader.h"
#include "TableSearchBar.h"
#include "TableView.h"
#include "ToolStrip.h"
#include "UserSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// The table of records used as a spreadsheet through the window: filters from the context
/// menu, the View menu and the bar, find as you type, cells copied and pasted, columns moved
/// and hidden, the spreadsheet keys, and actions on several rows.
class TableSpreadsheetTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RecordFixture> f;

    MainWindow &window() { return *f->window; }
    TableView &table() { return window().tableView(); }
    QWindow *handle() { return window().windowHandle(); }
    QString counter() { return window().toolStrip().recordCounter()->text(); }
    // Counts the rows shown, so a filter lowers it while the document keeps its records.
    int rows() { return table().model()->rowCount(); }
    QString cell(int row, int column)
    {
        return table().model()->index(row, column).data().toString();
    }

    /// The column of field i.
    int columnOf(int i)
    {
        // Model columns keep their numbers when the user drags a header; only their visual index
        // changes. Tests can therefore keep a result of this function across a move.
        for (int c = 0; c < table().model()->columnCount(); ++c)
            if (table().records().fieldOfColumn(c) == i)
                return c;
        // Not a column: the field has none in the table.
        return -1;
    }
    QPoint cellPoint(int row, int column)
    {
        // A cell out of view has its rectangle outside the viewport, and a click there would miss
        // it, so it is scrolled into view first.
        table().scrollTo(table().model()->index(row, column));
        const QRect rect = table().visualRect(table().model()->index(row, column));
        return table().viewport()->mapTo(&window(), rect.center());
    }
    void clickCell(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(handle(), Qt::LeftButton, modifiers, cellPoint(row, column));
    }
    QPoint headerPoint(int column)
    {
        QHeaderView *header = table().horizontalHeader();
        // The section's viewport position allows for scrolling and for moved columns; half the
        // width more gives the middle of the header.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        return header->viewport()->mapTo(&window(), QPoint(x, header->height() / 2));
    }
    void clickRowHeader(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView *numbers = table().verticalHeader();
        const int y = numbers->sectionViewportPosition(row) + numbers->sectionSize(row) / 2;
        QTest::mouseClick(handle(), Qt::LeftButton, modifiers,
                          numbers->viewport()->mapTo(&window(), QPoint(numbers->width() / 2, y)));
    }
    /// Right-clicks a point of a widget: the window turns the press into its context menu.
    void rightClick(QWidget *widget, QPoint at)
    {
        QTest::mouseClick(handle(), Qt::RightButton, {}, widget->mapTo(&window(), at));
    }
    // The text is added to what the box holds, so callers clear it first where that matters.
    // Characters go through Latin-1, so others cannot be typed this way.
    void typeInto(QLineEdit *box, const QString &text)
    {
        QTest::mouseClick(handle(), Qt::LeftButton, {},
                          box->mapTo(&window(), box->rect().center()));
        QTRY_COMPARE(QApplication::focusWidget(), box);
        for (const QChar c : text)
            QTest::keyClick(handle(), c.toLatin1());
    }
    QMenu *openMenu(const char *name) { return f->openMenu(name); }
    QMenu *popupMenu() { return WindowFixture::popupMenu(); }
    /// Clicks the enabled item of an open menu by its object name.
    void chooseItem(QMenu *menu, const QString &name)
    {
        QVERIFY(menu);
        QAction *action = nullptr;
        // Looks at the menu's own items only, not into submenus.
        for (QAction *item : menu->actions())
            if (item->objectName() == name)
                action = item;
        QVERIFY2(action, qPrintable(name));
        // A click on a disabled item does nothing, so this names the item here instead of letting
        // a later check fail without a clue.
        QVERIFY2(action->isEnabled(), qPrintable(name));
        const QPointer<QMenu> open(menu); // a pop-up menu goes once closed
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(action).center());
        // Closed means either deleted or hidden. The pointer is tested first because a deleted
        // menu leaves it null.
        QTRY_VERIFY(!open || !open->isVisible());
    }
    std::vector<int> matches()
    {
        const QueryState &query = f->doc().query;
        // Matches left in a query that is no longer applied do not count, so the result is empty
        // then.
        if (!query.applied)
            return {};
        // Matches are kept from element 1 on, so element 0 is skipped.
        return {query.matches.begin() + 1, query.matches.end()};
    }
    // Call this before the step that opens the dialog, because a modal dialog holds up the calling
    // code until it closes. The timer fires once, in the event loop that runs next, and the answer
    // is called only if a modal dialog is up by then.
    static void whenDialogOpens(std::function<void(QWidget *)> answer)
    {
        QTimer::singleShot(0, qApp, [answer] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                answer(dialog);
        });
    }

private slots:
    void init()
    {
        f = std::make_unique<RecordFixture>(5);
        // A fixed date and time keeps the query history's text the same on every run.
        window().queryRecord().setStampSource([] { return HistoryStamp{"1/2/95", "09:00 AM"}; });
        QTest::keyClick(handle(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        // A failure in init makes Qt Test skip the test function, so no test runs on without the
        // table.
        QVERIFY(table().isVisible());
    }
    void cleanup() { f.reset(); }

    void filterBySelectionFromTheContextMenuIsAQueryThatShowAllRecordsEnds()
    {
        // Colours: red, Blue, red, Blue, red.
        const int colours = columnOf(Colours);
        // Row 2 is record 3, which is red, so records 1, 3 and 5 are to match.
        rightClick(table().viewport(),
                   table().visualRect(table().model()->index(2, colours)).center());
        chooseItem(popupMenu(), QStringLiteral("MenuViewFilterSelection"));
        QCOMPARE(matches(), (std::vector<int>{1, 3, 5}));
        QCOMPARE(rows(), 3);
        // Row 1 is now the second match, record 3.
        QCOMPARE(cell(1, columnOf(Name)), QStringLiteral("Name 3"));
        QCOMPARE(counter(), QStringLiteral("1 of 3")); // the first match, as after a query
        QCOMPARE(f->doc().currentRecord, 1);
        const std::string &history = window().querySession().history.text;
        // The filter is written into the query history as a query is, with its condition and its
        // number of matches. The whole text is printed if this fails.
        QVERIFY2(history.find("        .Colours.:  red\r\n    .Matching Records.: 3") !=
                     std::string::npos,
                 history.c_str());

        chooseItem(openMenu("MenuView"), QStringLiteral("MenuViewShowAll"));
        QVERIFY(!f->doc().query.applied);
        QCOMPARE(rows(), 5);
        QVERIFY(table().isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), &table());
        QMenu *view = openMenu("MenuView");
        // Either the menu leaves the item out or its command is disabled; both mean that there is
        // no filter to end.
        QVERIFY(!view->findChild<QAction *>("MenuViewShowAll") ||
                !window().commands().action(Command::ViewShowAll)->isEnabled());
        // Closes the menu, so that the pop-up is not left open when the fixture goes.
        QTest::keyClick(view->windowHandle(), Qt::Key_Escape);
    }

    void filterExcludingSelectionFromTheViewMenuNarrowsAFilter()
    {
        clickCell(0, columnOf(Colours)); // red
        chooseItem(openMenu("MenuView"), QStringLiteral("MenuViewFilterExcluding"));
        QCOMPARE(matches(), (std::vector<int>{2, 4}));
        // With records 2 and 4 left, row 1 is record 4. Leaving out its $4.00 keeps record 2
        // alone, which shows that the second filter works on the result of the first.
        clickCell(1, columnOf(Amount)); // $4.00
        chooseItem(openMenu("MenuView"), QStringLiteral("MenuViewFilterExcluding"));
        QCOMPARE(matches(), (std::vector<int>{2}));
        QCOMPARE(counter(), QStringLiteral("1 of 1"));
    }

    void aValueTypedInTheFilterBarFiltersItsColumnAndClearsTheSortIndicator()
    {
        auto &header = static_cast<TableHeader &>(*table().horizontalHeader());
        const int amount = columnOf(Amount);
        // The first click on a header sorts upwards and the next one on the same header downwards,
        // so the table ends with the largest amount on top.
        QTest::mouseClick(handle(), Qt::LeftButton, {}, headerPoint(amount));
        QCOMPARE(header.drawnIndicator(amount), QStyleOptionHeader::SortUp); // ascending
        QTest::mouseClick(handle(), Qt::LeftButton, {}, headerPoint(amount));
        QCOMPARE(header.drawnIndicator(amount), QStyleOptionHeader::SortDown);

        // The filter box works on the column of the current cell, so a cell of Amount is clicked
        // first.
        clickCell(0, amount);
        QLineEdit *box = table().searchBar().filterBox();
        typeInto(box, QStringLiteral(">=3"));
        QTest::keyClick(handle(), Qt::Key_Return);
        // Sorting has renumbered the records: the amounts now run 5, 4, 3, 2, 1, so the three from
        // 3 up are records 1 to 3.
        QCOMPARE(matches(), (std::vector<int>{1, 2, 3})); // the records sorted 5, 4, 3, ...
        QCOMPARE(header.drawnIndicator(amount), QStyleOptionHeader::None);

        // The same query typed into query record mode leaves the same matches.
        const std::vector<int> filtered = matches();
        QTest::keyClick(handle(), Qt::Key_A); // more typing goes on in the box
        QTest::keyClick(handle(), Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral(">=3"));
        // The typed >= is held as two conditions on the field, greater than and equals, just as
        // query record mode would hold it.
        const QueryConditions conditions = window().querySession().conditions;
        QCOMPARE(conditions.of(Amount).conditions[0].op, ConditionOperator::IsGreaterThan);
        QCOMPARE(conditions.of(Amount).conditions[1].op, ConditionOperator::Equals);
        QCOMPARE(filtered.size(), std::size_t(3));

        // Nothing matching keeps the rows and says so.
        box->clear();
        typeInto(box, QStringLiteral(">100"));
        QTest::keyClick(handle(), Qt::Key_Return);
        QCOMPARE(f->platform.messages().back(), noFilterMatchesMessage());
        QCOMPARE(matches(), filtered);

        // An empty box takes the column's filter away.
        box->clear();
        // Clearing the box in code leaves the focus in it, so Return still goes there.
        QTest::keyClick(handle(), Qt::Key_Return);
        QVERIFY(!f->doc().query.applied);
        QCOMPARE(rows(), 5);
    }

    void findAsYouTypeMovesToTheCellHoldingTheText()
    {
        clickCell(0, columnOf(Name));
        QTest::keyClick(handle(), Qt::Key_F, Qt::ControlModifier);
        QLineEdit *find = table().searchBar().findBox();
        QTRY_COMPARE(QApplication::focusWidget(), find);
        for (const char c : std::string("red"))
            QTest::keyClick(handle(), c);
        // The search goes along the row from the current cell: "Name 1" does not hold "red", but
        // the Colours cell of the same row does.
        QCOMPARE(table().currentIndex(), table().model()->index(0, columnOf(Colours)));
        QTest::keyClick(handle(), Qt::Key_Return);
        // Return goes on to the next cell with the text. Row 1 is Blue, so that is row 2, and the
        // current record follows to 3.
        QCOMPARE(table().currentIndex(), table().model()->index(2, columnOf(Colours)));
        QCOMPARE(f->doc().currentRecord, 3);
        QTest::keyClick(handle(), Qt::Key_Return, Qt::ShiftModifier);
        // Shift+Return searches backwards, and the focus stays in the box throughout, so that
        // typing can go on.
        QCOMPARE(table().currentIndex().row(), 0);
        QCOMPARE(QApplication::focusWidget(), find);

        // Text no cell holds beeps and stays.
        const int beeps = f->platform.beeps();
        // The box now reads "redz", which is in no cell.
        QTest::keyClick(handle(), Qt::Key_Z);
        QCOMPARE(f->platform.beeps(), beeps + 1);
        QCOMPARE(table().currentIndex().row(), 0);
        QTest::keyClick(handle(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), &table());
    }

    void ctrlFStaysAddFieldInDesignMode()
    {
        // The lock key works both ways: here it takes the window from data mode back to design
        // mode.
        QTest::keyClick(handle(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(window().mode(), WindowMode::Design);
        QTest::keyClick(handle(), Qt::Key_F, Qt::ControlModifier);
        // The fixture's document has six fields, so the seventh shows that the key ran Add Field
        // and did not open the search bar.
        QCOMPARE(fieldCount(f->doc()), 7);
        QVERIFY(!table().searchBar().isVisible());
    }

    void copyPutsTheSelectedCellsOnTheClipboardAsTabSeparatedText()
    {
        // E9 is e with acute in Windows-1252, the document's character set. On the clipboard it
        // has to come out as the UTF-8 bytes C3 A9.
        setValue(f->doc(), 2, Name, "Caf\xE9");
        clickCell(1, columnOf(Name));
        clickCell(2, columnOf(Amount), Qt::ShiftModifier);
        QTest::keyClick(handle(), Qt::Key_C, Qt::ControlModifier);
        // The column between Name and Amount is empty in both records, hence two tabs in a row. A
        // block of cells comes without a heading line.
        QCOMPARE(f->platform.clipboardUtf8(),
                 std::string("Caf\xC3\xA9\t\t$2.00\nName 3\t\t$3.00\n"));

        // A whole column comes with its field's name.
        clickCell(0, columnOf(Amount));
        // Ctrl+Space selects the whole column of the current cell.
        QTest::keyClick(handle(), Qt::Key_Space, Qt::ControlModifier);
        QTest::keyClick(handle(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(f->platform.clipboardUtf8(),
                 std::string("Amount\n$1.00\n$2.00\n$3.00\n$4.00\n$5.00\n"));
    }

    void pastedCellsGoThroughTheFieldsRulesAndUndoAsOne()
    {
        f->platform.setClipboardUtf8("7\tBlue\n8,000\tred\n");
        clickCell(1, columnOf(Amount));
        // Amount then Double, a Formula column: moved out of the way first.
        QHeaderView *header = table().horizontalHeader();
        // Both arguments are visual positions. Colours comes from the right, so Amount stays where
        // it is and one more is the place beside it. The paste fills columns in the order shown,
        // so the second value lands in Colours and not in the formula.
        header->moveSection(header->visualIndex(columnOf(Colours)),
                            header->visualIndex(columnOf(Amount)) + 1);
        // Taken after the column move, so the later comparisons measure the paste alone.
        const Document before = f->doc();
        QTest::keyClick(handle(), Qt::Key_V, Qt::ControlModifier);
        // A plain 7 is stored in the field's own format as $7.00, and the comma in "8,000" is
        // accepted in the same way.
        QCOMPARE(f->stored(2, Amount), std::string("$7.00"));
        QCOMPARE(f->stored(2, Colours), std::string("Blue"));
        QCOMPARE(f->stored(3, Amount), std::string("$8,000.00"));
        // Nothing was pasted into this column: the formula is worked out anew as twice $8,000.00.
        QCOMPARE(cell(2, columnOf(Double)), QStringLiteral("$16,000.00"));
        QVERIFY(f->doc().changed);

        QCOMPARE(QApplication::focusWidget(), &table());
        // One undo takes back all four pasted values, and the document's changed mark with them.
        QTest::keyClick(handle(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f->doc().records, before.records);
        QCOMPARE(f->doc().changed, before.changed);
        QCOMPARE(cell(2, columnOf(Amount)), QStringLiteral("$3.00"));

        // A value a field cannot hold refuses the paste, naming the field.
        f->platform.setClipboardUtf8("9\nnine\n");
        QTest::keyClick(handle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->platform.messages().back().text,
                 "Cannot paste \"nine\" into Amount: it is not a number.");
        // The 9 of the first line would have fitted, yet it is not stored either: a paste goes in
        // as a whole or not at all.
        QCOMPARE(f->doc().records, before.records);
    }

    void columnsMoveHideAndKeepTheirOrderPerDocument()
    {
        QHeaderView *header = table().horizontalHeader();
        const int amount = columnOf(Amount);
        // A drag of the Amount header to the left of Name.
        const QPoint from = headerPoint(amount);
        // Aims left of the middle of the Name header, so that the drop puts the column before Name
        // and not after it.
        const QPoint to = headerPoint(columnOf(Name)) - QPoint(header->sectionSize(1) / 3, 0);
        QTest::mousePress(handle(), Qt::LeftButton, {}, from);
        // Moves in ten small steps, as a hand would, because a drag starts only once the pointer
        // has moved some way with the button down.
        for (int k = 1; k <= 10; ++k)
            QTest::mouseMove(handle(), from + (to - from) * k / 10);
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, to);
        QCOMPARE(header->visualIndex(amount), 1);
        QCOMPARE(f->doc().fields[Amount - 1].tabOrder, Amount); // the tab order is untouched
        QVERIFY(!f->doc().query.applied);

        // Kept for the document: opened again, the columns come in the same order.
        const std::string path = f->doc().path;
        const std::string other = f->inProgramFolder("PHOTOS");
        QVERIFY(writeDocument(photoDocument("Photos"), other));
        // Opening a document can leave the window in another mode or view, so the mode and the
        // table are each put right only if they need it.
        const auto openInTable = [this](const std::string &document) {
            QVERIFY(window().session().openWithoutDialog(document));
            if (window().mode() != WindowMode::Data)
                window().runCommand(Command::EditLock);
            if (!table().isVisible())
                QTest::keyClick(handle(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(table().isVisible());
        };
        openInTable(other); // another document has its own order
        // The same header object serves both documents, so the order set for the first must not
        // carry over to the second.
        QCOMPARE(header->visualIndex(1), 1);
        QCOMPARE(header->visualIndex(2), 2);
        openInTable(path);
        QCOMPARE(header->visualIndex(columnOf(Amount)), 1);

        // headerPoint gives a point of the window, but rightClick expects one of the widget, hence
        // the mapping back.
        rightClick(header->viewport(),
                   header->viewport()->mapFrom(&window(), headerPoint(columnOf(Born))));
        chooseItem(popupMenu(), QStringLiteral("TableHideColumn"));
        QVERIFY(table().isColumnHidden(columnOf(Born)));
        openInTable(other);
        QVERIFY(!table().isColumnHidden(2));
        openInTable(path); // hidden for the document, too
        QVERIFY(table().isColumnHidden(columnOf(Born)));
        // A hidden column has no header to click, so the menu is opened on another column.
        rightClick(header->viewport(),
                   header->viewport()->mapFrom(&window(), headerPoint(columnOf(Name))));
        chooseItem(popupMenu(), QStringLiteral("TableShowAllColumns"));
        QVERIFY(!table().isColumnHidden(columnOf(Born)));
    }

    void recordNumbersStayInViewWhenScrollingSideways()
    {
        // Made so narrow that the columns no longer fit and the table has to scroll sideways.
        window().resize(300, window().height());
        // The scroll range is set when the table is laid out again, which may come after resize
        // has returned.
        QTRY_VERIFY(table().horizontalScrollBar()->maximum() > 0);
        table().horizontalScrollBar()->setValue(table().horizontalScrollBar()->maximum());
        QHeaderView *numbers = table().verticalHeader();
        QVERIFY(numbers->isVisible());
        QCOMPARE(table().model()->headerData(3, Qt::Vertical).toInt(), 4);
        clickCell(0, columnOf(Colours)); // red: the numbers follow the matches
        chooseItem(openMenu("MenuView"), QStringLiteral("MenuViewFilterSelection"));
        // Row 1 now shows record 3, the second red one, so its header reads 3 and not 2.
        QCOMPARE(table().model()->headerData(1, Qt::Vertical).toInt(), 3);
    }

    void keysMoveAsInASpreadsheet()
    {
        clickCell(2, columnOf(Amount));
        QTest::keyClick(handle(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(table().currentIndex(), table().model()->index(4, columnOf(Notes)));
        QTest::keyClick(handle(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(table().currentIndex(), table().model()->index(0, columnOf(Name)));
        QCOMPARE(f->doc().currentRecord, 1);

        // Enter after typing moves down a row, Shift+Enter up.
        for (const char c : std::string("Ann"))
            QTest::keyClick(handle(), c);
        // Return stores the typed text and then moves down, so both the record and the current
        // cell are checked.
        QTest::keyClick(handle(), Qt::Key_Return);
        QCOMPARE(f->stored(1, Name), std::string("Ann"));
        QCOMPARE(table().currentIndex(), table().model()->index(1, columnOf(Name)));
        QTest::keyClick(handle(), Qt::Key_B);
        QTest::keyClick(handle(), Qt::Key_Return, Qt::ShiftModifier);
        // The key without Shift types a small b, and typing on a cell replaces "Name 2" instead of
        // adding to it.
        QCOMPARE(f->stored(2, Name), std::string("b"));
        QCOMPARE(table().currentIndex().row(), 0);
        QVERIFY(table().isVisible());

        // Tab at the last column goes on at the next row's first.
        clickCell(1, columnOf(Notes));
        QTest::keyClick(handle(), Qt::Key_Tab);
        QCOMPARE(table().currentIndex(), table().model()->index(2, columnOf(Name)));
    }

    void numbersAlignRightAndNotesShowThatMoreLinesFollow()
    {
        setValue(f->doc(), 1, Notes, "first\r\nsecond");
        setValue(f->doc(), 2, Notes, "one line");
        // setValue changes the document behind the window's back, so the record is shown anew
        // before the table is read.
        window().recordView().showRecord(true);
        QTest::keyClick(handle(), Qt::Key_End, Qt::ControlModifier); // the table reads anew
        const auto alignment = [this](int row, int i) {
            // The role's value also carries the vertical alignment, which is masked out before
            // comparing.
            return table().model()->index(row, columnOf(i)).data(Qt::TextAlignmentRole).toInt() &
                   Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(alignment(0, Double), int(Qt::AlignRight));
        QCOMPARE(alignment(0, Amount), int(Qt::AlignRight));
        QCOMPARE(alignment(0, Name), int(Qt::AlignLeft));
        // Only the first line is shown; a space and an ellipsis stand for what follows the line
        // break.
        QCOMPARE(cell(0, columnOf(Notes)), QStringLiteral("first \u2026"));
        QCOMPARE(cell(1, columnOf(Notes)), QStringLiteral("one line"));
    }

    void severalSelectedRowsAreDeletedAfterOneQuestion()
    {
        clickRowHeader(1);
        // Shift extends the selection from row 1 to row 3, which are records 2 to 4.
        clickRowHeader(3, Qt::ShiftModifier);
        QCOMPARE(table().selectedRecords(), (std::vector<int>{2, 3, 4}));
        // The answer is queued first, because the question comes up while the menu item's click is
        // still being handled. A single answer is enough for all three records.
        f->platform.queueAnswer(MessageAnswer::Ok);
        chooseItem(openMenu("MenuEdit"), QStringLiteral("MenuDeleteRecord"));
        QCOMPARE(f->platform.messages().back().text,
                 "Delete These 3 Records From The Database?  Are you sure?");
        QCOMPARE(rows(), 2);
        // Records 1 and 5 are left, so what was record 5 is now in row 1 and is the second of two.
        QCOMPARE(cell(1, columnOf(Name)), QStringLiteral("Name 5"));
        QCOMPARE(counter(), QStringLiteral("2 of 2"));
    }

    void quickSumAddsUpTheSelectedRows()
    {
        clickCell(1, columnOf(Name));
        // Ctrl adds this row to the selection without the one between, so records 2 and 4 are
        // selected.
        clickCell(3, columnOf(Name), Qt::ControlModifier);
        QString total;
        // The menu is opened before the dialog answer is set up, so that opening it does not use
        // up the single-shot timer.
        QMenu *edit = openMenu("MenuEdit");
        whenDialogOpens([&total](QWidget *setup) {
            // The entry is chosen by the field's number, which counts from 1, so entry 0 comes
            // before the first field.
            setup->findChildren<QComboBox *>().first()->setCurrentIndex(Amount);
            // Set up before the button is clicked, because that click opens the results dialog and
            // returns only once it is closed.
            whenDialogOpens([&total](QWidget *results) {
                total = results->findChild<QLabel *>("Label4")->text();
                results->findChild<QAbstractButton *>("ComOkay")->click();
            });
            setup->findChild<QAbstractButton *>("ComOkay")->click();
        });
        chooseItem(edit, QStringLiteral("MenuEditSum"));
        // $2.00 and $4.00 make $6.00; all five records would give $15.00.
        QTRY_COMPARE(total, QStringLiteral("$6.00")); // records 2 and 4
    }
};

DORVANE_QTEST_MAIN(TableSpreadsheetTest)
#include "TableSpreadsheetTest.moc"
