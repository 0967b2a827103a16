/*
 * Runs the print command in a real window and judges the result by counting the pages in the PDF
 * file it leaves. The command tests open a three-record document, install a printer chooser and
 * queue an answer for the configuration dialog. All of that has to be in place before FilePrint
 * runs, because the dialogs appear inside that command. The history test leaves the menu commands
 * aside and draws straight onto a PDF writer.
 */
#include "WindowFixture.h"

#include "PrintCommands.h"
#include "PrintProgressDialog.h"
#include "RecordPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

/// Records and the history printed to PDF files.
class RecordPrinterTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordsArePrintedOnePageEach_data();
    void recordsArePrintedOnePageEach();
    void cancelInTheConfigurationPrintsNothing();
    void landscapePageIsRefused();
    void cancelWhilePrintingEndsTheJob();
    void historyRunsOverSeveralPages();

private:
    std::unique_ptr<WindowFixture> f;
    QString m_pdf;

    MainWindow &window() { return *f->window; }

    // Counts the page objects in the raw file text. The look-ahead rejects a following "s" or word
    // character, so the page tree node "/Type /Pages" is not counted. Returns -1 when the file
    // cannot be opened, which keeps a missing file apart from one with 0 pages.
    static int pageCount(const QString &pdf)
    {
        QFile file(pdf);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QString text = QString::fromLatin1(file.readAll());
        return int(text.count(QRegularExpression("/Type\\s*/Page(?![s\\w])")));
    }

    // Saves a document of two fields and three records and opens it through the menu command. The
    // path is queued first because FileOpen takes it from the chooser. The locked design makes the
    // document open in data mode, which the last check confirms.
    void openRecords()
    {
        Document saved = sampleDocument(2, 3);
        saved.designLocked = true;
        saved.boxCount = 1;
        saved.boxes[1] = Box{0.1f, 0.1f, 4.0f, 1.0f, 1, 0x00FFFF};
        saved.labelCount = 1;
        saved.labels[1].text = "Name: <<Name1>>";
        saved.labels[1].top = 2.0f;
        QVERIFY(writeDocument(saved, f->inProgramFolder("PEOPLE")));
        f->chooser.queuePath(f->inProgramFolder("PEOPLE"));
        window().runCommand(Command::FileOpen);
        QCOMPARE(window().mode(), WindowMode::Data);
    }

    // Takes effect when the next FilePrint calls the stored function. The orientation is captured
    // by value because this method has returned by then.
    void printToPdf(QPageLayout::Orientation orientation = QPageLayout::Portrait)
    {
        window().printCommands().setPrinterChooser(
            [this, orientation](QPrinter &printer, QWidget *) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(m_pdf);
                printer.setPageOrientation(orientation);
                return true;
            });
    }

    // Answers the configuration dialog once it opens.
    static void whenConfigurationOpens(std::function<void(QWidget *)> answer)
    {
        // A zero timer fires when events are next processed, which is in the dialog's own event
        // loop once FilePrint has opened it. So this has to be called before the command, which
        // does not return while the dialog is open.
        QTimer::singleShot(0, qApp, [answer] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                answer(dialog);
        });
    }
};

void RecordPrinterTest::init()
{
    f = std::make_unique<WindowFixture>();
    f->start();
    // Depends on the fixture created above, since the path lies in its home folder.
    m_pdf = f->home.filePath("printed.pdf");
}

void RecordPrinterTest::cleanup()
{
    f.reset();
}

void RecordPrinterTest::recordsArePrintedOnePageEach_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<int>("pages");
    // The leading space belongs to the case: the copies text " 1" has to be read as the number 1.
    QTest::newRow("current") << "Option3D1"
                             << " 1" << 1;
    // A PDF file takes no copy count: every copy is a page of its own.
    QTest::newRow("threecopies") << "Option3D1"
                                 << "3" << 3;
    // The copies text is not applied when all records are printed: three records give 3 pages
    // here, not 15.
    QTest::newRow("all") << "Option3D2"
                         << "5" << 3;
}

