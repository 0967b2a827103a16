/*
 * Prints records and the query history to PDF files and judges the result from the files
 * themselves, by counting page objects or by asking pdftotext where a word stands. The print
 * service and the printer dialog are replaced by functions, so no real printer is needed. A
 * typical test opens a document, sets up the PDF output, queues an answer for the configuration
 * dialog and then runs the print command. The answer has to be queued first, because the command
 * does not return until the dialog is closed.
 */
#include "WindowFixture.h"

#include "DocumentSession.h"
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
#include <QProcess>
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
    void aRefusedJobIsReportedAndNothingPrints();
    void aFileThatCannotBeWrittenIsReported();
    void withoutPrintersTheDialogSaysWhyFirst();
    void objectsArePlacedFromThePapersEdge_data();
    void objectsArePlacedFromThePapersEdge();

private:
    std::unique_ptr<WindowFixture> f;
    // The printer chooser reads this path when it is called, not when it is installed, so a test
    // may still change it after printToPdf.
    QString m_pdf;

    MainWindow &window() { return *f->window; }

    // Counts the page objects in the raw file and returns -1 when it cannot be opened. The
    // lookahead leaves out the page tree: "/Type /Page" counts, "/Type /Pages" does not. Reading
    // as Latin-1 turns each byte into one character, so compressed streams between the objects do
    // no harm to the search.
    static int pageCount(const QString &pdf)
    {
        QFile file(pdf);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QString text = QString::fromLatin1(file.readAll());
        return int(text.count(QRegularExpression("/Type\\s*/Page(?![s\\w])")));
    }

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
        // The path is queued before the command runs, since File Open asks the chooser for it at
        // once. The document is saved with its design locked and opens in data mode, from which
        // the tests print.
        f->chooser.queuePath(f->inProgramFolder("PEOPLE"));
        window().runCommand(Command::FileOpen);
        QCOMPARE(window().mode(), WindowMode::Data);
    }

    /// The print service as the tests play it: it has printers, and they take jobs unless
    /// a refusal is given.
    void playService(const std::string &noPrinter = {}, const std::string &refusal = {})
    {
        // An empty reason means that nothing stands in the way. The first function speaks for the
        // service as a whole, the second for a job on the chosen printer. Both capture their text
        // by value, because they are called long after this method has returned.
        window().printCommands().setServiceReasons(
            {[noPrinter] { return noPrinter; }, [refusal](const QPrinter &) { return refusal; }});
    }

    // Installs a chooser that stands for the system's printer dialog: it turns the printer to PDF
    // output and returns true, as if accepted. It also resets the service to one without
    // obstacles, so a test that wants a reason or a refusal must call playService after this
    // method.
    void printToPdf(QPageLayout::Orientation orientation = QPageLayout::Portrait)
    {
        playService();
        window().printCommands().setPrinterChooser(
            [this, orientation](QPrinter &printer, QWidget *) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(m_pdf);
                printer.setPageOrientation(orientation);
                return true;
            });
    }

    /// Where a word of the PDF's first page begins, in inches from the paper's top left, as
    /// pdftotext reads it: the left edge of the word and the base line of its text.
    static QPointF wordPlace(const QString &pdf, const QString &word)
    {
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"),
                     {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                      QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
        // This is also false when pdftotext could not be started, so a machine without the tool
        // gives the same {-1, -1} as a word that was not found.
        if (!reader.waitForFinished(30000))
            return {-1, -1};
        const QString html = QString::fromUtf8(reader.readAllStandardOutput());
        // The word is escaped, so that punctuation in it is matched literally, and the closing tag
        // makes the match cover the whole word and not just its beginning.
        const QRegularExpression box(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                           "yMax=\"([0-9.]+)\">%1</word>")
                .arg(QRegularExpression::escape(word)));
        const QRegularExpressionMatch found = box.match(html);
        if (!found.hasMatch())
            return {-1, -1};
        // The second capture is yMin, the top of the word's box, counted downwards from the top of
        // the page. pdftotext gives points, 72 to the inch: an xMin of 108 becomes 1.5 inches.
        return {found.captured(1).toDouble() / 72.0, found.captured(2).toDouble() / 72.0};
    }

    // Answers the configuration dialog once it opens.
    static void whenConfigurationOpens(std::function<void(QWidget *)> answer)
    {
        // A timer of zero fires as soon as an event loop runs, which here is the loop of the
        // dialog opened by the command. It fires once: if no modal widget is active at that
        // moment, the answer is never given.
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
    // Set anew for each test, because one of them points it to another folder.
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
    QTest::newRow("current") << "Option3D1"
                             << " 1" << 1;
    // A PDF file takes no copy count: every copy is a page of its own.
    QTest::newRow("threecopies") << "Option3D1"
                                 << "3" << 3;
    // The number of copies has no effect when all records are printed: with 5 entered, the three
    // records still give three pages.
    QTest::newRow("all") << "Option3D2"
                         << "5" << 3;
}

