/*
 * Checks which menu item, if any, a shortcut key triggers while an editor of the window has the
 * focus. A fresh WindowFixture with a copied record on its platform's clipboard is started before
 * each test, and openInDataMode then takes the window from design to data mode. Keys and clicks go
 * to the native window, so a key meets the shortcuts before the focused editor can have it. The
 * table-driven test collects the triggered actions and compares them with text, clipboard and
 * document; the other tests cover what may be pasted, which characters are refused and the
 * editors' own editing keys.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "CommandTable.h"
#include "DocumentSession.h"
#include "RecordView.h"
#include "ToolStrip.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// The shortcut keys of the menu items, pressed as the window system delivers them: to the
/// window, with an editor focused by a click.
class ShortcutKeysTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;

    MainWindow &window() { return *f->window; }

    void press(int key, Qt::KeyboardModifiers modifiers)
    {
        // Sent to the QWindow, the key goes to whichever widget has the focus, and only if no
        // shortcut takes it first. Call click beforehand to choose that widget.
        QTest::keyClick(window().windowHandle(), Qt::Key(key), modifiers);
    }

    // Gives the widget the focus that press depends on. A failing check returns from this helper
    // only, so the calling test still runs on after it.
    void click(QWidget *widget)
    {
        QVERIFY(widget && widget->isVisible());
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(&window(), widget->rect().center()));
        // Focus may change only once the click's events are handled, so this waits for it instead
        // of comparing at once.
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }

    // A document of a Character and a Note field and three records, opened in design mode and
    // locked by its key, so that no menu has been opened since the mode changed.
    void openInDataMode()
    {
        Document doc = sampleDocument(2, 3);
        // The fields array starts at 0, so this is field 2. The note tests read it back as
        // value(document, 1, 2).
        doc.fields[1].type = FieldType::Note;
        const std::string path = f->inProgramFolder("KEYS");
        QVERIFY(writeDocument(doc, path));
        QVERIFY(window().session().openWithoutDialog(path));
        QCOMPARE(window().mode(), WindowMode::Design);
        // The key is pressed with no menu opened afterwards. An action that stayed disabled until
        // its menu was next opened would ignore its shortcut, and the "after locking" rows would
        // fail.
        press(Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(window().mode(), WindowMode::Data);
    }

    // Turns the editor column of the test data into a widget; a name other than "field" or "note"
    // gives the prompt text in the tool strip. The note editor has number 1 although it edits
    // field 2, so that number is not a field number.
    QWidget *focusTarget(const QString &editor)
    {
        if (editor == "field")
            return window().recordView().boxEditor(1);
        if (editor == "note")
            return window().recordView().noteEditor(1);
        return window().toolStrip().lineText();
    }

    // What is not a QLineEdit is cast to QPlainTextEdit without a check, so only these two kinds
    // may be passed.
    static QString textOf(QWidget *editor)
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            return line->text();
        return static_cast<QPlainTextEdit *>(editor)->toPlainText();
    }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        // With a configuration on disk this is not a first start, which would look for the example
        // document.
        f->writeConfiguration();
        f->start();
        // A copied record, so that Paste is enabled in data mode.
        f->platform.setClipboardText("Dorpasted\xF0pasted note\xF0");
    }
    void cleanup() { f.reset(); }

    // Key x focused editor x mode -> the menu item that ran ("" none). Either way the key
    // never reaches the editor: its text stays as it was unless the command changed it.
    void keysRunTheirMenuItem_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("item");
        // False where the command itself may change the edited text, so that it is not compared.
        // The exit rows say true but are left out of the comparison as well.
        QTest::addColumn<bool>("editorKeepsText");
        const int ctrl = Qt::ControlModifier;
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("copy record from a field")
            << "data"
            << "field" << int(Qt::Key_C) << ctrl << "MenuCopy" << true;
        QTest::newRow("copy record from a note")
            << "data"
            << "note" << int(Qt::Key_C) << ctrl << "MenuCopy" << true;
        QTest::newRow("paste into a field")
            << "data"
            << "field" << int(Qt::Key_V) << ctrl << "MenuPaste" << false;
        QTest::newRow("paste into a note")
            << "data"
            << "note" << int(Qt::Key_V) << ctrl << "MenuPaste" << false;
        // Ctrl+X is Exit here, although a text editor takes it as Cut. If the editor got the key
        // first, the window would stay open.
        QTest::newRow("exit from a field")
            << "data"
            << "field" << int(Qt::Key_X) << ctrl << "MenuFileExit" << true;
        QTest::newRow("exit from a note")
            << "data"
            << "note" << int(Qt::Key_X) << ctrl << "MenuFileExit" << true;
        QTest::newRow("save as from a field")
            << "data"
            << "field" << int(Qt::Key_A) << ctrl << "MenuFileSaveAs" << true;
        QTest::newRow("add record after locking")
            << "data"
            << "field" << int(Qt::Key_R) << ctrl << "MenuAddRecord" << false;
        QTest::newRow("insert date after locking")
            << "data"
            << "field" << int(Qt::Key_F5) << none << "MenuEditDate" << false;
        QTest::newRow("sort after locking")
            << "data"
            << "field" << int(Qt::Key_T) << ctrl << "MenuEditSort" << true;
        QTest::newRow("search after locking")
            << "data"
            << "note" << int(Qt::Key_F3) << none << "MenuEditSearch" << true;
        QTest::newRow("replace after locking")
            << "data"
            << "field" << int(Qt::Key_F4) << none << "MenuEditReplace" << true;
        // F5 alone inserts the date, so this row also shows that the modifier decides between two
        // items on the same key.
        QTest::newRow("quick sum after locking")
            << "data"
            << "field" << int(Qt::Key_F5) << shift << "MenuEditSum" << true;
        QTest::newRow("print after locking")
            << "data"
            << "field" << int(Qt::Key_P) << ctrl << "MenuFilePrint" << true;
        QTest::newRow("query record after locking")
            << "data"
            << "field" << int(Qt::Key_Q) << ctrl << "MenuQueryEdit" << false;
        QTest::newRow("underline from the prompt text")
            << "design"
            << "line" << int(Qt::Key_U) << ctrl << "MenuTextUnderline" << true;
        QTest::newRow("exit from the prompt text")
            << "design"
            << "line" << int(Qt::Key_X) << ctrl << "MenuFileExit" << true;
        // An empty item means that nothing may run. The selected text must survive too, so the
        // editor may not use the unclaimed key for its own paste.
        QTest::newRow("no paste in design mode") << "design"
                                                 << "line" << int(Qt::Key_V) << ctrl << "" << true;
        QTest::newRow("no insert date in design mode")
            << "design"
            << "line" << int(Qt::Key_F5) << none << "" << true;
        QTest::newRow("no paste in query record mode")
            << "query"
            << "field" << int(Qt::Key_V) << ctrl << "" << true;
        QTest::newRow("no cut in query record mode")
            << "query"
            << "field" << int(Qt::Key_X) << ctrl << "" << true;
        QTest::newRow("no underline in data mode")
            << "data"
            << "field" << int(Qt::Key_U) << ctrl << "" << true;
    }

    void keysRunTheirMenuItem()
    {
        QFETCH(QString, mode);
        QFETCH(QString, editor);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, item);
        QFETCH(bool, editorKeepsText);
        if (mode != "design")
            openInDataMode();
        // Query record mode is entered from data mode, so this key comes on top of the one pressed
        // in openInDataMode.
        if (mode == "query")
            press(Qt::Key_Q, Qt::ControlModifier);
        QWidget *target = focusTarget(editor);
        click(target);
        // Something typed and selected, which cutting, pasting or erasing would change.
        QTest::keyClicks(target, "typed");
        if (auto *line = qobject_cast<QLineEdit *>(target))
            line->selectAll();
        else
            static_cast<QPlainTextEdit *>(target)->selectAll();
        const QString before = textOf(target);
        // No answer to a question about unsaved changes is queued, so any mark the typing left is
        // cleared before a key such as Ctrl+X is pressed.
        window().document().changed = false;
        if (item == "MenuPaste")
            f->platform.queueAnswer(MessageAnswer::Ok);

        // Collects every trigger in order, so a key that runs a second item, or the same item
        // twice, fails just as a wrong item does.
        QStringList ran;
        for (QAction *action : window().menuBar()->findChildren<QAction *>()) {
            if (!action->objectName().startsWith("Menu"))
                continue;
            connect(action, &QAction::triggered, this,
                    [&ran, action] { ran << action->objectName(); });
        }
        // Dialogs opened by the key are closed as soon as they show.
        QTimer closer;
        // A modal dialog runs its own event loop inside press, which does not return until the
        // dialog is closed. The timer fires in that loop, and it repeats, so a second dialog is
        // closed too.
        connect(&closer, &QTimer::timeout, this, [] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        closer.start(10);
        press(key, Qt::KeyboardModifiers(modifiers));
        closer.stop();

        QCOMPARE(ran, item.isEmpty() ? QStringList() : QStringList{item});
        if (editorKeepsText && item != "MenuFileExit")
            QCOMPARE(textOf(target), before);
        if (item == "MenuFileExit")
            QVERIFY(!window().isVisible());
        // The copy is "Dor" followed by the record's stored text, with nothing converted.
        if (item == "MenuCopy")
            QCOMPARE(f->platform.clipboardText(),
                     "Dor" + std::string(window().document().records[1]));
        // After "Dor" the clipboard from init reads "pasted", the byte F0, "pasted note" and F0
        // again. F0 ends each value, so field 1 receives "pasted" and field 2 the note.
        if (item == "MenuPaste")
            QCOMPARE(std::string(value(window().document(), 1, 1)), std::string("pasted"));
        if (item == "MenuTextUnderline")
            QVERIFY(window().document().prompts[1].font.underline);
    }

    // A copied query history begins with "Dor" as a copied record does, but is no record:
    // Paste stays disabled and its key changes nothing.
    void pasteTakesOnlyACopiedRecord()
    {
        openInDataMode();
        click(window().recordView().boxEditor(1));
        // Set while the record from init is still on the clipboard and data mode is already on, so
        // Paste has to follow a later change of the clipboard.
        f->platform.setClipboardText("Dorvane Query History\r\n  Name1 = R1F1\r\n");
        const std::string before(window().document().records[1]);
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window().document().records[1], before);
        QCOMPARE(window().recordView().boxEditor(1)->text(), QStringLiteral("R1F1"));
        // Not even a question is asked: the command does not start.
        QVERIFY(f->platform.messages().empty());
        QVERIFY(!window().commands().action(Command::EditPaste)->isEnabled());
    }

    // A record cannot hold characters without a Windows-1252 code (l with stroke): typed or
    // pasted, they are refused with a beep, and the editor shows what the record holds. A letter
    // whose code the document reserves (eth) is taken, and held as its stand-in.
    void charactersARecordCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("typed into a field") << "field" << false;
        QTest::newRow("pasted into a field") << "field" << true;
        QTest::newRow("typed into a note") << "note" << false;
        QTest::newRow("pasted into a note") << "note" << true;
    }

    void charactersARecordCannotHoldAreRefused()
    {
        QFETCH(QString, editor);
        QFETCH(bool, pasted);
        openInDataMode();
        QWidget *target = focusTarget(editor);
        click(target);
        if (auto *line = qobject_cast<QLineEdit *>(target))
            line->selectAll();
        else
            static_cast<QPlainTextEdit *>(target)->selectAll();
        // Of these six characters only the l with stroke is dropped, which leaves a, eth, b, c and
        // the euro sign. The euro sign shows that a character beyond Latin-1 is taken if
        // Windows-1252 has a code for it.
        const QString input = QStringLiteral("a\u00F0b\u0142c\u20AC");
        if (pasted) {
            // Shift+Insert is the editor's own paste and reads Qt's clipboard, whereas Ctrl+V
            // would run the menu's Paste for a whole record.
            QApplication::clipboard()->setText(input);
            press(Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            // QTest::keyClick takes a plain char and could not carry the l with stroke, so each
            // character travels as the text of an unknown key.
            for (const QChar c : input)
                QTest::sendKeyEvent(QTest::Click, window().windowHandle(), Qt::Key_unknown,
                                    QString(c), Qt::NoModifier);
        }
        QCOMPARE(textOf(target), QStringLiteral("a\u00F0bc\u20AC"));
        const int field = editor == "field" ? 1 : 2;
        // Eth is F0 in Windows-1252, the byte that ends a value, so it is held as the two bytes 8F
        // and "d"; the euro sign is 80. The literal is split after 8F because the letters d, b and
        // c would otherwise be read as more hex digits.
        QCOMPARE(std::string(value(window().document(), 1, field)), std::string("a\x8F"
                                                                                "dbc\x80"));
        QVERIFY(f->platform.beeps() >= 1);
        // Typing goes on where it stopped.
        QTest::keyClick(window().windowHandle(), 'd');
        // Showing the held text again must not move the cursor, or the d would land somewhere
        // other than the end.
        QCOMPARE(textOf(target), QStringLiteral("a\u00F0bc\u20ACd"));
    }

    // The editors still cut, copy and paste text by their own keys.
    void editingKeysStayWithTheEditor()
    {
        openInDataMode();
        QLineEdit *box = window().recordView().boxEditor(1);
        click(box);
        box->selectAll();
        f->platform.setClipboardText("");
        // Ctrl+Insert copies and Shift+Delete cuts the selected R1F1, which leaves both box and
        // record empty. Each Shift+Insert then puts it in once, so two of them give R1F1R1F1.
        press(Qt::Key_Insert, Qt::ControlModifier);
        press(Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(box->text(), QString());
        QCOMPARE(std::string(value(window().document(), 1, 1)), std::string());
        press(Qt::Key_Insert, Qt::ShiftModifier);
        press(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(box->text(), QStringLiteral("R1F1R1F1"));
        QCOMPARE(std::string(value(window().document(), 1, 1)), std::string("R1F1R1F1"));
    }
};

// The .moc file is included after this because the Q_OBJECT class is defined in a .cpp file, where
// moc's output needs the full class.
DORVANE_QTEST_MAIN(ShortcutKeysTest)
#include "ShortcutKeysTest.moc"
