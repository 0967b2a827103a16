/*
 * Checks from both sides that the message filter swallows one known Qt warning and lets similar
 * ones through.
 */
#include "TestMessageFilter.h"

#include <QRegularExpression>

class TestMessageFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void dropsOffscreenPluginWarnings();
    void passesOtherMessagesOn();
};

void TestMessageFilterTest::dropsOffscreenPluginWarnings()
{
    // Must come before the warning: a matching message that gets past the filter then fails the
    // test.
    QTest::failOnWarning(QRegularExpression("This plugin does not support"));
    qWarning("This plugin does not support propagateSizeHints()");
}

void TestMessageFilterTest::passesOtherMessagesOn()
{
    // The test fails if this message never arrives, so a filter matching just "plugin does not
    // support" would be caught.
    QTest::ignoreMessage(QtWarningMsg, "A plugin does not support this");
    qWarning("A plugin does not support this");
}

DORVANE_QTEST_MAIN(TestMessageFilterTest)
#include "TestMessageFilterTest.moc"
