#include "PrintSystem.h"
#include "TestMessageFilter.h"

#include <QPrinter>
#include <QTemporaryDir>

using namespace dorvane;

/// The print service's answers when no service listens where it is looked for.
class PrintSystemTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No service listens on port 1; the home holds no printers of the user's own.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("CUPS_SERVER", "127.0.0.1:1");
    }

    void withoutAServiceThereIsAReason() { QVERIFY(!PrintSystem::noPrinterReason().empty()); }

    void aFileIsNeverRefused()
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_home.filePath(QStringLiteral("out.pdf")));
        QCOMPARE(PrintSystem::refusalReason(printer), std::string());
    }

private:
    QTemporaryDir m_home;
};

DORVANE_QTEST_MAIN(PrintSystemTest)
#include "PrintSystemTest.moc"
