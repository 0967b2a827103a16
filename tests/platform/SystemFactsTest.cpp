/*
 * Checks two text functions behind the system information, with their input passed in as strings
 * so that the results don't depend on the machine running the tests. Each test function runs once
 * per row of its _data() partner, which supplies the input and the expected answer.
 */
#include "SystemFacts.h"
#include "TestMessageFilter.h"

using namespace dorvane;

class SystemFactsTest : public QObject
{
    Q_OBJECT

private slots:
    void operatingMode_data();
    void operatingMode();
    void availableMemory_data();
    void availableMemory();
};

void SystemFactsTest::operatingMode_data()
{
    QTest::addColumn<QString>("kernel");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("expected");
    QTest::newRow("x11") << "linux"
                         << "xcb"
                         << "Linux, X11";
    QTest::newRow("wayland") << "linux"
                             << "wayland"
                             << "Linux, Wayland";
    // Variants of the Wayland plugin name must give the same text as the plain one.
    QTest::newRow("wayland-egl") << "linux"
                                 << "wayland-egl"
                                 << "Linux, Wayland";
    QTest::newRow("offscreen") << "linux"
                               << "offscreen"
                               << "Linux, Offscreen";
    // With no platform name the comma goes too, leaving the kernel alone.
    QTest::newRow("noplatform") << "linux"
                                << ""
                                << "Linux";
    // An unfamiliar kernel is not rejected; its name just gets a capital first letter.
    QTest::newRow("otherkernel") << "freebsd"
                                 << "xcb"
                                 << "Freebsd, X11";
}

void SystemFactsTest::operatingMode()
{
    QFETCH(QString, kernel);
    QFETCH(QString, platform);
    QFETCH(QString, expected);
    QCOMPARE(
        QString::fromStdString(operatingModeText(kernel.toStdString(), platform.toStdString())),
        expected);
}

void SystemFactsTest::availableMemory_data()
{
    QTest::addColumn<QByteArray>("meminfo");
    QTest::addColumn<qlonglong>("expected");
    QTest::newRow("usual") << QByteArray("MemTotal:       16318412 kB\n"
                                         "MemFree:         1230000 kB\n"
                                         "MemAvailable:   12582912 kB\n")
                           << 12582912LL;
    // The wanted line ends without a newline and has a tab before the number, so the parser may
    // rely on neither a line end nor spaces.
    QTest::newRow("lastline") << QByteArray("MemTotal: 5 kB\nMemAvailable:\t7 kB") << 7LL;
    QTest::newRow("missing") << QByteArray("MemTotal: 5 kB\nMemFree: 3 kB\n") << -1LL;
    // The label is found but no number follows, which must count as no value rather than as 0.
    QTest::newRow("garbage") << QByteArray("MemAvailable: lots\n") << -1LL;
    QTest::newRow("empty") << QByteArray() << -1LL;
}

void SystemFactsTest::availableMemory()
{
    QFETCH(QByteArray, meminfo);
    QFETCH(qlonglong, expected);
    // The view borrows the bytes of meminfo, which outlives it.
    const auto kb = memAvailableKb(std::string_view(meminfo.constData(), meminfo.size()));
    // A missing value is compared as -1, which no row uses as a real amount.
    QCOMPARE(kb.value_or(-1), expected);
}

DORVANE_QTEST_MAIN(SystemFactsTest)
#include "SystemFactsTest.moc"
