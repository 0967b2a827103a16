/*
 * Serves one sum in two rounds. In the first the user picks fields from three lists, and choices()
 * turns the list positions into field numbers. For a quick sum the caller then computes, passes
 * the texts to showResults and shows the same dialog again, now with the total labels that were
 * hidden until then.
 */
#include "QuickSumDialog.h"

#include "FormWidgets.h"
#include "TextConversion.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dorvane {

QuickSumDialog::QuickSumDialog(const Document &doc, SumSetupMode mode, const SumFields &stored,
                               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("SUMFORM");
    setWindowTitle(fromCp1252(sumDialogCaption(mode)));
    setModal(true);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    const std::vector<std::string> entries = sumFieldEntries(doc);
    const auto captions = sumFieldLabels(mode);
    // Each pass fills one column with caption, list and total. The object names run on from each
    // other: column 2 gets "Label3" for its caption and "Label6" for its total.
    for (std::size_t k = 0; k < m_fields.size(); ++k) {
        auto *list = fieldChoiceList(this, k, entries, stored.fields[k]);
        auto *caption = new QLabel(fromCp1252(captions[k]), this);
        caption->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        caption->setBuddy(list);
        grid->addWidget(caption, 0, int(k));
        grid->addWidget(list, 1, int(k));
        m_fields[k] = list;
        m_totals[k] = resultLabel(qPrintable(QStringLiteral("Label%1").arg(k + 4)));
        grid->addWidget(m_totals[k], 2, int(k));
    }
    m_grandTotalCaption = resultLabel("Label8");
    m_grandTotalCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grandTotal = resultLabel("Label7");
    // The grand total stands in the last column, below the third total, with its caption to the
    // left.
    grid->addWidget(m_grandTotalCaption, 3, 1);
    grid->addWidget(m_grandTotal, 3, 2);

    auto *okay = new QPushButton(tr("&Okay"), this);
    okay->setObjectName("ComOkay");
    okay->setDefault(true);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName("Command1");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okay);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The window follows its contents: it grows when the result labels appear, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okay, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLabel *QuickSumDialog::resultLabel(const char *name)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    // Totals are shown character for character, even if a text looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A label hidden explicitly stays hidden when the dialog is shown, so the first round shows no
    // empty result boxes.
    label->hide();
    return label;
}

SumFields QuickSumDialog::choices() const
{
    SumFields fields;
    // A list without a selection reports -1, which becomes 0 and so counts as not used.
    for (std::size_t k = 0; k < m_fields.size(); ++k)
        fields.fields[k] = std::max(0, m_fields[k]->currentIndex());
    return fields;
}

// Fills and uncovers the result labels. Nothing sets m_showsResults back, so another sum needs a
// new dialog.
void QuickSumDialog::showResults(const QuickSumTexts &texts)
{
    m_showsResults = true;
    m_fields[0]->setEnabled(false);
    m_cancel->setEnabled(false);
    for (std::size_t k = 0; k < m_totals.size(); ++k) {
        m_totals[k]->setText(fromCp1252(texts.totals[k]));
        m_totals[k]->show();
    }
    m_grandTotal->setText(fromCp1252(texts.grandTotal));
    m_grandTotal->show();
    m_grandTotalCaption->setText(fromCp1252(texts.grandTotalLabel));
    m_grandTotalCaption->setFrameShape(QFrame::NoFrame);
    m_grandTotalCaption->show();
}

// Runs on every show, so the window is centred again after the results have changed its size.
void QuickSumDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

} // namespace dorvane
