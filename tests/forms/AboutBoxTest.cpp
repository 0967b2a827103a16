/*
 * Builds the about box over a scripted platform and reads its child widgets by object name, so
 * those names are part of what is tested. The platform is given its system facts or its busy state
 * before the box exists, and it is declared first so that it outlives the box. The checks cover
 * the texts, the effect of showing and closing the box, and what a screen reader finds in it.
 */
#include "AboutBox.h"
#include "ScriptedPlatform.h"
#include "TestMessageFilter.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

using namespace dorvane;

class AboutBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheSystemFacts_data();
    void showsTheSystemFacts();
    void okClosesAndShowingEndsTheBusyPointer();
    void picturesAreHiddenFromScreenReaders();
};

void AboutBoxTest::showsTheSystemFacts_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<qlonglong>("freeKb");
    QTest::addColumn<bool>("fpu");
    QTest::addColumn<QString>("captions");
    QTest::addColumn<QString>("values");

    // The values begin with an empty line because the mode is a caption without a value: 12288 KB
    // then stands level with Free Memory.
    QTest::newRow("x11") << "Linux, X11" << 12288LL << true
                         << "Linux, X11\nFree Memory:\nMath Co-processor:"
                         << "\n12288 KB\nPresent";
    QTest::newRow("wayland-nofpu")
        << "Linux, Wayland" << 3LL << false << "Linux, Wayland\nFree Memory:\nMath Co-processor:"
        << "\n3 KB\nNone";
    QTest::newRow("nomemory") << "Linux, X11" << 0LL << true
                              << "Linux, X11\nFree Memory:\nMath Co-processor:"
                              << "\n0 KB\nPresent";
    // A negative amount is shown as zero, so -5 gives the same text as the row before.
    QTest::newRow("negativememory")
        << "Linux, X11" << -5LL << true << "Linux, X11\nFree Memory:\nMath Co-processor:"
        << "\n0 KB\nPresent";
}

void AboutBoxTest::showsTheSystemFacts()
{
    QFETCH(QString, mode);
    QFETCH(qlonglong, freeKb);
    QFETCH(bool, fpu);
    QFETCH(QString, captions);
    QFETCH(QString, values);

    testing::ScriptedPlatform platform;
    platform.system = SystemInfo{mode.toStdString(), freeKb, fpu};
    AboutBox box(platform);
    QCOMPARE(box.windowTitle(), "About Dorvane");
    QCOMPARE(box.findChild<QLabel *>("Lbl_Info")->text(), captions);
    QCOMPARE(box.findChild<QLabel *>("Lbl_InfoValues")->text(), values);
    for (const char *name : {"Image1", "Image2", "Image3", "Label1", "Lbl_Zideruduz", "Line1"})
        QVERIFY2(box.findChild<QWidget *>(name), name);
}

void AboutBoxTest::okClosesAndShowingEndsTheBusyPointer()
{
    testing::ScriptedPlatform platform;
    // Made busy first, so that a depth of 0 after show() has to come from the box.
    platform.setBusy(true);
    AboutBox box(platform);
    box.show();
    QCOMPARE(platform.busyDepth(), 0);
    QVERIFY(box.isVisible());
    box.findChild<QPushButton *>("Cmd_OK")->click();
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

void AboutBoxTest::picturesAreHiddenFromScreenReaders()
{
    testing::ScriptedPlatform platform;
    AboutBox box(platform);
    box.show();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(face);
    QList<QObject *> read;
    for (int c = 0; c < face->childCount(); ++c)
        read.append(face->child(c)->object());
    for (const char *picture : {"Image1", "Image2", "Image3"})
        QVERIFY2(!read.contains(box.findChild<QLabel *>(picture)), picture);
    // Without this second half, a box that offers no children at all would pass the check on the
    // pictures.
    for (const char *text : {"Label1", "Lbl_Info", "Lbl_InfoValues", "Cmd_OK"})
        QVERIFY2(read.contains(box.findChild<QWidget *>(text)), text);
    QCOMPARE(face->role(), QAccessible::Dialog);
}

DORVANE_QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
