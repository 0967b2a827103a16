#include "QtPlatform.h"
#include "TestMessageFilter.h"

#include "PromptFont.h"

#include <QFont>
#include <QFontInfo>

#include <set>

using namespace dorvane;

/// The font list of the machine the tests run on, as the dialogs offer it.
class ScreenFontsTest : public QObject
{
    Q_OBJECT

private slots:
    void eachFamilyOnceUnderItsOwnName()
    {
        QtPlatform platform;
        const std::vector<std::string> fonts = platform.screenFonts();
        if (fonts.empty())
            QSKIP("no fonts installed");
        std::set<std::string> seen;
        for (const std::string &name : fonts) {
            QVERIFY2(name.find(" [") == std::string::npos, name.c_str());
            QVERIFY2(seen.insert(QString::fromStdString(name).toLower().toStdString()).second,
                     name.c_str());
            // An alias would resolve to another family of the list.
            QVERIFY2(QFontInfo(QFont(QString::fromStdString(name)))
                         .family()
                         .startsWith(QString::fromStdString(name), Qt::CaseInsensitive),
                     name.c_str());
        }
        // The font a first start writes into new documents is one of them.
        const std::string chosen = chooseDefaultFont(platform, "");
        QVERIFY(seen.count(QString::fromStdString(chosen).toLower().toStdString()) == 1);
    }
};

DORVANE_QTEST_MAIN(ScreenFontsTest)
#include "ScreenFontsTest.moc"
