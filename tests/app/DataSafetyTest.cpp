#include "RecordFixture.h"
#include "TestMessageFilter.h"

#include "CommandTable.h"
#include "Designer.h"
#include "PageView.h"
#include "RecordTableModel.h"
#include "TableView.h"
#include "TextConversion.h"
#include "ToolStrip.h"
#include "files/FileSystem.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

/// The ways the focus leaves a field being typed.
enum class Leaving {
    EscapedMenu,    ///< Alt+E, Escape (the menu bar keeps the keys), a click on another field
    ClickedOffMenu, ///< the Edit menu opened with the mouse, a click on another field
    AltAlone,       ///< Alt pressed and released, a click on another field
    Dialog,         ///< a command's dialog opened and closed, a click on another field
    TableCell,      ///< the table view shown in place of the form
};

/// The editors that take keys.
enum class EditorKind { Box, Date, Numeric, Note, List, QueryRecord, TableCell, DesignText };

const QString Today = QString::fromStdString(shortDateText(Date{1995, 12, 31}, DateConventions{}));

} // namespace

Q_DECLARE_METATYPE(Leaving)
Q_DECLARE_METATYPE(EditorKind)
Q_DECLARE_METATYPE(FieldType)

/// Keys, clicks and commands that must never change data the user did not mean to change, all
/// arriving at the window as the window system delivers them.
class DataSafetyTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RecordFixture> f;

    MainWindow &window() { return *f->window; }
    QWindow *handle() { return window().windowHandle(); }
    RecordView &view() { return window().recordView(); }
    TableView &table() { return window().tableView(); }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(handle(), Qt::Key(key), modifiers);
    }
    void typeText(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(handle(), c.toLatin1());
    }
    QPoint centreOf(const QWidget *widget)
    {
        return widget->mapTo(&window(), widget->rect().center());
    }
    void clickAt(const QWidget *widget)
    {
        QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(widget));
    }
    /// Clicks a field's editor and waits for it to take the focus.
    void clickField(int i)
    {
        QWidget *editor = view().editorOf(i);
        QVERIFY(editor && editor->isVisible());
        clickAt(editor);
        QTRY_COMPARE(QApplication::focusWidget(), editor);
    }
    /// Selects the whole text of the focused line editor with the keys, so that typing
    /// replaces it.
    void selectWholeLine()
    {
        press(Qt::Key_Home);
        press(Qt::Key_End, Qt::ShiftModifier);
    }
    QMenu *menu(const char *name) { return window().menuBar()->findChild<QMenu *>(name); }
    QMenu *openMenuByClick(const char *name)
    {
        QMenu *opened = menu(name);
        const QRect at = window().menuBar()->actionGeometry(opened->menuAction());
        QTest::mouseClick(handle(), Qt::LeftButton, {},
                          window().menuBar()->mapTo(&window(), at.center()));
        return QTest::qWaitFor([opened] { return opened->isVisible(); }) ? opened : nullptr;
    }
    void chooseItem(QMenu *opened, const char *name)
    {
        for (QAction *item : opened->actions()) {
            const bool submenu = item->menu() && item->menu()->objectName() == name;
            if (item->objectName() == name || submenu) {
                QTest::mouseClick(opened->windowHandle(), Qt::LeftButton, {},
                                  opened->actionGeometry(item).center());
                return;
            }
        }
        QFAIL(name);
    }
    /// Runs the action on each modal dialog as it shows, in turn; a dialog left over is closed.
    void onDialogs(std::vector<std::function<void(QWidget &)>> actions)
    {
        auto *poll = new QTimer(f->window.get());
        auto pending =
            std::make_shared<std::vector<std::function<void(QWidget &)>>>(std::move(actions));
        auto *handled = new QWidget *(nullptr);
        connect(poll, &QTimer::destroyed, poll, [handled] { delete handled; });
        connect(poll, &QTimer::timeout, poll, [poll, pending, handled] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible() || !dialog->windowHandle() ||
                !dialog->windowHandle()->isExposed() || !dialog->isActiveWindow() ||
                dialog == *handled)
                return;
            *handled = dialog;
            if (pending->empty()) {
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
                poll->stop();
                return;
            }
            const auto action = pending->front();
            pending->erase(pending->begin());
            action(*dialog);
            // A dialog that closed may be shown again (the quick sum shows its results so).
            if (!dialog->isVisible())
                *handled = nullptr;
            if (pending->empty())
                poll->stop();
        });
        poll->start(10);
    }
    /// A click on a control of a dialog.
    static void clickInDialog(QWidget &dialog, const char *name)
    {
        auto *control = dialog.findChild<QWidget *>(name);
        QVERIFY2(control, name);
        // Near the left end: an option button takes clicks on its circle and caption only.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    }
    int columnOf(int i)
    {
        for (int c = 0; c < table().model()->columnCount(); ++c) {
            if (table().records().fieldOfColumn(c) == i)
                return c;
        }
        return -1;
    }
    void clickCell(int row, int column)
    {
        const QModelIndex index = table().model()->index(row, column);
        table().scrollTo(index);
        QTest::mouseClick(handle(), Qt::LeftButton, {},
                          table().viewport()->mapTo(&window(), table().visualRect(index).center()));
    }
    QString cell(int row, int column)
    {
        return table().model()->index(row, column).data().toString();
    }

    /// The window over another document, opened in data mode.
    void reopen(Document doc) { f = std::make_unique<RecordFixture>(3, std::move(doc)); }
    /// The window over another document, in design mode.
    void reopenInDesign(Document doc)
    {
        reopen(std::move(doc));
        press(Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(window().mode(), WindowMode::Design);
    }
    PageView &page() { return window().pageView(); }
    QLineEdit *lineText() { return window().toolStrip().lineText(); }
    std::string savedBytes()
    {
        const std::string path = f->doc().path;
        return readFileBytes(path + ".DNF").value_or("none") + "|" +
               readFileBytes(path + ".DNV").value_or("none");
    }

private slots:
    void init() { f = std::make_unique<RecordFixture>(3); }
    void cleanup() { f.reset(); }

    // Whatever way the focus leaves a field, the field is left once: checked, formatted and
    // the formulas recalculated. After Escape out of a menu, a click on another field used to
    // skip all of it, and the field kept and saved the text as typed.
    void leavingAFieldChecksItOnEveryPath_data()
    {
        QTest::addColumn<Leaving>("leaving");
        QTest::addColumn<int>("fieldNumber");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("doubled");
        const std::pair<const char *, Leaving> paths[] = {
            {"escaped menu", Leaving::EscapedMenu}, {"clicked off menu", Leaving::ClickedOffMenu},
            {"alt alone", Leaving::AltAlone},       {"dialog", Leaving::Dialog},
            {"table cell", Leaving::TableCell},
        };
        for (const auto &[name, leaving] : paths) {
            QTest::addRow("%s, invalid date", name)
                << leaving << int(Born) << "31/31/95" << Today << "31/31/95 Is An Invalid Date!"
                << "$2.00";
            QTest::addRow("%s, currency", name) << leaving << int(Amount) << "1234.5"
                                                << "$1,234.50" << QString() << "$2,469.00";
        }
    }

    void leavingAFieldChecksItOnEveryPath()
    {
        QFETCH(Leaving, leaving);
        QFETCH(int, fieldNumber);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        QFETCH(QString, doubled);
        clickField(fieldNumber);
        selectWholeLine();
        typeText(typed);
        QCOMPARE(QString::fromStdString(f->stored(1, fieldNumber)), typed);

        switch (leaving) {
        case Leaving::EscapedMenu: {
            press(Qt::Key_E, Qt::AltModifier);
            QTRY_VERIFY(menu("MenuEdit")->isVisible());
            QTest::keyClick(menu("MenuEdit")->windowHandle(), Qt::Key_Escape);
            QTRY_VERIFY(!menu("MenuEdit")->isVisible());
            clickField(Name);
            break;
        }
        case Leaving::ClickedOffMenu: {
            // The Help menu, short and at the right, leaves the left end of field Name free.
            QMenu *edit = openMenuByClick("MenuHelp");
            QVERIFY(edit);
            QWidget *name = view().editorOf(Name);
            QVERIFY(!edit->geometry().contains(name->mapToGlobal(QPoint(3, 3))));
            QTest::mouseClick(handle(), Qt::LeftButton, {}, name->mapTo(&window(), QPoint(3, 3)));
            QTRY_VERIFY(!edit->isVisible());
            // The click that closes the menu may stop there: the next one reaches the field.
            if (QApplication::focusWidget() != view().editorOf(Name))
                clickField(Name);
            break;
        }
        case Leaving::AltAlone:
            press(Qt::Key_Alt);
            clickField(Name);
            break;
        case Leaving::Dialog:
            onDialogs(
                {[](QWidget &dialog) { QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape); }});
            press(Qt::Key_F3);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            // The window system gives the window back its activation.
            window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window()));
            clickField(Name);
            break;
        case Leaving::TableCell:
            press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(table().isVisible());
            QCOMPARE(cell(0, columnOf(fieldNumber)), stored);
            QCOMPARE(cell(0, columnOf(Double)), doubled);
            break;
        }
        QCOMPARE(QString::fromStdString(f->stored(1, fieldNumber)), stored);
        QCOMPARE(QString::fromStdString(f->stored(1, Double)), doubled);
        const std::vector<std::string> expected =
            message.isEmpty() ? std::vector<std::string>{}
                              : std::vector<std::string>{message.toStdString()};
        QCOMPARE(f->platform.messageTexts(), expected);
        if (leaving != Leaving::TableCell) {
            QCOMPARE(qobject_cast<QLineEdit *>(view().editorOf(fieldNumber))->text(), stored);
            // Left once: going on to another field asks nothing more.
            clickField(Amount == fieldNumber ? Born : Amount);
            QCOMPARE(f->platform.messageTexts(), expected);
        }
    }

    // A letter with Alt or Ctrl that no menu or command takes does nothing in any editor:
    // Alt+O, Alt+Q, Alt+W and Alt+Z used to type "oqwz" into the field (or the query record),
    // and a letter picked another choice of a list.
    void strayAltAndCtrlLettersChangeNothing_data()
    {
        QTest::addColumn<EditorKind>("kind");
        QTest::newRow("character box") << EditorKind::Box;
        QTest::newRow("date box") << EditorKind::Date;
        QTest::newRow("numeric") << EditorKind::Numeric;
        QTest::newRow("note") << EditorKind::Note;
        QTest::newRow("list") << EditorKind::List;
        QTest::newRow("query record") << EditorKind::QueryRecord;
        QTest::newRow("table cell") << EditorKind::TableCell;
        QTest::newRow("design text") << EditorKind::DesignText;
    }

    void strayAltAndCtrlLettersChangeNothing()
    {
        QFETCH(EditorKind, kind);
        int fieldNumber = Name;
        int r = 1;
        switch (kind) {
        case EditorKind::Box: break;
        case EditorKind::Date: fieldNumber = Born; break;
        case EditorKind::Numeric: fieldNumber = Amount; break;
        case EditorKind::Note: fieldNumber = Notes; break;
        case EditorKind::List: fieldNumber = Colours; break;
        case EditorKind::QueryRecord:
            press(Qt::Key_Q, Qt::ControlModifier);
            QCOMPARE(window().mode(), WindowMode::QueryRecord);
            r = 0;
            break;
        case EditorKind::TableCell:
            press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(table().isVisible());
            clickCell(0, columnOf(Name));
            press(Qt::Key_F2);
            QTRY_VERIFY(table().indexWidget(table().currentIndex()));
            break;
        case EditorKind::DesignText:
            press(Qt::Key_K, Qt::ControlModifier);
            QCOMPARE(window().mode(), WindowMode::Design);
            QTRY_COMPARE(QApplication::focusWidget(),
                         static_cast<QWidget *>(window().toolStrip().lineText()));
            break;
        }
        if (kind == EditorKind::List) {
            // A click drops the list down; Escape closes it and leaves the list the focus.
            clickAt(view().editorOf(fieldNumber));
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
            QTRY_COMPARE(QApplication::focusWidget(), view().editorOf(fieldNumber));
        } else if (kind != EditorKind::TableCell && kind != EditorKind::DesignText) {
            clickField(fieldNumber);
        }
        if (kind != EditorKind::List && kind != EditorKind::DesignText)
            press(Qt::Key_End);
        // The cell's editor goes when the cell is closed.
        const QPointer<QWidget> editor = QApplication::focusWidget();
        const std::string before = f->stored(r, fieldNumber);
        const std::string prompt = f->doc().prompts[1].text;
        const std::pair<Qt::Key, Qt::KeyboardModifier> keys[] = {
            {Qt::Key_O, Qt::AltModifier},     {Qt::Key_Q, Qt::AltModifier},
            {Qt::Key_W, Qt::AltModifier},     {Qt::Key_Z, Qt::AltModifier},
            {Qt::Key_B, Qt::AltModifier},     {Qt::Key_G, Qt::AltModifier},
            {Qt::Key_W, Qt::ControlModifier}, {Qt::Key_J, Qt::ControlModifier},
            {Qt::Key_E, Qt::ControlModifier}, {Qt::Key_D, Qt::ControlModifier},
            {Qt::Key_H, Qt::ControlModifier}, {Qt::Key_M, Qt::ControlModifier},
        };
        for (const auto &[key, modifier] : keys) {
            press(key, modifier);
            QVERIFY(!QApplication::activePopupWidget());
            QCOMPARE(QApplication::focusWidget(), editor.data());
        }
        if (kind == EditorKind::TableCell)
            press(Qt::Key_Return);
        QCOMPARE(f->stored(r, fieldNumber), before);
        QCOMPARE(f->doc().prompts[1].text, prompt);
        if (auto *line = qobject_cast<QLineEdit *>(editor.data());
            line && kind != EditorKind::DesignText)
            QCOMPARE(toCp1252(line->text()), before);
        if (auto *list = qobject_cast<QComboBox *>(editor.data()))
            QCOMPARE(toCp1252(list->currentText()), before);
        QCOMPARE(f->platform.beeps(), 0);
    }

    // A type change that erases a stored value asks first, naming the field and how many
    // records change; Undo of the settings gives the value back, Redo takes it again. Numeric
    // to Character used to clear record 1's "$12.50" without a word, and Undo left it empty.
    void typeChangeAsksAndUndoGivesTheValuesBack_data()
    {
        QTest::addColumn<FieldType>("oldType");
        QTest::addColumn<QString>("option");
        QTest::addColumn<FieldType>("newType");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("after");
        const QString numericQuestion = "Changing the type of the field Price to Character will "
                                        "erase its value in 1 record.  Are you sure you want to "
                                        "change this field type?";
        const int ok = int(MessageAnswer::Ok);
        QTest::newRow("numeric to character")
            << FieldType::Numeric << "OptionChar" << FieldType::Character << "$12.50" << ok
            << numericQuestion << "";
        QTest::newRow("numeric to character, cancelled")
            << FieldType::Numeric << "OptionChar" << FieldType::Numeric << "$12.50"
            << int(MessageAnswer::Cancel) << numericQuestion << "$12.50";
        QTest::newRow("numeric to date")
            << FieldType::Numeric << "OptionDate" << FieldType::Date << "$12.50" << ok
            << "Changing the type of the field Price to Date will erase its value in 1 record.  "
               "Are you sure you want to change this field type?"
            << "";
        QTest::newRow("list to character")
            << FieldType::List << "OptionChar" << FieldType::Character << "red" << ok
            << "Changing a LIST FIELD will erase all LIST DATA.  Are you sure you want to change "
               "this field type?"
            << "";
        QTest::newRow("note to numeric")
            << FieldType::Note << "OptionNum" << FieldType::Numeric << "one" << ok
            << "Changing a NOTE FIELD will erase all NOTE DATA.  Are you sure you want to change "
               "this field type?"
            << "";
        QTest::newRow("character to numeric")
            << FieldType::Character << "OptionNum" << FieldType::Numeric << "1e400" << ok
            << QString() << "1e400";
        QTest::newRow("date to character")
            << FieldType::Date << "OptionChar" << FieldType::Character << "Sep 15 1957" << ok
            << QString() << "Sep 15 1957";
    }

    void typeChangeAsksAndUndoGivesTheValuesBack()
    {
        QFETCH(FieldType, oldType);
        QFETCH(QString, option);
        QFETCH(FieldType, newType);
        QFETCH(QString, value);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, after);
        Document doc = sampleDocument(2, 2, "Prices");
        field(doc, 1).name = "Price";
        field(doc, 1).type = oldType;
        if (oldType == FieldType::Numeric)
            field(doc, 1).format = 1;
        if (oldType == FieldType::List)
            field(doc, 1).choices = {"Blue", "red"};
        setValue(doc, 1, 1, value.toStdString());
        setValue(doc, 2, 1, oldType == FieldType::List ? "Blue" : "2");
        reopenInDesign(doc);
        QCOMPARE(window().currentField(), 1);
        press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f->doc().changed);
        const std::string saved = savedBytes();
        const Document before = f->doc();

        f->platform.queueAnswer(MessageAnswer(answer));
        const QByteArray name = option.toLatin1();
        onDialogs({[name](QWidget &dialog) {
            clickInDialog(dialog, name.constData());
            clickInDialog(dialog, "ComOkay");
            // A change not confirmed leaves the dialog open, the old type selected.
            if (dialog.isVisible())
                clickInDialog(dialog, "ComCancel");
        }});
        press(Qt::Key_L, Qt::ControlModifier);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        const std::vector<std::string> asked =
            question.isEmpty() ? std::vector<std::string>{}
                               : std::vector<std::string>{question.toStdString()};
        QCOMPARE(f->platform.messageTexts(), asked);
        if (!asked.empty()) {
            QCOMPARE(f->platform.messages().front().icon, MessageIcon::Question);
            QCOMPARE(f->platform.messages().front().buttons, MessageButtons::OkCancel);
        }
        QCOMPARE(field(f->doc(), 1).type, newType);
        QCOMPARE(QString::fromStdString(f->stored(1, 1)), after);
        QCOMPARE(f->stored(2, 1), std::string(oldType == FieldType::List ? "Blue" : "2"));
        if (newType == oldType) {
            QCOMPARE(f->doc(), before);
            return;
        }

        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field(f->doc(), 1).type, oldType);
        QCOMPARE(QString::fromStdString(f->stored(1, 1)), value);
        QCOMPARE(field(f->doc(), 1).choices, before.fields[0].choices);
        QVERIFY(!f->doc().changed);
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(savedBytes(), saved);

        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(field(f->doc(), 1).type, newType);
        QCOMPARE(QString::fromStdString(f->stored(1, 1)), after);
    }

    // Delete and the arrow keys act on the selected prompt or label until its text is being
    // edited in the text box, which a typed character, a click into the box, F2, Home, End or
    // Backspace begins and Enter or Escape ends. Delete on a selected label used to empty its
    // text and leave an invisible label of handles only.
    void keysActOnTheObjectUntilItsTextIsEdited()
    {
        reopenInDesign(designSampleDocument(2));
        Document &doc = f->doc();
        f->click(page().label(1));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(lineText()));
        QCOMPARE(lineText()->selectedText(), QStringLiteral("Label One"));

        // The arrow keys move the label; its text stays whole and selected.
        const float left = doc.labels[1].left;
        press(Qt::Key_Right);
        QVERIFY(doc.labels[1].left > left);
        QCOMPARE(doc.labels[1].text, std::string("Label One"));
        QCOMPARE(lineText()->selectedText(), QStringLiteral("Label One"));
        press(Qt::Key_Left);
        QCOMPARE(doc.labels[1].left, left);

        // Delete deletes it, and Undo brings it back.
        press(Qt::Key_Delete);
        QCOMPARE(doc.labelCount, 1);
        QCOMPARE(doc.labels[1].text, std::string("Label Two"));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc.labelCount, 2);
        QCOMPARE(doc.labels[1].text, std::string("Label One"));

        // Typing replaces the text and begins its editing: the arrows move the cursor and
        // Delete deletes characters. Escape ends the editing.
        f->click(page().label(1));
        typeText("Xy");
        QCOMPARE(doc.labels[1].text, std::string("Xy"));
        press(Qt::Key_Left);
        press(Qt::Key_Delete);
        QCOMPARE(doc.labels[1].text, std::string("X"));
        QCOMPARE(doc.labels[1].left, left);
        press(Qt::Key_Escape);
        QCOMPARE(lineText()->selectedText(), QStringLiteral("X"));
        press(Qt::Key_Down);
        QVERIFY(doc.labels[1].top > 1.5f);
        press(Qt::Key_Up);

        // A click into the box edits the text where it lands.
        QTest::mouseClick(handle(), Qt::LeftButton, {}, lineText()->mapTo(&window(), QPoint(2, 5)));
        press(Qt::Key_Delete);
        // Deleting its last character deleted the label; Undo brings it back with it.
        QCOMPARE(doc.labelCount, 1);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc.labelCount, 2);
        QCOMPARE(doc.labels[1].text, std::string("X"));

        // The same keys move a selected prompt.
        f->click(page().prompt(2));
        QTRY_COMPARE(lineText()->selectedText(), QStringLiteral("Prompt 2"));
        const float top = doc.prompts[2].top;
        press(Qt::Key_Down);
        QVERIFY(doc.prompts[2].top > top);
        QCOMPARE(doc.prompts[2].text, std::string("Prompt 2"));
        press(Qt::Key_F2);
        press(Qt::Key_Backspace);
        QCOMPARE(doc.prompts[2].text, std::string("Prompt "));
        QCOMPARE(f->platform.beeps(), 0);
    }

    // The record commands of the Edit menu act on the table's current record as on the form's:
    // Undo Record Changes after typing into cells used to do nothing.
    void recordCommandsActOnTheTablesRecord()
    {
        press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(table().isVisible());
        // Tab ends each cell and stays on the record.
        clickCell(1, columnOf(Name));
        typeText("Zed");
        press(Qt::Key_Tab);
        clickCell(1, columnOf(Amount));
        typeText("7");
        press(Qt::Key_Tab);
        QCOMPARE(f->doc().currentRecord, 2);
        QCOMPARE(f->stored(2, Name), std::string("Zed"));
        QCOMPARE(f->stored(2, Double), std::string("$14.00"));

        QMenu *edit = openMenuByClick("MenuEdit");
        QVERIFY(edit);
        chooseItem(edit, "MenuEditUndoR");
        QTRY_VERIFY(!edit->isVisible());
        QCOMPARE(f->stored(2, Name), std::string("Name 2"));
        QCOMPARE(f->stored(2, Amount), std::string("$2.00"));
        QCOMPARE(cell(1, columnOf(Name)), QStringLiteral("Name 2"));
        QCOMPARE(cell(1, columnOf(Double)), QStringLiteral("$4.00"));
        QVERIFY(table().isVisible());

        // Insert Date puts today's date into the current field of the table's record.
        clickCell(2, columnOf(Born));
        press(Qt::Key_F5);
        QCOMPARE(f->stored(3, Born), std::string("December 31, 1995"));
        QCOMPARE(cell(2, columnOf(Born)), QStringLiteral("December 31, 1995"));
    }

    // A typed value is stored by the same rules in a table cell as in the form, for every
    // type and style. Letters typed into an Incremental field's cell used to store 0.
    void cellsAndFormStoreTheSameValues_data()
    {
        QTest::addColumn<int>("fieldNumber");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("character") << int(Name) << 0 << 0 << " a b "
                                   << " a b " << QString();
        QTest::newRow("date") << int(Born) << 0 << 0 << "1/2/95"
                              << "01/02/95" << QString();
        QTest::newRow("invalid date")
            << int(Born) << 0 << 0 << "31/31/95" << Today << "31/31/95 Is An Invalid Date!";
        QTest::newRow("currency") << int(Amount) << 1 << 2 << "1234.5"
                                  << "$1,234.50" << QString();
        QTest::newRow("currency letters") << int(Amount) << 1 << 2 << "abc"
                                          << "$.00" << QString();
        QTest::newRow("fixed") << int(Amount) << 2 << 1 << "2.25"
                               << "2.3" << QString();
        QTest::newRow("leading zeros") << int(Amount) << 3 << 4 << "12"
                                       << "0012" << QString();
        QTest::newRow("commas") << int(Amount) << 4 << 0 << "1234567"
                                << "1,234,567" << QString();
        QTest::newRow("incremental") << int(Amount) << 5 << 3 << "7"
                                     << "007" << QString();
        QTest::newRow("incremental letters") << int(Amount) << 5 << 0 << "abc"
                                             << "0" << QString();
        QTest::newRow("general") << int(Amount) << 0 << 0 << "abc"
                                 << "abc" << QString();
    }

    void cellsAndFormStoreTheSameValues()
    {
        QFETCH(int, fieldNumber);
        QFETCH(int, format);
        QFETCH(int, digits);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        Document doc = recordDocument(3);
        field(doc, fieldNumber).format = format;
        field(doc, fieldNumber).digits = digits;
        reopen(doc);
        const std::vector<std::string> expected =
            message.isEmpty() ? std::vector<std::string>{}
                              : std::vector<std::string>{message.toStdString()};

        clickField(fieldNumber);
        selectWholeLine();
        typeText(typed);
        clickField(fieldNumber == Name ? Born : Name);
        QCOMPARE(QString::fromStdString(f->stored(1, fieldNumber)), stored);
        QCOMPARE(f->platform.messageTexts(), expected);
        f->platform.clearRecord();

        press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(table().isVisible());
        clickCell(1, columnOf(fieldNumber));
        typeText(typed);
        press(Qt::Key_Return);
        QCOMPARE(QString::fromStdString(f->stored(2, fieldNumber)), stored);
        QCOMPARE(cell(1, columnOf(fieldNumber)), stored);
        QCOMPARE(f->platform.messageTexts(), expected);
    }

    // A value beyond the range of numbers sums to "Overflow" in the quick sum, not "$.00".
    void quickSumOfAValueBeyondTheRangeIsAnOverflow()
    {
        Document doc = recordDocument(3);
        setValue(doc, 2, Amount, "1e400");
        reopen(doc);
        QString chosen;
        QString total;
        QString grandTotal;
        onDialogs({[&chosen](QWidget &dialog) {
                       // Sum field one: Amount, the third field of the list after "Don't Use".
                       auto *one = dialog.findChild<QComboBox *>("Combo1(0)");
                       QTest::mouseClick(one, Qt::LeftButton);
                       if (QWidget *popup = QApplication::activePopupWidget())
                           QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
                       for (int k = 0; k < 3; ++k)
                           QTest::keyClick(dialog.windowHandle(), Qt::Key_Down);
                       chosen = one->currentText();
                       QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
                   },
                   [&total, &grandTotal](QWidget &dialog) {
                       total = dialog.findChild<QLabel *>("Label4")->text();
                       grandTotal = dialog.findChild<QLabel *>("Label7")->text();
                       QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
                   }});
        press(Qt::Key_F5, Qt::ShiftModifier);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(chosen, QStringLiteral("Amount"));
        QCOMPARE(total, QStringLiteral("Overflow"));
        QCOMPARE(grandTotal, QStringLiteral("Overflow"));
    }

    // The grid's points take the new spacing as soon as the grid size changes; they kept the
    // old one until the next drag.
    void gridPointsFollowTheGridSize()
    {
        reopenInDesign(designSampleDocument(2));
        f->doc().gridSize = 0.125f;
        QMenu *design = openMenuByClick("MenuDesign");
        QVERIFY(design);
        chooseItem(design, "MenuDesignGridSize");
        QMenu *sizes = design->findChild<QMenu *>("MenuDesignGridSize");
        QTRY_VERIFY(sizes && sizes->isVisible());
        chooseItem(sizes, "MenuDesignShowGrid");
        QTRY_VERIFY(!design->isVisible());
        QVERIFY(page().gridPointsShown());
        // A point of the 1/8" grid that the 1/4" grid does not have, where nothing stands.
        const QPoint at = page().toPixels(Point{5.125f, 4.125f});
        const QImage eighths = page().page()->grab().toImage();
        design = openMenuByClick("MenuDesign");
        QVERIFY(design);
        chooseItem(design, "MenuDesignGridSize");
        QTRY_VERIFY(sizes->isVisible());
        chooseItem(sizes, "MenuDesignGridSize1");
        QTRY_VERIFY(!design->isVisible());
        QCOMPARE(f->doc().gridSize, 0.25f);
        const QImage quarters = page().page()->grab().toImage();
        QVERIFY(eighths.pixelColor(at) != quarters.pixelColor(at));
        const QPoint both = page().toPixels(Point{5.25f, 4.25f});
        QCOMPARE(quarters.pixelColor(both), eighths.pixelColor(both));
    }
};

DORVANE_QTEST_MAIN(DataSafetyTest)
#include "DataSafetyTest.moc"
