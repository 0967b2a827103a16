/*
 * Shows an HTML help file beside a contents list built from its headings. Loading fills the
 * browser first and then rebuilds the list from the browser's document, so that the block number
 * kept in each item fits the text on show. A click on an item and a request for a section by title
 * both end in the same scroll to that block. The search box filters the items by their stored
 * section text and moves the browser's selection from match to match.
 */
#include "HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace dorvane {

namespace {

// The number of the heading's block, which holds for the document the list was built from.
constexpr int BlockNumberRole = Qt::UserRole;
constexpr int SectionTextRole = Qt::UserRole + 1;

} // namespace

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("HelpWindow");
    setWindowTitle(tr("Dorvane Help"));
    resize(900, 640);

    m_search = new QLineEdit(this);
    m_search->setObjectName("HelpSearch");
    m_search->setPlaceholderText(tr("Search the help"));
    m_search->setClearButtonEnabled(true);

    m_contents = new QListWidget(this);
    m_contents->setObjectName("HelpContents");

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("HelpText");
    // Links are followed inside this browser and not handed to the desktop.
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);

    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(new QLabel(tr("Contents"), side));
    sideLayout->addWidget(m_contents);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(m_browser);
    // On a resize the extra width goes to the text and the contents list keeps its own.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 660});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(splitter, 1);

    // Where a click raises both signals, the second call repeats the same scroll and does no harm.
    connect(m_contents, &QListWidget::itemClicked, this, &HelpWindow::contentsItemActivated);
    connect(m_contents, &QListWidget::itemActivated, this, &HelpWindow::contentsItemActivated);
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::searchChanged);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
}

QString HelpWindow::defaultHelpFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath("dorvane.hlp");
}

void HelpWindow::loadHelpFile(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Set before the HTML, so that relative names of pictures in it are looked up in the help
        // file's folder.
        m_browser->setSearchPaths({QFileInfo(path).absolutePath()});
        m_browser->setHtml(QString::fromUtf8(file.readAll()));
    } else {
        m_browser->setPlainText(tr("The help file %1 could not be opened.").arg(path));
    }
    // Runs after a failed load too: the message has no headings, so the entries of the former file
    // go.
    buildContents();
    m_browser->verticalScrollBar()->setValue(0);
}

// Titles are compared without the indent but in exact case. The first of several equal titles
// wins, and a row hidden by the search is found as well.
bool HelpWindow::showSection(const QString &title)
{
    for (int row = 0; row < m_contents->count(); ++row) {
        QListWidgetItem *item = m_contents->item(row);
        if (item->text().trimmed() == title) {
            m_contents->setCurrentItem(item);
            contentsItemActivated(item);
            return true;
        }
    }
    return false;
}

QStringList HelpWindow::sectionTitles() const
{
    QStringList titles;
    for (int row = 0; row < m_contents->count(); ++row)
        titles << m_contents->item(row)->text().trimmed();
    return titles;
}

// The contents are the headings of levels 1 to 3; each item keeps the text of its section so
// that the search can narrow the list without reading the document again.
void HelpWindow::buildContents()
{
    m_contents->clear();
    QListWidgetItem *current = nullptr;
    QString sectionText;
    const auto finishSection = [&] {
        if (current)
            current->setData(SectionTextRole, sectionText);
        sectionText.clear();
    };
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level >= 1 && level <= 3) {
            finishSection();
            // Three spaces for each level below the first, so a level 3 heading gets six; readers
            // of the item text trim them off.
            const QString indent((level - 1) * 3, QChar(' '));
            current = new QListWidgetItem(indent + block.text().trimmed(), m_contents);
            current->setData(BlockNumberRole, block.blockNumber());
        }
        // The heading's own block is added too, so the search also finds words of the title. Text
        // before the first heading belongs to no item and is dropped.
        sectionText += block.text();
        sectionText += QChar('\n');
    }
    // The last section has no heading after it that would store its text.
    finishSection();
}

void HelpWindow::contentsItemActivated(QListWidgetItem *item)
{
    if (item)
        scrollToBlock(item->data(BlockNumberRole).toInt());
}

void HelpWindow::searchChanged(const QString &text)
{
    const QString needle = text.trimmed();
    for (int row = 0; row < m_contents->count(); ++row) {
        QListWidgetItem *item = m_contents->item(row);
        const bool matches =
            needle.isEmpty() ||
            item->data(SectionTextRole).toString().contains(needle, Qt::CaseInsensitive);
        item->setHidden(!matches);
    }
    // Each change of the text searches from the top again; an emptied box leaves the cursor there
    // with nothing selected.
    QTextCursor start(m_browser->document());
    m_browser->setTextCursor(start);
    if (!needle.isEmpty())
        m_browser->find(needle);
}

void HelpWindow::findNext()
{
    const QString needle = m_search->text().trimmed();
    if (needle.isEmpty())
        return;
    // After the last match the search goes on once from the top.
    if (!m_browser->find(needle)) {
        m_browser->setTextCursor(QTextCursor(m_browser->document()));
        m_browser->find(needle);
    }
}

void HelpWindow::scrollToBlock(int blockNumber)
{
    const QTextBlock block = m_browser->document()->findBlockByNumber(blockNumber);
    if (!block.isValid())
        return;
    // Moving the cursor alone would merely bring the heading into view; the scroll bar then puts
    // it at the top edge. The next search starts from this cursor.
    QTextCursor cursor(block);
    m_browser->setTextCursor(cursor);
    const QRectF rect = m_browser->document()->documentLayout()->blockBoundingRect(block);
    m_browser->verticalScrollBar()->setValue(static_cast<int>(rect.top()));
}

} // namespace dorvane
