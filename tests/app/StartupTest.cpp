/*
 * Checks the state the window is in after start-up: the open document, the folder, the prompt
 * font, and the window's size and place. A test first puts files, configuration, fonts or screen
 * measures into a fresh WindowFixture and then calls start, which reads them. Passing false to
 * start leaves the window unshown, so a test can look at it beforehand or control its first
 * activation. Whether a document was opened is told from the title and the number of fields, as an
 * untitled document has just one.
 */
#include "TestMessageFilter.h"
#include "WindowFixture.h"

#include "CommandTable.h"
#include "DocumentSession.h"
#include "PageView.h"
#include "common/Charset.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <filesystem>
#include <memory>

using namespace dorvane;
using namespace dorvane::testing;

// Swallows the window's activations.
class ActivationBlocker : public QObject
{
public:
    int activations = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Other events go through, so the window is still shown and painted as usual.
        if (event->type() != QEvent::WindowActivate)
            return false;
        ++activations;
        // True ends the delivery here, before the window can handle the activation.
        return true;
    }
};

class StartupTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f;

    // The path carries no extension: a document written to REPORT is later opened as REPORT.DNF.
    void writeExample(const std::string &path, int fields, int records)
    {
        QVERIFY(writeDocument(sampleDocument(fields, records, "Example"), path));
    }

