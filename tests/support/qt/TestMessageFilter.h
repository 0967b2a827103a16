#pragma once

#include <QApplication>
#include <QTest>

namespace dorvane::testing {

/// Installs a Qt message handler that drops the offscreen platform's "This plugin does not
/// support ..." warnings and passes every other message to the handler before it.
void installTestMessageFilter();

/// Runs a Qt Test object with the message filter installed. The filter goes in after Qt Test
/// has installed its own handler, which would otherwise report the warnings itself.
int runQtTest(QObject &test, int argc, char **argv);

} // namespace dorvane::testing

/// main() of a Qt Test executable: a QApplication, the message filter, then the test class.
#define DORVANE_QTEST_MAIN(TestClass)                                                              \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        TestClass test;                                                                            \
        return ::dorvane::testing::runQtTest(test, argc, argv);                                    \
    }
