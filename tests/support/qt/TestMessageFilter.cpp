/*
 * Chains a filter in front of the current Qt message handler through previousHandler, and runs a
 * test object between Qt Test's setup and cleanup.
 */
#include "TestMessageFilter.h"

namespace dorvane::testing {

namespace {

QtMessageHandler previousHandler = nullptr;

void filterMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The same text at another severity still passes through.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void installTestMessageFilter()
{
    previousHandler = qInstallMessageHandler(filterMessage);
}

int runQtTest(QObject &test, int argc, char **argv)
{
    QTest::qInit(&test, argc, argv);
    installTestMessageFilter();
    // Holds the result so cleanup runs before returning.
    const int failures = QTest::qRun();
    QTest::qCleanup();
    return failures;
}

} // namespace dorvane::testing