private slots:
    void init() { f = std::make_unique<WindowFixture>(); }
    void cleanup() { f.reset(); }

    void firstStartWritesConfigurationAndOpensExample()
    {
        // No configuration is written, and that is what makes this a first start. The example has
        // to be in place before start looks for it.
        writeExample(f->inProgramFolder("7example"), 3, 4);
        // On a first start the example wins over the command line: the name given here is neither
        // opened nor complained about.
        MainWindow &w = f->start("ignored.dnf");
        const auto config = readFileBytes(f->inProgramFolder("dnfiles/configur.dnl"));
        QVERIFY(config.has_value());
        QCOMPARE(*config, std::string("\"\"\r\n\"\"\r\n"));
        QCOMPARE(fieldCount(w.document()), 3);
        QCOMPARE(recordCount(w.document()), 4);
        // The title gives the file name in upper case, although it was written as 7example.
        QCOMPARE(w.windowTitle(), QStringLiteral("Dorvane: 7EXAMPLE.DNF"));
        QVERIFY(f->platform.messages().empty());
    }

    void firstStartWithoutExampleStaysUntitled()
    {
        MainWindow &w = f->start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Dorvane: UNTITLED.DNF"));
        // An untitled document is not empty but starts with one field, so other tests can tell it
        // from a document of two or more.
        QCOMPARE(fieldCount(w.document()), 1);
        QCOMPARE(field(w.document(), 1).name, std::string("Field1"));
        QVERIFY(f->platform.messages().empty());
    }

    void laterStartIsUntitledInSavedFilesFolder()
    {
        QTemporaryDir saved;
        f->writeConfiguration(saved.path().toStdString());
        // The example is present here as well, so an untitled window shows that the configuration,
        // not a missing file, kept it closed.
        writeExample(f->inProgramFolder("7example"), 3, 4);
        MainWindow &w = f->start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Dorvane: UNTITLED.DNF"));
        QCOMPARE(w.savedFilesFolder(), saved.path().toStdString());
        // The path is kept without the extension that the title shows.
        QCOMPARE(w.document().path, joinPath(saved.path().toStdString(), "UNTITLED"));
        QCOMPARE(w.mode(), WindowMode::Design);
        QCOMPARE(w.pageView().fieldBox(1)->text(), QStringLiteral("Field1: Character"));
        QCOMPARE(w.pageView().prompt(1)->text(), QStringLiteral("Blank Prompt"));
        QVERIFY(w.pageView().prompt(1)->isVisible());
        // The view hands out a second prompt although the document has one field, so unused
        // prompts must be hidden.
        QVERIFY(!w.pageView().prompt(2)->isVisible());
        // Field box 1 stands 0.07 inch right of its prompt at the top of the page.
        const QLabel *prompt = w.pageView().prompt(1);
        const QLabel *box = w.pageView().fieldBox(1);
        QCOMPARE(prompt->pos(), QPoint(0, 0));
        QCOMPARE(box->y(), 0);
        // At 96 pixels an inch, 0.07 inch is 6.72 pixels, taken as 7 here. One pixel either way is
        // allowed for rounding.
        QVERIFY(qAbs(box->x() - (prompt->sizeHint().width() + 7)) <= 1);
    }

    void missingSavedFilesFolderFallsBackToProgramFolder()
    {
        // The folder is named in the configuration but not created, as if it had been removed
        // since.
        f->writeConfiguration(f->inProgramFolder("no-such-folder"));
        MainWindow &w = f->start();
        QCOMPARE(w.savedFilesFolder(), f->programFolder());
    }

    void defaultPromptFont_data()
    {
        QTest::addColumn<QString>("preference");
        QTest::addColumn<QString>("expected");
        // Without a preference the first font that is not a symbol font is taken. A preference
        // that is not installed falls back to the first font of the list instead, even if that is
        // Symbol.
        QTest::newRow("empty preference skips symbol fonts") << ""
                                                             << "Courier New";
        QTest::newRow("installed preference") << "Times New Roman"
                                              << "Times New Roman";
        QTest::newRow("missing preference takes the first font") << "Gone Sans"
                                                                 << "Symbol";
    }

    void defaultPromptFont()
    {
        QFETCH(QString, preference);
        QFETCH(QString, expected);
        // Symbol stands first on purpose: with an ordinary font in front, both fallbacks would
        // give the same name and the rows could not tell them apart.
        f->platform.fonts = {"Symbol", "Courier New", "Times New Roman"};
        f->writeConfiguration("", preference.toStdString());
        MainWindow &w = f->start("", false);
        // The prompts array counts from 1, unlike the fields array.
        const FontSpec &font = w.document().prompts[1].font;
        QCOMPARE(QString::fromStdString(font.name), expected);
        // The fourth of the sizes the font takes: 8, 9, 10, 11, ...
        QCOMPARE(font.size, 11.0f);
        QCOMPARE(w.promptFontSizes().size(), std::size_t(15));
    }

    void windowSizeFollowsScreen_data()
    {
        QTest::addColumn<int>("screenTwips");
        QTest::addColumn<int>("widthPixels");
        QTest::addColumn<double>("pageLimit");
        QTest::newRow("wide screen") << 1280 * 15 << 800 << 8.5;
        // At 15 twips a pixel this is about 733 pixels, yet the window gets 640, so this width
        // still counts as narrow. The row above has 19200 twips.
        QTest::newRow("11000 twips is narrow") << 11000 << 640 << 6.5;
    }

    void windowSizeFollowsScreen()
    {
        QFETCH(int, screenTwips);
        QFETCH(int, widthPixels);
        QFETCH(double, pageLimit);
        f->platform.screenInfo = ScreenInfo{screenTwips, 768 * 15, 96.0};
        f->writeConfiguration();
        MainWindow &w = f->start("", false);
        QCOMPARE(w.width(), widthPixels);
        QCOMPARE(w.pageWidthLimit(), pageLimit);
        // However large the window is made, the page keeps to the limit.
        w.resize(1800, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The limits are 816 pixels for 8.5 inches and 624 for 6.5, both well below the window's
        // 1800. The extra pixel allows for rounding.
        QVERIFY(w.pageView().page()->width() <= int(pageLimit * 96.0) + 1);
    }

    // At a scale of 2 a 1600 x 1200 screen is 800 x 600 of the window's pixels; the window
    // took all of it, and its frame and the desktop's panel pushed its status bar off.
    void firstPlaceFitsWhereWindowsMayGo()
    {
        ScreenInfo screen{800 * 15, 600 * 15, 96.0};
        // Measures are in twips, 15 to the pixel: the panel takes 27 pixels and leaves 573 of the
        // 600 for windows.
        screen.availableTopTwips = 27 * 15; // a panel along the top
        screen.availableWidthTwips = 800 * 15;
        screen.availableHeightTwips = (600 - 27) * 15;
        f->platform.screenInfo = screen;
        f->writeConfiguration();
        MainWindow &w = f->start("", false);
        const QRect area(0, 27, 800, 600 - 27);
        // The window is not shown yet and has no frame from the window system, so the sizes come
        // from the style.
        const int titleBar = w.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int frame = w.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // The window with room for its frame round it.
        const QRect framed(w.pos(), w.size() + QSize(2 * frame, titleBar + 2 * frame));
        QVERIFY2(area.contains(framed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(framed.x())
                                                       .arg(framed.y())
                                                       .arg(framed.width())
                                                       .arg(framed.height())));
        // The whole free width is used, less one frame on either side. At 12000 twips the screen
        // is not a narrow one, so the width is not 640.
        QCOMPARE(w.width(), 800 - 2 * frame);
    }

    // A document saved on a larger screen put the window under the panel and past the bottom.
    void aSavedWindowIsKeptWhereWindowsMayGo()
    {
        ScreenInfo screen{800 * 15, 600 * 15, 96.0};
        screen.availableTopTwips = 27 * 15;
        screen.availableWidthTwips = 800 * 15;
        screen.availableHeightTwips = (600 - 27) * 15;
        f->platform.screenInfo = screen;
        f->writeConfiguration();
        MainWindow &w = f->start("", false);
        Document doc = sampleDocument(1, 1);
        // 1000 by 700 pixels, in twips, which is more than the free 800 by 573 in both directions.
        doc.window = WindowSettings{0, 1000 * 15, 700 * 15, 0, 100 * 15};
        const std::string path = f->inProgramFolder("WIDE");
        QVERIFY(writeDocument(doc, path));
        QVERIFY(w.session().openWithoutDialog(path));
        // Cut down to the size of the free area, the window fits only at that area's own corner,
        // just below the panel. No room is set aside for a frame here, unlike at a first placing.
        QCOMPARE(w.pos(), QPoint(0, 27));
        QCOMPARE(w.size(), QSize(800, 600 - 27));
    }

    void commandLineDocument_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("writeFiles");
        QTest::addColumn<bool>("opened");
        QTest::newRow("name with extension") << "REPORT.DNF" << true << true;
        QTest::newRow("lower-case extension") << "REPORT.dnf" << true << true;
        // REPORT.DNF exists in this row, but the extension is not added for the user, so the
        // window stays untitled.
        QTest::newRow("name without extension") << "REPORT" << true << false;
        QTest::newRow("missing document") << "REPORT.DNF" << false << false;
        QTest::newRow("surrounding spaces") << "  REPORT.DNF  " << true << true;
    }

    void commandLineDocument()
    {
        QFETCH(QString, argument);
        QFETCH(bool, writeFiles);
        QFETCH(bool, opened);
        f->writeConfiguration();
        const std::string base = f->inProgramFolder("REPORT");
        if (writeFiles)
            writeExample(base, 2, 3);
        const QString trimmed = argument.trimmed();
        const QString path = QString::fromStdString(f->programFolder()) + "/" + trimmed;
        // The spaces in front of the name, two in the last row, are put round the whole path. Left
        // in the middle of it they would name another file.
        const QString spaces = argument.left(argument.indexOf(trimmed));
        MainWindow &w = f->start((spaces + path + spaces).toStdString());
        // The written document has two fields and an untitled one has one, so the count alone
        // tells which is open.
        QCOMPARE(fieldCount(w.document()) == 2, opened);
        QCOMPARE(w.windowTitle(), opened ? QStringLiteral("Dorvane: REPORT.DNF")
                                         : QStringLiteral("Dorvane: UNTITLED.DNF"));
        // A name that cannot be opened is passed over without a message.
        QVERIFY(f->platform.messages().empty());
        // The existence check leaves no stray empty file behind.
        if (!trimmed.contains('.'))
            QVERIFY(!std::filesystem::exists(path.toStdString()));
    }

    // A name given relative to the folder the program is started from opens from there,
    // although start-up then moves to the saved-files folder.
    void relativeCommandLineDocumentOpensFromTheStartFolder()
    {
        f->writeConfiguration();
        QTemporaryDir startFolder;
        writeExample(startFolder.filePath("REPORT").toStdString(), 2, 3);
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(startFolder.path()));
        MainWindow &w = f->start("REPORT.DNF");
        // The current folder belongs to the whole process. It is put back before the comparisons,
        // because a failing one returns at once and would leave it changed for the next tests.
        QDir::setCurrent(previous);
        QCOMPARE(fieldCount(w.document()), 2);
        QCOMPARE(w.windowTitle(), QStringLiteral("Dorvane: REPORT.DNF"));
        // The document keeps the full path although only a bare name was given, so it no longer
        // depends on the current folder.
        QCOMPARE(w.document().path, startFolder.filePath("REPORT").toStdString());
        QVERIFY(f->platform.messages().empty());
    }

    void emptyCommandLineFileIsNotOpened()
    {
        f->writeConfiguration();
        const std::string path = f->inProgramFolder("EMPTY.DNF");
        // The file exists but holds no bytes, and start-up treats it like a missing one.
        QVERIFY(writeFileAtomically(path, ""));
        MainWindow &w = f->start(path);
        QCOMPARE(w.windowTitle(), QStringLiteral("Dorvane: UNTITLED.DNF"));
        QVERIFY(f->platform.messages().empty());
    }

    void commandLineDocumentOpensWithoutActivation()
    {
        f->writeConfiguration();
        const std::string base = f->inProgramFolder("REPORT");
        writeExample(base, 2, 3);
        MainWindow &w = f->start(base + ".DNF", false);
        // As under a window manager that never activates a new window by itself.
        ActivationBlocker blocker;
        // Installed before show, so that not even the first activation gets past it. Qt drops the
        // filter by itself when the blocker is destroyed at the end of the test.
        w.installEventFilter(&blocker);
        w.show();
        // The document may be opened only after show has returned, so the title is waited for.
        QTRY_COMPARE(w.windowTitle(), QStringLiteral("Dorvane: REPORT.DNF"));
        QCOMPARE(fieldCount(w.document()), 2);
        QVERIFY(f->platform.messages().empty());
    }

    void templatePictureMissingWhereItWasIsTakenFromTheProgramFolder()
    {
        f->writeConfiguration();
        QImage sign(16, 8, QImage::Format_RGB32);
        sign.fill(Qt::red);
        QVERIFY(sign.save(QString::fromStdString(f->inProgramFolder("sign.bmp"))));
        Document doc = sampleDocument(1, 1);
        // The pictures array counts from 1, and the count has to cover the entry for it to be
        // used.
        doc.pictureCount = 1;
        // The folder does not exist, so only the file name can lead to the copy in the program
        // folder.
        doc.pictures[1].fileName = "/nowhere/sign.bmp";
        const std::string base = f->inProgramFolder("SIGNED");
        QVERIFY(writeDocument(doc, base));
        MainWindow &w = f->start(base + ".DNF");
        QCOMPARE(w.windowTitle(), QStringLiteral("Dorvane: SIGNED.DNF"));
        QVERIFY(!w.pageView().picture(1)->pixmap().isNull());
    }

    void laterActivationsOnlyRepaint()
    {
        f->writeConfiguration();
        const std::string base = f->inProgramFolder("REPORT");
        writeExample(base, 2, 3);
        MainWindow &w = f->start(base + ".DNF");
        QCOMPARE(fieldCount(w.document()), 2);
        f->chooser.queuePath("");
        w.runCommand(Command::FileNew);
        QCOMPARE(fieldCount(w.document()), 1);
        // An activation sent by hand. If it repeated the work of start-up, REPORT.DNF would
        // replace the new document and the field count would be back at 2.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &activate);
        QCOMPARE(fieldCount(w.document()), 1);
    }
};

DORVANE_QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
