#include "RecordFixture.h"
#include "TestMessageFilter.h"

#include "CommandTable.h"
#include "Designer.h"
#include "PageView.h"
#include "TableSearchBar.h"
#include "TableView.h"
#include "ToolStrip.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// The window driven by keys while it is not the active window: on a display without a window
/// manager it never becomes active until clicked into, yet the window system delivers the keys
/// to it. Whatever part is shown takes them; a hidden editor never does.
class InactiveWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RecordFixture> f;

    MainWindow &window() { return *f->window; }
    TableView &table() { return window().tableView(); }
    QWindow *handle() { return window().windowHandle(); }

    void press(const QString &keys)
    {
        QTest::keySequence(handle(), QKeySequence::fromString(keys));
    }
    /// A row's step: keys, or "click " and the object name of a button of the window.
    void step(const QString &what)
    {
        if (!what.startsWith(QStringLiteral("click ")))
            return press(what);
        auto *button = window().findChild<QAbstractButton *>(what.mid(6));
        QVERIFY2(button && button->isVisible(), qPrintable(what));
        f->click(button, button->rect().center());
    }
    void typeIntoWindow(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(handle(), c.toLatin1());
    }
    /// View > Table View, chosen with the mouse.
    void chooseTableView()
    {
        QMenu *menu = f->openMenu("MenuView");
        QVERIFY(menu);
        QAction *item = window().commands().action(Command::ViewTable);
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(item).center());
        QTRY_VERIFY(!menu->isVisible());
    }
    /// Gives the activation back to the main window.
    void activate()
    {
        f->elsewhere.reset();
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }
    /// The rows of a test run with the window inactive, then active: it acts the same.
    static void activeOrNot()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("inactive") << false;
        QTest::newRow("active") << true;
    }
    /// The part a row names as the one that takes the keys.
    QWidget *part(const QString &name)
    {
        if (name == "table")
            return &table();
        if (name == "find")
            return table().searchBar().findBox();
        if (name == "lineText")
            return window().toolStrip().lineText();
        if (name == "page")
            return window().pageView().scrollBar();
        return f->view().editorOf(Name);
    }

