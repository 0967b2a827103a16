/*
 * Opens a range of dialogs one by one and checks that each visible control a user can focus or
 * click has an accessible name. The data function stores a recipe for each dialog instead of the
 * dialog itself, and the test function builds, shows and inspects it when its row runs. The
 * documents, settings and platform that the recipes use are members of the test object and are
 * shared by the rows. A new dialog is covered by adding a row.
 */
#include "AboutBox.h"
#include "ColourDialog.h"
#include "ConditionsDialog.h"
#include "DigitsDialog.h"
#include "ExportDialog.h"
#include "FieldDialog.h"
#include "FontsDialog.h"
#include "HistoryWindow.h"
#include "ImportDialog.h"
#include "ListEditorDialog.h"
#include "PreferencesDialog.h"
#include "PrintSetupDialog.h"
#include "QuickSumDialog.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPlatform.h"
#include "SearchDialog.h"
#include "SortDialog.h"
#include "TestMessageFilter.h"

#include "../core/query/QueryTestDocument.h"

#include <QAbstractButton>
#include <QAccessible>

#include <functional>
#include <memory>

using namespace dorvane;
using dorvane::testing::makeDocument;

// This is the type that the class calls Open. It has to be declared here, outside the class,
// before a data column can hold it.
Q_DECLARE_METATYPE(std::function<std::unique_ptr<QWidget>()>)

/// Every control of the dialogs that a user can reach has a name a screen reader says.
class DialogNamesTest : public QObject
{
    Q_OBJECT

private:
    using Open = std::function<std::unique_ptr<QWidget>()>;

    // One record with a character field and a list field. The list editor row opens field 2, so
    // the list field has to stay second.
    Document m_doc = makeDocument({{"Name", FieldType::Character}, {"Colour", FieldType::List}},
                                  {{"Ann", "red"}});
    // The recipes run after the data function has returned. What they pass on by way of this must
    // therefore be a member and not a local variable of that function.
    testing::ScriptedPlatform m_platform;
    testing::ScriptedFileChooser m_chooser;
    PrintSettings m_print;
    ExportSettings m_export;
    SearchSettings m_search;
    SortSettings m_sort;
    SumFields m_sums;
    QueryConditions m_conditions;
    QueryHistory m_history;
    QueryTotals m_totals;
    ListClipboard m_clipboard;

private slots:
    void reachableControlsAreNamed_data()
    {
        QTest::addColumn<Open>("open");
        QTest::newRow("Print Record")
            << Open([this] { return std::make_unique<PrintSetupDialog>(m_print, true); });
        QTest::newRow("export") << Open([this] {
            return std::make_unique<ExportDialog>(m_doc, ExportStyle::CommaDelimited, m_export);
        });
        QTest::newRow("import") << Open(
            [this] { return std::make_unique<ImportDialog>(m_doc, "/tmp/none", m_platform); });
        QTest::newRow("history") << Open([this] {
            return std::make_unique<HistoryWindow>(m_history, m_totals, m_doc, m_platform,
                                                   m_chooser, "/tmp");
        });
        QTest::newRow("about") << Open([this] { return std::make_unique<AboutBox>(m_platform); });
        QTest::newRow("fonts") << Open(
            [this] { return std::make_unique<FontsDialog>(m_platform); });
        QTest::newRow("colours") << Open(
            [this] { return std::make_unique<ColourDialog>(m_platform); });
        QTest::newRow("search") << Open([this] {
            return std::make_unique<SearchDialog>(m_doc, 1, SearchDialogMode::SetUpSearch,
                                                  m_search);
        });
        QTest::newRow("sort") << Open(
            [this] { return std::make_unique<SortDialog>(m_doc, m_sort); });
        QTest::newRow("sums") << Open([this] {
            return std::make_unique<QuickSumDialog>(m_doc, SumSetupMode::QuickSum, m_sums);
        });
        QTest::newRow("conditions") << Open([this] {
            return std::make_unique<ConditionsDialog>(m_doc, m_conditions, 1, m_platform);
        });
        QTest::newRow("field") << Open(
            [this] { return std::make_unique<FieldDialog>(m_doc, 1, m_platform); });
        QTest::newRow("digits") << Open([] {
            return std::make_unique<DigitsDialog>(openDigitsDialog(DigitsMode::Decimals, 3, 10));
        });
        QTest::newRow("preferences") << Open([this] {
            return std::make_unique<PreferencesDialog>(Configuration{}, "/tmp", m_platform);
        });
        QTest::newRow("list editor") << Open([this] {
            return std::make_unique<ListEditorDialog>(m_doc, 2, 1, m_platform, m_clipboard);
        });
    }

    void reachableControlsAreNamed()
    {
        QFETCH(Open, open);
        std::unique_ptr<QWidget> dialog = open();
        // A child of a window that was never shown is not visible, so without this line the loop
        // would skip every control and the test would pass without checking anything.
        dialog->show();
        // Collected over the whole dialog, so that one failure lists the object name and class of
        // every control that needs a name.
        QStringList unnamed;
        for (QWidget *control : dialog->findChildren<QWidget *>()) {
            // Buttons count even when they refuse the keyboard focus, because they can still be
            // clicked.
            const bool reached =
                control->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton *>(control);
            // A control with a focus proxy hands the focus on to another widget, and that one is
            // judged by itself if it belongs to the dialog. Controls on a hidden page are not
            // checked.
            if (!control->isVisible() || !reached || control->focusProxy())
                continue;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            // A name made only of spaces counts as missing, since nothing would be read aloud.
            if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << control->objectName() + QLatin1Char(' ') +
                               QLatin1String(control->metaObject()->className());
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }
};

DORVANE_QTEST_MAIN(DialogNamesTest)
#include "DialogNamesTest.moc"
