#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "CommandTable.h"
#include "DocumentSession.h"
#include "PageView.h"
#include "RecordView.h"
#include "ToolStrip.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// Menus opened over a field being typed, and where the focus lands after each command, with
/// the input arriving at the window as the window system delivers it.
class MenusAndFocusTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;

    MainWindow &window() { return *f->window; }
    RecordView &view() { return window().recordView(); }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window().windowHandle(), Qt::Key(key), modifiers);
    }

    void type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window().windowHandle(), *c);
    }

    void click(QWidget *widget)
    {
        QVERIFY(widget && widget->isVisible());
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(&window(), widget->rect().center()));
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }

    QMenu *openMenu(const char *name) { return f->openMenu(name); }

    void chooseItem(QMenu *menu, const char *name)
    {
        auto *action = menu->findChild<QAction *>(name);
        if (!action) {
            for (QAction *item : menu->actions()) {
                if (item->objectName() == name)
                    action = item;
            }
        }
        QVERIFY2(action, name);
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(action).center());
    }

    // Record 1 holds 1.00 in a Numeric field of two digits and a name; record 2 and 3 alike.
    void openNumbers(bool locked = true)
    {
        Document doc = sampleDocument(2, 3);
        doc.fields[0].type = FieldType::Numeric;
        doc.fields[0].format = 2;
        doc.fields[0].digits = 2;
        for (int r = 1; r <= 3; ++r)
            setValue(doc, r, 1, std::to_string(r) + ".00");
        doc.designLocked = locked;
        const std::string path = f->inProgramFolder("NUMBERS");
        QVERIFY(writeDocument(doc, path));
        QVERIFY(window().session().openWithoutDialog(path));
        window().document().changed = false;
    }

    // Closes the next modal dialog by its button as soon as it shows.
    void whenDialogOpens(const char *button)
    {
        auto *poll = new QTimer(f->window.get());
        connect(poll, &QTimer::timeout, poll, [poll, button] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible())
                return;
            poll->stop();
            if (auto *pressed = dialog->findChild<QAbstractButton *>(button))
                pressed->click();
        });
        poll->start(10);
    }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        f->writeConfiguration();
        f->start();
    }
    void cleanup() { f.reset(); }

    // Opening the Edit menu is not leaving the field: nothing is formatted or checked, and
    // "&Undo Field Change" goes back to the value the field had when it got the focus.
    void undoFieldChangeFromTheMenu_data()
    {
        QTest::addColumn<bool>("byAccessKeys");
        QTest::newRow("mouse") << false;
        QTest::newRow("access keys") << true;
    }

    void undoFieldChangeFromTheMenu()
    {
        QFETCH(bool, byAccessKeys);
        openNumbers();
        QLineEdit *number = view().numericEditor(1);
        click(number);
        number->selectAll();
        type("5");
        QCOMPARE(number->text(), QStringLiteral("5"));

        QMenu *edit = nullptr;
        if (byAccessKeys) {
            press(Qt::Key_E, Qt::AltModifier);
            edit = window().menuBar()->findChild<QMenu *>("MenuEdit");
            QTRY_VERIFY(edit->isVisible());
        } else {
            edit = openMenu("MenuEdit");
            QVERIFY(edit);
        }
        QCOMPARE(number->text(), QStringLiteral("5"));
        QCOMPARE(std::string(value(window().document(), 1, 1)), std::string("5"));
        QVERIFY(f->platform.messages().empty());
        if (byAccessKeys)
            QTest::keyClick(edit->windowHandle(), Qt::Key_U);
        else
            chooseItem(edit, "MenuEditUndoF");
        QTRY_VERIFY(!edit->isVisible());
        QCOMPARE(number->text(), QStringLiteral("1.00"));
        QCOMPARE(std::string(value(window().document(), 1, 1)), std::string("1.00"));
    }

    // A menu closed without a choice leaves the field as it was typed, still being typed.
    void closingAMenuKeepsTheFieldBeingTyped()
    {
        openNumbers();
        QLineEdit *number = view().numericEditor(1);
        click(number);
        number->selectAll();
        type("7");
        QMenu *file = openMenu("MenuFile");
        QVERIFY(file);
        QTest::keyClick(file->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
        // The menu bar still has the keys until Esc is pressed once more.
        if (QApplication::focusWidget() == window().menuBar())
            press(Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), number);
        QCOMPARE(number->text(), QStringLiteral("7"));
        // Leaving it for the next field formats it.
        click(view().boxEditor(2));
        QCOMPARE(number->text(), QStringLiteral("7.00"));
    }

    // Save and Exit finish the field being typed first: the file holds the value as leaving
    // the field formats it, and the saved document is not marked changed again afterwards.
    void savingFinishesTheFieldFirst_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("save") << int(Qt::Key_S);
        QTest::newRow("exit") << int(Qt::Key_X);
    }

    void savingFinishesTheFieldFirst()
    {
        QFETCH(int, key);
        openNumbers();
        QLineEdit *number = view().numericEditor(1);
        click(number);
        number->selectAll();
        type("5");
        // Exit asks whether to save the changes.
        if (key == Qt::Key_X)
            f->platform.queueAnswer(MessageAnswer::Yes);
        press(key, Qt::ControlModifier);
        Document saved;
        QVERIFY(readDocument(saved, f->inProgramFolder("NUMBERS")).ok);
        QCOMPARE(std::string(value(saved, 1, 1)), std::string("5.00"));
        if (key == Qt::Key_S) {
            QVERIFY(!window().document().changed);
            QTRY_COMPARE(window().focusWidget(), number);
            click(view().boxEditor(2));
            QVERIFY(!window().document().changed);
        } else {
            QVERIFY(!window().isVisible());
        }
    }

    // The conditions dialog leaves the counter of an applied query as it was, after OK and
    // after Cancel alike.
    void conditionsDialogKeepsTheQueryCounter_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("ok") << "Command1";
        QTest::newRow("cancel") << "Command2";
    }

    void conditionsDialogKeepsTheQueryCounter()
    {
        QFETCH(QString, button);
        openNumbers();
        press(Qt::Key_Q, Qt::ControlModifier);
        click(view().boxEditor(2));
        type("R2F2");
        QMenu *viewMenu = openMenu("MenuView");
        QVERIFY(viewMenu);
        chooseItem(viewMenu, "MenuViewApply");
        QLabel *counter = window().toolStrip().recordCounter();
        QTRY_COMPARE(counter->text(), QStringLiteral(" 1 Rec."));
        whenDialogOpens(button == "Command1" ? "Command1" : "Command2");
        viewMenu = openMenu("MenuView");
        QVERIFY(viewMenu);
        chooseItem(viewMenu, "MenuViewConditions");
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(counter->text(), QStringLiteral(" 1 Rec."));
    }

    // A field whose box is at the very top of the page does not scroll the page up when it
    // gets the focus; a field lower down that is out of view does.
    void fieldAtTheTopOfThePageDoesNotScrollIt()
    {
        Document doc = sampleDocument(2, 1);
        doc.fieldBoxes[2].top = 9.0f;
        doc.prompts[2].top = 9.0f;
        doc.designLocked = true;
        const std::string path = f->inProgramFolder("TALL");
        QVERIFY(writeDocument(doc, path));
        QVERIFY(window().session().openWithoutDialog(path));
        QScrollBar *page = window().pageView().scrollBar();
        QVERIFY(page->maximum() > 0);
        click(view().boxEditor(1));
        press(Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), view().boxEditor(2));
        const int scrolled = page->value();
        QVERIFY(scrolled > 0);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), view().boxEditor(1));
        QCOMPARE(page->value(), scrolled);
    }

    // A prompt marked for its query value grows by its border instead of clipping its text,
    // and shrinks back when the mark goes.
    void promptMarksDoNotClipThePrompt()
    {
        openNumbers();
        QLabel *prompt = window().pageView().prompt(2);
        const int plainWidth = prompt->width();
        press(Qt::Key_Q, Qt::ControlModifier);
        click(view().boxEditor(2));
        type("x");
        QVERIFY(prompt->width() >= prompt->sizeHint().width());
        QVERIFY(prompt->width() > plainWidth);
        press(Qt::Key_Backspace);
        QCOMPARE(prompt->width(), plainWidth);
    }

    // The picture holder's focus border shows around a picture that fills it.
    void pictureHolderShowsItsFocusBorderAroundAPicture()
    {
        const QString bitmap = QDir(f->programDir.path()).filePath("SQUARE.BMP");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(bitmap, "BMP"));
        Document doc = sampleDocument(2, 1);
        doc.fields[1].type = FieldType::Picture;
        setValue(doc, 1, 2, bitmap.toStdString());
        doc.designLocked = true;
        const std::string path = f->inProgramFolder("PICTURE");
        QVERIFY(writeDocument(doc, path));
        QVERIFY(window().session().openWithoutDialog(path));
        QFrame *holder = view().pictureHolder();
        QLabel *picture = view().picture();
        QVERIFY(!picture->pixmap().isNull());
        click(holder);
        QCOMPARE(holder->frameShape(), QFrame::Box);
        QCOMPARE(holder->frameWidth(), 1);
        // What shows at the holder's edge is a black line, not the blue picture.
        QCOMPARE(picture->geometry(), holder->rect());
        const QImage shown = holder->grab().toImage();
        QCOMPARE(QColor(shown.pixel(0, shown.height() / 2)), QColor(Qt::black));
        QCOMPARE(QColor(shown.pixel(shown.width() / 2, 0)), QColor(Qt::black));
        click(view().boxEditor(1));
        const QImage unfocused = holder->grab().toImage();
        QCOMPARE(QColor(unfocused.pixel(0, unfocused.height() / 2)), QColor(Qt::blue));
    }

    // The counter shows its widest count whole, and the scroller's thumb keeps a normal size
    // in a document of three records although a click into the track moves 15 records.
    void counterAndScrollerOfAShortDocument()
    {
        openNumbers();
        QLabel *counter = window().toolStrip().recordCounter();
        QCOMPARE(counter->text(), QStringLiteral("1 of 3"));
        QVERIFY(counter->fontMetrics().horizontalAdvance(QStringLiteral("32767 of 32767")) <=
                counter->contentsRect().width());

        QScrollBar *scroller = window().toolStrip().recordScroller();
        QCOMPARE(scroller->pageStep(), 15);
        QStyleOptionSlider option;
        option.initFrom(scroller);
        option.orientation = Qt::Horizontal;
        option.minimum = scroller->minimum();
        option.maximum = scroller->maximum();
        option.pageStep = scroller->pageStep();
        option.singleStep = scroller->singleStep();
        option.sliderPosition = option.sliderValue = scroller->value();
        option.subControls = QStyle::SC_All;
        QStyle *style = scroller->style();
        const QRect thumb = style->subControlRect(QStyle::CC_ScrollBar, &option,
                                                  QStyle::SC_ScrollBarSlider, scroller);
        const QRect groove = style->subControlRect(QStyle::CC_ScrollBar, &option,
                                                   QStyle::SC_ScrollBarGroove, scroller);
        QVERIFY2(thumb.width() * 3 < groove.width(),
                 qPrintable(QStringLiteral("%1 of %2").arg(thumb.width()).arg(groove.width())));
        // A click into the track beyond the thumb still moves a large change, to the last.
        QTest::mouseClick(
            window().windowHandle(), Qt::LeftButton, {},
            scroller->mapTo(&window(), QPoint(groove.right() - 2, groove.center().y())));
        QCOMPARE(window().document().currentRecord, 3);
    }

    // Where the focus is after each command: on the editor of the field the command ends on,
    // never on the page's scroll bar, so the next keys typed reach the record.
    void focusAfterCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("field");
        QTest::newRow("lock design") << "lock" << 1;
        QTest::newRow("add record") << "add" << 1;
        QTest::newRow("delete record") << "delete" << 2;
        QTest::newRow("paste") << "paste" << 1;
        QTest::newRow("undo record changes") << "undo record" << 1;
        QTest::newRow("next record") << "next" << 2;
        QTest::newRow("scroller") << "scroller" << 2;
        QTest::newRow("save") << "save" << 2;
        QTest::newRow("insert date") << "date" << 2;
        QTest::newRow("conditions dialog") << "conditions" << 2;
        QTest::newRow("conditions dialog cancelled") << "conditions cancelled" << 2;
    }

    void focusAfterCommands()
    {
        QFETCH(QString, command);
        QFETCH(int, field);
        openNumbers(command != "lock");
        if (command == "lock") {
            press(Qt::Key_K, Qt::ControlModifier);
            QCOMPARE(window().mode(), WindowMode::Data);
        } else {
            click(view().boxEditor(2));
            type("x");
        }
        if (command == "add") {
            press(Qt::Key_R, Qt::ControlModifier);
        } else if (command == "delete") {
            f->platform.queueAnswer(MessageAnswer::Ok);
            QMenu *edit = openMenu("MenuEdit");
            QVERIFY(edit);
            chooseItem(edit, "MenuDeleteRecord");
        } else if (command == "paste") {
            f->platform.setClipboardText("Dor9\xF0pasted\xF0");
            f->platform.queueAnswer(MessageAnswer::Ok);
            press(Qt::Key_V, Qt::ControlModifier);
        } else if (command == "undo record") {
            QMenu *edit = openMenu("MenuEdit");
            QVERIFY(edit);
            chooseItem(edit, "MenuEditUndoR");
        } else if (command == "next") {
            press(Qt::Key_Right, Qt::ControlModifier);
            QCOMPARE(window().document().currentRecord, 2);
        } else if (command == "scroller") {
            QScrollBar *scroller = window().toolStrip().recordScroller();
            QTest::mouseClick(
                window().windowHandle(), Qt::LeftButton, {},
                scroller->mapTo(&window(), QPoint(scroller->width() - 3, scroller->height() / 2)));
            QCOMPARE(window().document().currentRecord, 2);
        } else if (command == "save") {
            f->platform.queueAnswer(MessageAnswer::Ok);
            press(Qt::Key_S, Qt::ControlModifier);
            QVERIFY(!window().document().changed);
        } else if (command == "date") {
            press(Qt::Key_F5);
        } else if (command.startsWith("conditions")) {
            press(Qt::Key_Q, Qt::ControlModifier);
            QCOMPARE(window().mode(), WindowMode::QueryRecord);
            click(view().boxEditor(2));
            whenDialogOpens(command == "conditions" ? "Command1" : "Command2");
            QMenu *viewMenu = openMenu("MenuView");
            QVERIFY(viewMenu);
            chooseItem(viewMenu, "MenuViewConditions");
        }
        // The window's focus widget: the one that has the focus whenever the window is active
        // (the offscreen platform does not give it back the activation after a dialog).
        QTRY_COMPARE(window().focusWidget(), view().editorOf(field));
        QCOMPARE(window().currentField(), field);
    }
};

DORVANE_QTEST_MAIN(MenusAndFocusTest)
#include "MenusAndFocusTest.moc"