private slots:
    void init()
    {
        f = std::make_unique<RecordFixture>(5);
        f->deactivate();
        QVERIFY(!window().isActiveWindow());
        QVERIFY(QGuiApplication::focusWindow() != handle());
    }
    void cleanup() { f.reset(); }

    // Typing after Ctrl+Shift+T and Ctrl+F used to go into the table's current cell, and
    // from there into the record, instead of into the find box.
    void theTableFindsWhatIsTypedAfterCtrlF()
    {
        press("Ctrl+Shift+T");
        QVERIFY(table().isVisible());
        press("Ctrl+F");
        typeIntoWindow(QStringLiteral("Name 3"));
        QCOMPARE(table().searchBar().findBox()->text(), QStringLiteral("Name 3"));
        QCOMPARE(table().currentIndex().row(), 2);
        QCOMPARE(f->doc().currentRecord, 3);
        QVERIFY(!table().indexWidget(table().currentIndex()));
        for (int r = 1; r <= 5; ++r)
            QCOMPARE(f->stored(r, Name), "Name " + std::to_string(r));
        QVERIFY(!f->doc().changed);
    }

    void theShownPartTakesTheKeys_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("holder");
        const struct
        {
            const char *name;
            QStringList keys;
            const char *holder;
        } rows[] = {
            {"table", {"Ctrl+Shift+T"}, "table"},
            {"table's find box", {"Ctrl+Shift+T", "Ctrl+F"}, "find"},
            {"find box left", {"Ctrl+Shift+T", "Ctrl+F", "Esc"}, "table"},
            {"form again", {"Ctrl+Shift+T", "Ctrl+Shift+T"}, "field"},
            {"form from the find box", {"Ctrl+Shift+T", "Ctrl+F", "Ctrl+Shift+T"}, "field"},
            {"form at a formula",
             {"Ctrl+Shift+T", "Right", "Right", "Right", "Ctrl+Shift+T"},
             "page"},
            {"design from the form", {"Ctrl+K"}, "lineText"},
            {"design from the table", {"Ctrl+Shift+T", "Ctrl+K"}, "lineText"},
            {"data again, the table kept", {"Ctrl+Shift+T", "Ctrl+K", "Ctrl+K"}, "table"},
            {"query record from the table", {"Ctrl+Shift+T", "Ctrl+Q"}, "field"},
            {"table after the query record",
             {"Ctrl+Shift+T", "Ctrl+Q", "click ComQueryCancel"},
             "table"},
        };
        for (const bool active : {false, true})
            for (const auto &row : rows)
                QTest::addRow("%s, %s", row.name, active ? "active" : "inactive")
                    << active << row.keys << QString::fromLatin1(row.holder);
    }
    void theShownPartTakesTheKeys()
    {
        QFETCH(bool, active);
        QFETCH(QStringList, keys);
        QFETCH(QString, holder);
        if (active)
            activate();
        for (const QString &what : keys)
            step(what);
        QWidget *focus = window().focusWidget();
        QVERIFY(focus);
        QVERIFY2(focus->isVisible(), qPrintable(focus->objectName()));
        QCOMPARE(focus, part(holder));
        QCOMPARE(window().isActiveWindow(), active);
    }

    // Design mode's keys went to the text box as typing: Tab left the page's objects, the
    // arrows moved the text cursor instead of the prompt.
    void theDesignerTakesItsKeys_data() { activeOrNot(); }
    void theDesignerTakesItsKeys()
    {
        QFETCH(bool, active);
        if (active)
            activate();
        press("Ctrl+K");
        QCOMPARE(window().mode(), WindowMode::Design);
        QLineEdit *lineText = window().toolStrip().lineText();
        QCOMPARE(window().focusWidget(), lineText);
        const float left = f->doc().prompts[2].left;
        press("Tab");
        const QString status = window().designer().statusText()->text();
        QVERIFY2(status.startsWith(QStringLiteral("Prompt 2 ")), qPrintable(status));
        QCOMPARE(lineText->text(), QStringLiteral("Prompt 2"));
        press("Right");
        QVERIFY(f->doc().prompts[2].left > left);
        QCOMPARE(lineText->text(), QStringLiteral("Prompt 2"));
        QCOMPARE(window().focusWidget(), lineText);
    }

    // After a zoom the next letters went to the page's scroll bar, lost.
    void typingGoesOnInTheFieldAcrossAZoom_data() { activeOrNot(); }
    void typingGoesOnInTheFieldAcrossAZoom()
    {
        QFETCH(bool, active);
        if (active)
            activate();
        auto *editor = f->lineEditor(Name);
        QCOMPARE(window().focusWidget(), editor);
        editor->clear();
        typeIntoWindow(QStringLiteral("ab"));
        press("Ctrl++");
        QCOMPARE(window().focusWidget(), f->lineEditor(Name));
        typeIntoWindow(QStringLiteral("cd"));
        QCOMPARE(f->lineEditor(Name)->text(), QStringLiteral("abcd"));
    }

    void theViewMenuSwitchesTheViewAndTheKeysFollow_data() { activeOrNot(); }
    // Where no window manager hands the keyboard back, a closed dialog left no window of the
    // program active: the form got keys but no focus events, so fields were never left.
    void aClosedDialogGivesTheKeysBackToTheWindow()
    {
        activate();
        bool dialogHadTheKeys = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || QGuiApplication::focusWindow() != dialog->windowHandle())
                return;
            poll.stop();
            dialogHadTheKeys = true;
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        });
        poll.start(5);
        press("Ctrl+T");
        QVERIFY(dialogHadTheKeys);
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(QGuiApplication::focusWindow() == handle());
        QVERIFY(window().isActiveWindow());
        // A field entered by Tab is selected whole, and typing replaces its text.
        press("Tab");
        QCOMPARE(QApplication::focusWidget(), f->view().editorOf(Name));
        typeIntoWindow(QStringLiteral("Zed"));
        press("Tab");
        QCOMPARE(f->stored(f->doc().currentRecord, Name), std::string("Zed"));
    }

    void theViewMenuSwitchesTheViewAndTheKeysFollow()
    {
        QFETCH(bool, active);
        if (active)
            activate();
        chooseTableView();
        QVERIFY(table().isVisible());
        QCOMPARE(window().focusWidget(), &table());
        press("Ctrl+F");
        typeIntoWindow(QStringLiteral("Name 2"));
        QCOMPARE(table().searchBar().findBox()->text(), QStringLiteral("Name 2"));
        QCOMPARE(f->doc().currentRecord, 2);

        chooseTableView();
        QVERIFY(!table().isVisible());
        QCOMPARE(window().focusWidget(), f->lineEditor(Name));
        QVERIFY(f->lineEditor(Name)->isVisible());
        QVERIFY(!f->doc().changed);
    }
};

DORVANE_QTEST_MAIN(InactiveWindowTest)
#include "InactiveWindowTest.moc"
