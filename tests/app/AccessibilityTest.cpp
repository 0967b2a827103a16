/*
 * Drives a real window and asks Qt's accessibility layer what it would report for the widgets in
 * it. Each test gets a fresh RecordFixture from init, puts the window into the mode it needs
 * through a command or key press, then reads names, relations or child lists through QAccessible
 * interfaces. The expected names mostly come from the prompts set in namedDocument, so changing
 * that document changes what the editor tests expect.
 */
#include "RecordFixture.h"

#include "Designer.h"
#include "PageView.h"
#include "RecordTableModel.h"
#include "TableView.h"
#include "ToolStrip.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

namespace {

// The placeholder lets a failed comparison tell an object without an interface from one whose name
// is empty.
QString spokenName(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

/// The objects a screen reader finds among the accessible children of a widget.
QList<QObject *> spokenChildren(QWidget *widget)
{
    // Without an interface the loop never runs and the list is empty. An entry can be null,
    // because an accessible child need not be backed by a QObject.
    QList<QObject *> children;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    for (int c = 0; face && c < face->childCount(); ++c)
        if (QAccessibleInterface *child = face->child(c))
            children.append(child->object());
    return children;
}

/// The record document with a prompt of its own for Name and a blank one for Born.
Document namedDocument()
{
    // Amount and Notes keep the prompts recordDocument gave them, which is why the checks expect
    // "Prompt 3" and "Prompt 6".
    Document doc = recordDocument(3);
    doc.prompts[Name].text = "Stock No.";
    doc.prompts[Born].text = "   ";
    doc.prompts[Colours].text = "Colour";
    return doc;
}

} // namespace

/// What a screen reader is told about the main window: every editor named by its prompt and
/// labelled by it, every tool strip button named for its command, and the decoration of the
/// page kept out of its tree.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RecordFixture> f;

    MainWindow &window() { return *f->window; }
    PageView &page() { return window().pageView(); }

    // A failing QCOMPARE returns from this helper only, not from the test, so both callers make it
    // their last step.
    void checkEditorNames()
    {
        QCOMPARE(spokenName(f->view().editorOf(Name)), QStringLiteral("Stock No."));
        // The prompt is three spaces, so the name has to come from something other than the prompt
        // text.
        QCOMPARE(spokenName(f->view().editorOf(Born)), QStringLiteral("Born"));
        QCOMPARE(spokenName(f->view().editorOf(Amount)), QStringLiteral("Prompt 3"));
        // A drop-down would otherwise be named by its current value ("red").
        QCOMPARE(spokenName(f->view().editorOf(Colours)), QStringLiteral("Colour"));
        QCOMPARE(spokenName(f->view().editorOf(Notes)), QStringLiteral("Prompt 6"));
        QCOMPARE(spokenName(f->view().listButton(1)), QStringLiteral("Add to Colour"));
    }

private slots:
    void init() { f = std::make_unique<RecordFixture>(3, namedDocument()); }
    void cleanup() { f.reset(); }

    void editorsAreNamedByTheirPrompts() { checkEditorNames(); }

