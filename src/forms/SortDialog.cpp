/*
 * Shows the sort settings and collects changes to them, on a dialog that can be filled again for
 * another document. Direction and method live in m_settings: each click passes through a rule
 * function, and showChoices() then draws what the rule left there. The key fields take another
 * path: the drop-downs hold the user's choice, and settings() merges it in when the caller asks.
 * The controls are built once, while reopen() does everything that depends on the document or the
 * stored settings.
 */
#include "SortDialog.h"

#include "FormWidgets.h"
#include "TextConversion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dorvane {

namespace {

const char *const KeyCaptions[] = {"Sort Field One", "Sort Field Two", "Sort Field Three"};

// The parent matters: radio buttons exclude each other among siblings, so each pair needs its own
// group box to keep direction and method independent.
QRadioButton *optionButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

} // namespace

// buildControls() has to run first, as it creates the layout that is fixed in size here and the
// drop-downs and buttons that reopen() fills.
SortDialog::SortDialog(const Document &doc, const SortSettings &stored, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("SORTFORM");
    setWindowTitle(tr("Sort Records"));
    setModal(true);
    buildControls();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    reopen(doc, stored);
}

void SortDialog::reopen(const Document &doc, const SortSettings &stored)
{
    // Works on a copy, which openSortDialog() may adjust; both show steps read m_settings and so
    // must come after it.
    m_settings = stored;
    openSortDialog(m_settings);
    showKeyEntries(doc);
    showChoices();
    // A new dialog gives the focus to its first control when it is shown.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

void SortDialog::showKeyEntries(const Document &doc)
{
    std::vector<std::string> entries = sortKeyEntries(doc);
    // The lists are rebuilt only when the entries differ from those of the last opening, so
    // reopening for the same fields skips the refill.
    if (entries != m_keyEntries) {
        m_keyEntries = std::move(entries);
        for (QComboBox *list : m_keys) {
            list->clear();
            for (const std::string &entry : m_keyEntries)
                list->addItem(fromCp1252(entry));
        }
    }
    // The selection is set even when the lists were kept, since it may be left over from the last
    // use. A key outside the list falls back to entry 0: with 5 entries, key 4 selects the last
    // one and key 5 selects entry 0.
    for (std::size_t k = 0; k < m_keys.size(); ++k) {
        const int chosen = m_settings.keys[k];
        m_keys[k]->setCurrentIndex(chosen >= 0 && chosen < m_keys[k]->count() ? chosen : 0);
    }
}

void SortDialog::releaseWindow()
{
    // destroy() frees only the native window, which Qt creates again at the next show; a dialog
    // still on screen is left alone.
    if (!isVisible())
        destroy();
}

SortSettings SortDialog::settings() const
{
    SortSettings settings = m_settings;
    // The drop-downs override the keys in m_settings, which do not follow the user's selections.
    // An empty list has index -1, which becomes 0.
    for (std::size_t k = 0; k < m_keys.size(); ++k)
        settings.keys[k] = std::max(0, m_keys[k]->currentIndex());
    return settings;
}

void SortDialog::buildControls()
{
    auto *keys = new QGridLayout;
    keys->setHorizontalSpacing(12);
    // The entries come with the document, in showKeyEntries().
    for (std::size_t k = 0; k < m_keys.size(); ++k) {
        auto *list = fieldChoiceList(this, k, {}, 0);
        auto *caption = new QLabel(tr(KeyCaptions[k]), this);
        caption->setBuddy(list);
        keys->addWidget(caption, 0, int(k));
        keys->addWidget(list, 1, int(k));
        m_keys[k] = list;
    }

    auto *direction = new QGroupBox(this);
    direction->setObjectName("Frame3D1");
    m_ascending = optionButton("Option1", tr("Ascending"), direction);
    m_descending = optionButton("Option2", tr("Descending"), direction);
    auto *directionLayout = new QVBoxLayout(direction);
    directionLayout->addWidget(m_ascending);
    directionLayout->addWidget(m_descending);

    auto *method = new QGroupBox(this);
    method->setObjectName("Frame3D2");
    m_fast = optionButton("Option3", tr("Alphanumeric Sort (Fast)"), method);
    m_slow = optionButton("Option4", tr("Numeric/Date  (Slow)"), method);
    auto *methodLayout = new QVBoxLayout(method);
    methodLayout->addWidget(m_fast);
    methodLayout->addWidget(m_slow);

    auto *options = new QHBoxLayout;
    options->addWidget(direction);
    options->addWidget(method, 1);

    auto *okay = new QPushButton(tr("&Okay"), this);
    okay->setObjectName("ComOkay");
    okay->setDefault(true);
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName("Command1");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okay);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addLayout(options);
    layout->addLayout(buttons);

    // clicked, not toggled: the rules may refuse a choice and the buttons then show the refusal.
    connect(m_ascending, &QRadioButton::clicked, this, &SortDialog::ascendingClicked);
    connect(m_descending, &QRadioButton::clicked, this, &SortDialog::descendingClicked);
    connect(m_fast, &QRadioButton::clicked, this, &SortDialog::fastClicked);
    connect(m_slow, &QRadioButton::clicked, this, &SortDialog::slowClicked);
    connect(okay, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// This and the three handlers below share one pattern: the rule edits m_settings, then both pairs
// are redrawn, because the clicked button has already checked itself and the rule may have decided
// otherwise.
void SortDialog::ascendingClicked()
{
    chooseAscending(m_settings);
    showChoices();
}

void SortDialog::descendingClicked()
{
    chooseDescending(m_settings);
    showChoices();
}

void SortDialog::fastClicked()
{
    chooseFastMethod(m_settings);
    showChoices();
}

void SortDialog::slowClicked()
{
    chooseSlowMethod(m_settings);
    showChoices();
}

// Checking one button of a pair unchecks the other. setChecked() does not emit clicked, so the
// handlers are not entered again from here.
void SortDialog::showChoices()
{
    (m_settings.descending ? m_descending : m_ascending)->setChecked(true);
    (m_settings.method == SortMethod::Slow ? m_slow : m_fast)->setChecked(true);
}

void SortDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs at every showing, so a reused dialog is centred again each time.
    centreOnScreen(*this);
}

} // namespace dorvane