void RecordPrinterTest::recordsArePrintedOnePageEach()
{
    QFETCH(QString, option);
    QFETCH(QString, copies);
    QFETCH(int, pages);
    openRecords();
    // Starting on record 2 lets the later check show that a run over records 1 to 3 puts the
    // current record back.
    window().document().currentRecord = 2;
    printToPdf();
    whenConfigurationOpens([option, copies](QWidget *dialog) {
        dialog->findChild<QLineEdit *>("TextPages")->setText(copies);
        dialog->findChild<QRadioButton *>(option)->click();
        dialog->findChild<QCheckBox *>("Check3D1")->click();
        dialog->findChild<QPushButton *>("Command1")->click();
    });
    window().runCommand(Command::FilePrint);
    QVERIFY(QFile::exists(m_pdf));
    QCOMPARE(pageCount(m_pdf), pages);
    QCOMPARE(window().document().currentRecord, 2);
    QVERIFY(f->platform.messages().empty());
    QCOMPARE(window().printCommands().settings().colour, true);
}

void RecordPrinterTest::cancelInTheConfigurationPrintsNothing()
{
    openRecords();
    bool chosen = false;
    // This chooser would refuse the printer anyway, so the flag is what shows that the command
    // stopped before asking for one.
    window().printCommands().setPrinterChooser([&chosen](QPrinter &, QWidget *) {
        chosen = true;
        return false;
    });
    whenConfigurationOpens(
        [](QWidget *dialog) { dialog->findChild<QPushButton *>("Command2")->click(); });
    window().runCommand(Command::FilePrint);
    QVERIFY(!chosen);
    QVERIFY(window().printCommands().settings().cancelled);
}

void RecordPrinterTest::landscapePageIsRefused()
{
    openRecords();
    printToPdf(QPageLayout::Landscape);
    whenConfigurationOpens(
        [](QWidget *dialog) { dialog->findChild<QPushButton *>("Command1")->click(); });
    window().runCommand(Command::FilePrint);
    QCOMPARE(f->platform.messageTexts(),
             std::vector<std::string>{"Sorry... Your printer page size does not match your label "
                                      "page size!  Print Manager should to be set to 'Portrait'."});
    // Accepts both outcomes of a refused job: no file at all (-1) or a file without pages (0).
    QVERIFY(pageCount(m_pdf) <= 0);
}

void RecordPrinterTest::cancelWhilePrintingEndsTheJob()
{
    openRecords();
    printToPdf();
    whenConfigurationOpens([](QWidget *dialog) {
        dialog->findChild<QRadioButton *>("Option3D2")->click();
        dialog->findChild<QPushButton *>("Command1")->click();
    });
    // "&Cancel" is pressed as soon as the printing dialog lets input through.
    auto *poll = new QTimer(this);
    // The timer repeats because the first modal dialog is the configuration dialog, for which the
    // cast gives null. It goes on until the printing dialog is active, clicks once and then
    // removes itself; deleteLater is used because the timer's own signal is still being handled.
    connect(poll, &QTimer::timeout, this, [poll] {
        if (auto *printing =
                qobject_cast<PrintProgressDialog *>(QApplication::activeModalWidget())) {
            printing->findChild<QPushButton *>("Command1")->click();
            poll->deleteLater();
        }
    });
    poll->start(0);
    window().runCommand(Command::FilePrint);
    // The page under way when the button is pressed still counts, so one of the three is in the
    // file.
    QCOMPARE(pageCount(m_pdf), 1);
    QCOMPARE(window().document().currentRecord, 1);
}

void RecordPrinterTest::historyRunsOverSeveralPages()
{
    const auto printed = [this](int lines) {
        // The writer is local to the lambda, so it is destroyed, and the file completed, before
        // pageCount reads it. The surface draws on the writer and is declared after it, hence
        // destroyed first. The second call overwrites the first file.
        QPdfWriter writer(m_pdf);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        RecordPrinter surface(writer, f->programFolder(), 96.0);
        std::string text;
        for (int k = 1; k <= lines; ++k)
            text += "        .Name.:  Line " + std::to_string(k) + "\r\n";
        return printHistory(text + "End History", "Sales", surface);
    };
    QVERIFY(printed(5));
    QCOMPARE(pageCount(m_pdf), 1);
    // Lines of 12-point type: far fewer than 150 fit on a letter page.
    QVERIFY(printed(150));
    // A letter page is 11 inches or 792 points high, so at 12 points a line it holds at most 66
    // lines even without margins.
    QVERIFY(pageCount(m_pdf) >= 2);
}

QTEST_MAIN(RecordPrinterTest)
#include "RecordPrinterTest.moc"