    void editorsAreLabelledByTheirPrompts()
    {
        // Born is left out: its prompt is blank.
        for (int i : {int(Name), int(Amount), int(Colours), int(Notes)}) {
            QAccessibleInterface *editor =
                QAccessible::queryAccessibleInterface(f->view().editorOf(i));
            QVERIFY(editor);
            const auto labels = editor->relations(QAccessible::Label);
            // The size check also guards front() below, since a failure returns before the empty
            // list is read.
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.front().first->object(), page().prompt(i));
        }
    }

    void queryRecordEditorsTellWhichFieldTheyQuery()
    {
        window().runCommand(Command::ViewQueryEdit);
        QCOMPARE(window().mode(), WindowMode::QueryRecord);
        checkEditorNames();
    }

    void tableCellEditorsAreNamedByTheirFields()
    {
        // Sent to the QWindow rather than to a widget, so the key passes through Qt's shortcut
        // handling on its way.
        QTest::keyClick(window().windowHandle(), Qt::Key_T,
                        Qt::ControlModifier | Qt::ShiftModifier);
        TableView &table = window().tableView();
        QVERIFY(table.isVisible());
        // The column is looked up through the model instead of assuming that columns follow field
        // numbers.
        int column = -1;
        for (int c = 0; c < table.model()->columnCount(); ++c)
            if (table.records().fieldOfColumn(c) == Name)
                column = c;
        table.setCurrentIndex(table.model()->index(0, column));
        QTest::keyClick(window().windowHandle(), Qt::Key_F2);
        // The cell has an editor widget only while it is being edited, so F2 must come first.
        QWidget *editor = table.indexWidget(table.model()->index(0, column));
        QVERIFY(editor);
        QCOMPARE(spokenName(editor), QStringLiteral("Stock No."));
    }

    void aPictureFieldIsNamedByItsPrompt()
    {
        // Assigning alone would build the new fixture before destroying the old one; the reset
        // keeps two windows from existing at once.
        f.reset();
        Document doc = photoDocument("Photos");
        doc.prompts[2].text = "Portrait";
        f = std::make_unique<RecordFixture>(2, doc);
        QCOMPARE(spokenName(f->view().editorOf(2)), QStringLiteral("Portrait"));
    }

    // The box under a line editor shows the same text again; a screen reader read it twice.
    void fieldBoxesUnderTheEditorsAreHidden()
    {
        const QList<QObject *> children = spokenChildren(page().page());
        // These two positive checks show the child list is filled, so the absence checked next
        // means something.
        QVERIFY(children.contains(f->view().editorOf(Name)));
        QVERIFY(children.contains(page().prompt(Name)));
        QVERIFY(!children.contains(page().fieldBox(Name)));
        // In design view the box names its field, and is read.
        window().runCommand(Command::EditLock);
        QVERIFY(spokenChildren(page().page()).contains(page().fieldBox(Name)));
        // The designer's handles stay out of the tree even in design mode, where the field box
        // enters it.
        for (int k = 1; k <= 8; ++k)
            QVERIFY(!spokenChildren(page().page()).contains(window().designer().handle(k)));
    }

    void toolStripButtonsAreNamedForTheirCommands_data()
    {
        QTest::addColumn<bool>("design");
        // The number of visible buttons expected: design mode shows three more than data mode, 12
        // against 9.
        QTest::addColumn<int>("shown");
        QTest::newRow("data mode") << false << 9;
        QTest::newRow("design mode") << true << 12;
    }

    void toolStripButtonsAreNamedForTheirCommands()
    {
        QFETCH(bool, design);
        QFETCH(int, shown);
        if (design)
            window().runCommand(Command::EditLock);
        int named = 0;
        for (QToolButton *button : window().toolStrip().findChildren<QToolButton *>()) {
            if (!button->isVisible())
                continue;
            QVERIFY2(!spokenName(button).isEmpty(), qPrintable(button->objectName()));
            QCOMPARE(spokenName(button), button->toolTip());
            ++named;
        }
        // Without this count the test would pass if no button were visible, as the loop would
        // check nothing.
        QCOMPARE(named, shown);
        // The loop only proves that name and tooltip agree; this pins one of them to its literal
        // text.
        QCOMPARE(spokenName(window().toolStrip().button(ToolButton::Grid)),
                 QStringLiteral("Snap To Grid"));
    }

    void everyControlAUserReachesHasAName_data()
    {
        QTest::addColumn<bool>("design");
        QTest::newRow("data mode") << false;
        QTest::newRow("design mode") << true;
    }

    void everyControlAUserReachesHasAName()
    {
        QFETCH(bool, design);
        if (design)
            window().runCommand(Command::EditLock);
        // Offenders are collected and reported together, each as object name and class name,
        // instead of stopping at the first.
        QStringList unnamed;
        for (QWidget *control : window().findChildren<QWidget *>()) {
            // A button counts even with Qt::NoFocus, because it can still be clicked.
            const bool reached =
                control->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton *>(control);
            // A control with a focus proxy hands its focus to another widget, so it needs no name
            // itself.
            if (!control->isVisible() || !reached || control->focusProxy())
                continue;
            // Trimmed so that a name of spaces alone counts as missing.
            if (spokenName(control).trimmed().isEmpty())
                unnamed << control->objectName() + QLatin1Char(' ') +
                               QLatin1String(control->metaObject()->className());
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    void scrollersAreNamed()
    {
        // A scroll bar has no caption to take a name from, so the expected names are spelled out.
        QCOMPARE(spokenName(window().toolStrip().recordScroller()), QStringLiteral("Record"));
        QCOMPARE(spokenName(page().scrollBar()), QStringLiteral("Page position"));
    }
};

// The Q_OBJECT class lives in a .cpp file, so its moc output has to be included after the class
// definition.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
