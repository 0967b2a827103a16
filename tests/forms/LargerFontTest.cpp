/*
 * Opens five windows at three font sizes and checks the geometry of their labels, buttons and line
 * edits, then checks one dialog's exact size at a small font. Each data row carries a factory
 * rather than a window, so the window is built only after the test body has set the application
 * font. That font is shared by the whole process: it is saved once before the first test and put
 * back after each row.
 */
#include "ExportDialog.h"
#include "HistoryWindow.h"
#include "ImportDialog.h"
#include "PrintProgressDialog.h"
#include "PrintSetupDialog.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPlatform.h"
#include "TestMessageFilter.h"

#include "../core/query/QueryTestDocument.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <memory>

using namespace dorvane;
using dorvane::testing::makeDocument;

namespace {

/// What is wrong with a window's layout at its font: a control smaller than its text needs,
/// or two controls of one parent over each other; empty when nothing is.
QString layoutFault(const QWidget &window)
{
    QList<QWidget *> controls;
    // The search is recursive, so controls nested in group boxes are examined as well as the
    // window's direct children.
    for (QWidget *child : window.findChildren<QWidget *>()) {
        // isVisibleTo() leaves out controls hidden inside the window, whose geometry does not
        // matter, and does not depend on the window itself being on screen.
        if (child->isVisibleTo(&window) &&
            (qobject_cast<QAbstractButton *>(child) || qobject_cast<QLabel *>(child) ||
             qobject_cast<QLineEdit *>(child)))
            controls.append(child);
    }
    for (QWidget *control : controls) {
        const QSize needed = control->minimumSizeHint();
        const auto *label = qobject_cast<QLabel *>(control);
        // A wrapped label needs more height the narrower it is, so its need is worked out for the
        // width it really has.
        const int neededHeight =
            label && label->wordWrap() ? label->heightForWidth(control->width()) : needed.height();
        if (control->width() < needed.width() || control->height() < neededHeight)
            return control->objectName() + QStringLiteral(" is cut");
        // A control's own position is relative to its parent, so it is mapped to the window before
        // being compared with the window's rectangle.
        const QRect onWindow(control->mapTo(&window, QPoint()), control->size());
        if (!window.rect().contains(onWindow))
            return control->objectName() + QStringLiteral(" runs off the window");
        for (QWidget *other : controls) {
            // geometry() is in the parent's coordinates, so only siblings can be compared.
            // Controls that merely touch pass: one at x 0 with width 10 covers 0 to 9 and does not
            // intersect one starting at 10.
            if (other != control && other->parentWidget() == control->parentWidget() &&
                other->geometry().intersects(control->geometry()))
                return control->objectName() + QStringLiteral(" overlaps ") + other->objectName();
        }
    }
    return {};
}

} // namespace

// Lets a factory be stored in a test data column and fetched again; the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(std::function<std::unique_ptr<QWidget>()>)

/// The dialogs laid out by the program keep their layout at the desktop's font, whatever its
/// size: at a larger font they grow rather than cut and pile up their texts.
class LargerFontTest : public QObject
{
    Q_OBJECT

private:
    using Open = std::function<std::unique_ptr<QWidget>()>;

    QFont m_usual;
    PrintSettings m_print;
    // The factories pass these members to the windows. Each window is a local of the test
    // function, so the members outlive it.
    Document m_doc = makeDocument({{"Name", FieldType::Character}}, {{"Ann"}});
    ExportSettings m_export;
    testing::ScriptedPlatform m_platform;
    testing::ScriptedFileChooser m_chooser;
    QueryHistory m_history;
    QueryTotals m_totals;

private slots:
    void initTestCase() { m_usual = QApplication::font(); }
    // Runs after a failed row too, where a restore at the end of the test body would be skipped by
    // the early return of QVERIFY2.
    void cleanup() { QApplication::setFont(m_usual); }

    void dialogsKeepTheirLayout_data()
    {
        QTest::addColumn<Open>("open");
        QTest::addColumn<double>("points");
        // The factories capture this and run later, in the test function, on the same fixture
        // object.
        const Open printRecord = [this] {
            return std::make_unique<PrintSetupDialog>(m_print, true);
        };
        const Open progress = [] { return std::make_unique<PrintProgressDialog>([](auto &) {}); };
        const Open exporting = [this] {
            return std::make_unique<ExportDialog>(m_doc, ExportStyle::CommaDelimited, m_export);
        };
        const Open importing = [this] {
            return std::make_unique<ImportDialog>(m_doc, "/tmp/none.txt", m_platform);
        };
        const Open history = [this] {
            return std::make_unique<HistoryWindow>(m_history, m_totals, m_doc, m_platform,
                                                   m_chooser, "/tmp");
        };
        // Five windows at three sizes give 15 rows. The size is part of the row name, as in
        // "history 14", so a failure tells which font broke the layout.
        for (const double points : {9.0, 14.0, 18.0}) {
            QTest::newRow(("history " + QByteArray::number(points)).constData())
                << history << points;
            const QByteArray size = QByteArray::number(points);
            QTest::newRow(("Print Record " + size).constData()) << printRecord << points;
            QTest::newRow(("printing " + size).constData()) << progress << points;
            QTest::newRow(("export " + size).constData()) << exporting << points;
            QTest::newRow(("import " + size).constData()) << importing << points;
        }
    }

    void dialogsKeepTheirLayout()
    {
        QFETCH(Open, open);
        QFETCH(double, points);
        // Starts from the usual font so that only the size differs between rows, and is set before
        // open() so that the window is constructed under it.
        QFont font = m_usual;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        std::unique_ptr<QWidget> dialog = open();
        // Shown, and looked at before the event loop runs the printing dialog's job.
        dialog->show();
        const QString fault = layoutFault(*dialog);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Whatever the font, the dialog is never smaller than its design.
    void theDesignSizeIsTheLeast()
    {
        QFont font = m_usual;
        font.setPointSizeF(6.0);
        QApplication::setFont(font);
        PrintSetupDialog dialog(m_print, false);
        // The comparison is exact, so a dialog that shrinks with the 6 point text fails, and so
        // does one that grows.
        QCOMPARE(dialog.size(), QSize(237, 394));
    }
};

DORVANE_QTEST_MAIN(LargerFontTest)
#include "LargerFontTest.moc"