void RecordPrinterTest::recordsArePrintedOnePageEach()
{
    QFETCH(QString, option);
    QFETCH(QString, copies);
    QFETCH(int, pages);
    openRecords();
    // Record 2 is made current so that the check after printing can tell whether a run over all
    // records comes back to it; record 1 would not show whether the position was restored or
    // reset.
    window().document().currentRecord = 2;
    printToPdf();
    whenConfigurationOpens([option, copies](QWidget *dialog) {
        dialog->findChild<QLineEdit *>("TextPages")->setText(copies);
        dialog->findChild<QRadioButton *>(option)->click();
        // This check box sets the colour option, which is read back from the settings after the
        // job.
        dialog->findChild<QCheckBox *>("Check3D1")->click();
        dialog->findChild<QPushButton *>("Command1")->click();
    });
    window().runCommand(Command::FilePrint);
    QVERIFY(QFile::exists(m_pdf));
    QCOMPARE(pageCount(m_pdf), pages);
    QCOMPARE(window().document().currentRecord, 2);
    QVERIFY(f->platform.messages().empty());
    // The settings outlive the dialog, so its choices can be read here.
    QCOMPARE(window().printCommands().settings().colour, true);
}

// A queue that rejects jobs (cupsreject) printed nothing, and the program said nothing.
void RecordPrinterTest::aRefusedJobIsReportedAndNothingPrints()
{
    openRecords();
    // The first reason is empty, so the dialogs come up as usual and the job is refused only after
    // a printer has been chosen. Calling printToPdf here would put the service back to accepting
    // jobs.
    playService({}, "Rejecting Jobs");
    QString chosen;
    window().printCommands().setPrinterChooser([&chosen](QPrinter &printer, QWidget *) {
        // The message names the printer, and that name depends on the machine, so it is taken from
        // the printer handed to the chooser.
        chosen = printer.printerName();
        return true;
    });
    whenConfigurationOpens(
        [](QWidget *dialog) { dialog->findChild<QPushButton *>("Command1")->click(); });
    window().runCommand(Command::FilePrint);
    QCOMPARE(f->platform.messageTexts(),
             std::vector<std::string>{"The printer \"" + chosen.toStdString() +
                                      "\" did not take the job: Rejecting Jobs. Nothing was "
                                      "printed."});
    QVERIFY(!QFile::exists(m_pdf));
}

// Printing to a file in a folder that is not there printed nothing, without a word.
void RecordPrinterTest::aFileThatCannotBeWrittenIsReported()
{
    openRecords();
    printToPdf();
    // Changed after printToPdf on purpose: the chooser picks up the new path when the command
    // runs. Nothing creates the folder "missing", so the file cannot be opened.
    m_pdf = f->home.filePath("missing/printed.pdf");
    whenConfigurationOpens(
        [](QWidget *dialog) { dialog->findChild<QPushButton *>("Command1")->click(); });
    window().runCommand(Command::FilePrint);
    QCOMPARE(f->platform.messageTexts(),
             std::vector<std::string>{"Printing could not begin: the file \"" +
                                      m_pdf.toStdString() +
                                      "\" cannot be written. Nothing was printed."});
    QVERIFY(!QFile::exists(m_pdf));
}

// With no print service the system's dialog fell back to a file without a word.
void RecordPrinterTest::withoutPrintersTheDialogSaysWhyFirst()
{
    openRecords();
    printToPdf();
    // Has to follow printToPdf, which would otherwise replace this reason with an empty one. The
    // refusal stays empty, so the job to the file goes through.
    playService("Connection refused");
    whenConfigurationOpens(
        [](QWidget *dialog) { dialog->findChild<QPushButton *>("Command1")->click(); });
    window().runCommand(Command::FilePrint);
    QCOMPARE(f->platform.messageTexts(),
             std::vector<std::string>{"No printer can be used: Connection refused. The print "
                                      "dialog can still print to a file."});
    // The file asked for in the dialog is printed.
    QCOMPARE(pageCount(m_pdf), 1);
}

void RecordPrinterTest::objectsArePlacedFromThePapersEdge_data()
{
    QTest::addColumn<QString>("topMargin");
    QTest::addColumn<QString>("leftMargin");
    QTest::addColumn<double>("down");
    QTest::addColumn<double>("right");
    QTest::newRow("nomargins") << " 0"
                               << " 0" << 0.0 << 0.0;
    // The last two columns repeat the margins as numbers, in inches: half an inch down and one and
    // a quarter to the right.
    QTest::newRow("margins") << ".5"
                             << "1.25" << 0.5 << 1.25;
}

