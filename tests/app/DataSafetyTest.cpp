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
            if (item->objectName() == name) {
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
                !dialog->windowHandle()->isExposed() || dialog == *handled)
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
            if (pending->empty())
                poll->stop();
        });
        poll->start(10);
    }
    /// A click on a control of a dialog, sent to the dialog's window.
    static void clickInDialog(QWidget &dialog, const char *name)
    {
        auto *control = dialog.findChild<QWidget *>(name);
        QVERIFY2(control, name);
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                          control->mapTo(&dialog, control->rect().center()));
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
};

DORVANE_QTEST_MAIN(DataSafetyTest)
#include "DataSafetyTest.moc"
