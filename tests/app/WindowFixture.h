#pragma once

#include "MainWindow.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPlatform.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "files/FileSystem.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>

namespace dorvane::testing {

/// A program folder and home of their own, the scripted platform and file chooser, and the
/// main window built over them on demand.
struct WindowFixture
{
    WindowFixture()
    {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
        qputenv("XDG_STATE_HOME", (home.path() + "/.local/state").toUtf8());
    }

    std::string programFolder() const { return programDir.path().toStdString(); }
    std::string inProgramFolder(const std::string &name) const
    {
        return joinPath(programFolder(), name);
    }

    /// Writes "configur.dnl" as a later start finds it.
    void writeConfiguration(const std::string &savedFolder = "", const std::string &font = "")
    {
        QDir(programDir.path()).mkpath("dnfiles");
        writeFileAtomically(inProgramFolder("dnfiles/configur.dnl"),
                            "\"" + savedFolder + "\"\r\n\"" + font + "\"\r\n");
    }

    /// Builds the window; with show, shows it and waits for its first activation.
    MainWindow &start(const std::string &commandLine = "", bool show = true)
    {
        window = std::make_unique<MainWindow>(platform, chooser,
                                              StartupOptions{programFolder(), commandLine});
        if (show) {
            window->show();
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window.get()))
                qWarning("the main window was not activated");
        }
        return *window;
    }

    /// Makes another window the active one and leaves the main window shown but inactive, as
    /// on a display without a window manager, where a window becomes active only when clicked
    /// into; the keys the window system sends to the main window go on reaching it.
    void deactivate()
    {
        elsewhere = std::make_unique<QWidget>();
        elsewhere->setWindowTitle(QStringLiteral("Elsewhere"));
        elsewhere->show();
        elsewhere->activateWindow();
        if (!QTest::qWaitForWindowActive(elsewhere.get()))
            qWarning("the other window was not activated");
    }

    /// Presses the left button at a point of a widget, moves by a distance in two steps and
    /// releases, all sent to the window's native window, which picks the widget as the window
    /// system's events do. A click is a drag by nothing.
    void drag(QWidget *widget, QPoint at, QPoint by)
    {
        QWindow *native = window->windowHandle();
        const QPoint start = widget->mapTo(window.get(), at);
        QTest::mousePress(native, Qt::LeftButton, {}, start);
        if (!by.isNull()) {
            QTest::mouseMove(native, start + by / 2);
            QTest::mouseMove(native, start + by);
        }
        QTest::mouseRelease(native, Qt::LeftButton, {}, start + by);
    }
    void click(QWidget *widget, QPoint at = {3, 3}) { drag(widget, at, {}); }

    /// Opens a menu of the menu bar by its object name with a click on its title, as the user
    /// does; null when there is no such menu or it does not open.
    QMenu *openMenu(const char *name)
    {
        auto *menu = window->menuBar()->findChild<QMenu *>(name);
        if (!menu)
            return nullptr;
        const QRect at = window->menuBar()->actionGeometry(menu->menuAction());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          window->menuBar()->mapTo(window.get(), at.center()));
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            return nullptr;
        return menu;
    }
    /// The pop-up menu open now (a context menu); null when none opens.
    static QMenu *popupMenu()
    {
        QMenu *menu = nullptr;
        const bool open = QTest::qWaitFor([&menu] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        });
        return open ? menu : nullptr;
    }

    QTemporaryDir programDir;
    QTemporaryDir home;
    ScriptedPlatform platform;
    ScriptedFileChooser chooser;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QWidget> elsewhere; ///< the active window while the main window is not
};

/// A small document of n Character fields named Name1.. and the given number of records.
inline Document sampleDocument(int n, int records, const std::string &description = "Sample")
{
    Document doc = newDocument();
    doc.description = description;
    doc.fields.clear();
    for (int i = 1; i <= n; ++i) {
        FieldDef def;
        def.name = "Name" + std::to_string(i);
        def.tabOrder = i;
        doc.fields.push_back(def);
        doc.prompts[std::size_t(i)].text = "Prompt " + std::to_string(i);
        doc.prompts[std::size_t(i)].top = 0.3f * float(i - 1);
        doc.fieldBoxes[std::size_t(i)].top = 0.3f * float(i - 1);
        doc.fieldBoxes[std::size_t(i)].left = 1.5f;
    }
    doc.records = {emptyRecord(n)};
    for (int r = 1; r <= records; ++r) {
        std::string record = emptyRecord(n);
        for (int i = 1; i <= n; ++i)
            setFieldValue(record, i, "R" + std::to_string(r) + "F" + std::to_string(i));
        doc.records.push_back(record);
    }
    return doc;
}

/// The designer's sample: three fields of sampleDocument, two labels and two boxes, all in
/// the top three inches of the page.
inline Document designSampleDocument(int records)
{
    Document doc = sampleDocument(3, records);
    doc.labels[1] = Label{"Label One", {}, kBlack, 1.5f, 3.0f, 1.0f, 0.22f};
    doc.labels[2] = Label{"Label Two", {}, kBlack, 2.0f, 3.0f, 1.0f, 0.22f};
    doc.labelCount = 2;
    doc.boxes[1] = Box{1.2f, 0.5f, 2.0f, 1.0f, 0, kWhite};
    doc.boxes[2] = Box{2.5f, 4.0f, 1.0f, 0.5f, 0, kWhite};
    doc.boxCount = 2;
    return doc;
}

} // namespace dorvane::testing