// The printer's own page margins (10 points) used to be added to the template's positions.
void RecordPrinterTest::objectsArePlacedFromThePapersEdge()
{
    QFETCH(QString, topMargin);
    QFETCH(QString, leftMargin);
    QFETCH(double, down);
    QFETCH(double, right);
    Document saved = sampleDocument(1, 1);
    saved.designLocked = true;
    saved.prompts[1].text = "Placed";
    saved.prompts[1].left = 1.5f;
    saved.prompts[1].top = 2.0f;
    saved.fieldBoxes[1].left = 4.0f;
    saved.fieldBoxes[1].top = 2.0f;
    saved.labelCount = 1;
    saved.labels[1].text = "Corner";
    saved.labels[1].left = 0.25f;
    saved.labels[1].top = 0.25f;
    QVERIFY(writeDocument(saved, f->inProgramFolder("PLACES")));
    QVERIFY(window().session().openWithoutDialog(f->inProgramFolder("PLACES")));
    printToPdf();
    whenConfigurationOpens([topMargin, leftMargin](QWidget *dialog) {
        dialog->findChild<QLineEdit *>("TextTopMargin")->setText(topMargin);
        dialog->findChild<QLineEdit *>("TextLeftMargin")->setText(leftMargin);
        dialog->findChild<QPushButton *>("Command1")->click();
    });
    window().runCommand(Command::FilePrint);
    QVERIFY(f->platform.messages().empty());

    // The same font at the same size: the distance from the text's top to where pdftotext
    // puts the word's top is the same for both, and cancels out between them.
    const QPointF prompt = wordPlace(m_pdf, QStringLiteral("Placed"));
    const QPointF label = wordPlace(m_pdf, QStringLiteral("Corner"));
    // A missing word gives -1 for both coordinates. Checked first, because two missing words would
    // have a distance of 0 and the later messages would only confuse.
    QVERIFY2(prompt.x() >= 0 && label.x() >= 0, "the words were not found in the PDF");
    // With the margins of the second row the prompt is expected at 1.5 + 1.25 = 2.75 inches and
    // the label at 0.25 + 1.25 = 1.5. The tolerance of 0.01 inch is far below 10 points, about
    // 0.139 inch, so an added page margin would be noticed.
    QVERIFY2(qAbs(prompt.x() - (1.5 + right)) < 0.01, qPrintable(QString::number(prompt.x())));
    QVERIFY2(qAbs(label.x() - (0.25 + right)) < 0.01, qPrintable(QString::number(label.x())));
    // The template puts the prompt at 2.0 and the label at 0.25 inches, so they are 1.75 apart
    // whatever the top margin is. This difference therefore says nothing about the margin, which
    // the check on the label alone has to cover.
    QVERIFY2(qAbs((prompt.y() - label.y()) - 1.75) < 0.01,
             qPrintable(QString::number(prompt.y() - label.y())));
    // The word's top lies a little below the text's top, never above it nor a tenth of an
    // inch below it.
    const double labelTop = 0.25 + down;
    // With a top margin of .5 the label's top is due at 0.75, and values from 0.745 to just under
    // 0.85 pass. An extra 10 points would bring it to at least 0.88 and fail.
    QVERIFY2(label.y() >= labelTop - 0.005 && label.y() - labelTop < 0.1,
             qPrintable(QString::number(label.y())));
}

void RecordPrinterTest::cancelInTheConfigurationPrintsNothing()
{
    openRecords();
    bool chosen = false;
    // The flag shows whether the printer dialog was reached at all: cancelling the configuration
    // must end the command before that.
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
    // Both outcomes of a refused job pass: -1 when there is no file and 0 when a file exists
    // without a page.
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
    // The timer keeps firing through the configuration dialog too; the cast fails there, so
    // nothing is pressed until the progress dialog is the active one. After the press the timer is
    // deleted and does not press again.
    connect(poll, &QTimer::timeout, this, [poll] {
        if (auto *printing =
                qobject_cast<PrintProgressDialog *>(QApplication::activeModalWidget())) {
            printing->findChild<QPushButton *>("Command1")->click();
            poll->deleteLater();
        }
    });
    poll->start(0);
    window().runCommand(Command::FilePrint);
    // All three records were asked for, but only the first page is in the file, and the document
    // is back at record 1.
    QCOMPARE(pageCount(m_pdf), 1);
    QCOMPARE(window().document().currentRecord, 1);
}

void RecordPrinterTest::historyRunsOverSeveralPages()
{
    const auto printed = [this](int lines) {
        // The writer and the surface are destroyed when the lambda returns, the surface first
        // because it was made last, so the PDF is complete before pageCount reads it. The second
        // call writes the same file again from the start.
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
    // A letter page is 792 points high, room for 66 lines of 12 points even without margins, so
    // 150 lines must run on to further pages.
    QVERIFY(pageCount(m_pdf) >= 2);
}

// This macro supplies main with a QApplication, which the widgets need. The moc output is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(RecordPrinterTest)
#include "RecordPrinterTest.moc"
