/*
 * Connects the widgets of three condition rows and two connectors to a dialog state whose rules
 * live in the model functions. Each user action goes to a handler that passes it to the model;
 * apart from typing, the handlers then redraw every row from m_state. The state is opened before
 * the widgets exist, and showState() may run only after buildControls() has filled the widget
 * arrays. What the field's box needs is gathered in m_fieldBoxChange, for the caller to read.
 */
#include "ConditionsDialog.h"

#include "FormWidgets.h"

#include "TextConversion.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dorvane {

ConditionsDialog::ConditionsDialog(Document &doc, QueryConditions &conditions, int field,
                                   Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_doc(doc)
    , m_conditions(conditions)
    , m_platform(platform)
    , m_state(openConditionsDialog(doc, conditions, field))
{
    setObjectName("CONDITI6");
    setWindowTitle(tr("Query Conditions"));
    setModal(true);
    buildControls();
    showState();
}

void ConditionsDialog::buildControls()
{
    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(10);
    rows->setColumnStretch(2, 1);
    for (int row = 0; row < 3; ++row) {
        const auto r = std::size_t(row);
        auto *name = new QLabel(this);
        name->setObjectName(QStringLiteral("LabelFieldName(%1)").arg(row));
        name->setTextFormat(Qt::PlainText);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        auto *op = new QComboBox(this);
        op->setObjectName(QStringLiteral("Combo1(%1)").arg(row));
        // The operators are chosen by their place in the list, so the entries may be shown in
        // the interface's language; the history and the query keep the English names.
        for (std::string_view entry : kOperatorListEntries)
            op->addItem(QCoreApplication::translate("QueryOperator", std::string(entry).c_str()));
        auto *search = new QLineEdit(this);
        search->setObjectName(QStringLiteral("TextCondition%1").arg(row + 1));
        search->setMinimumWidth(180);
        // Condition rows take grid rows 0, 2 and 4, which leaves 1 and 3 for the connectors
        // between them.
        rows->addWidget(name, row * 2, 0);
        rows->addWidget(op, row * 2, 1);
        rows->addWidget(search, row * 2, 2);
        m_names[r] = name;
        m_operators[r] = op;
        m_searchTexts[r] = search;
        // The row is captured by value, because the handler runs long after the loop variable is
        // gone.
        connect(op, &QComboBox::activated, this,
                [this, row](int position) { operatorChosen(row, position); });
        connect(search, &QLineEdit::textEdited, this,
                [this, row](const QString &text) { searchTextEdited(row, text); });
        // Three rows have only two gaps, so the last row gets no connector and m_connectors holds
        // two.
        if (row < 2) {
            auto *connector = new QPushButton(this);
            connector->setObjectName(QStringLiteral("Command4(%1)").arg(row));
            connector->setAutoDefault(false);
            // A fixed width keeps the button from changing size when a click changes its caption.
            connector->setFixedWidth(connector->fontMetrics().horizontalAdvance("And") * 3);
            rows->addWidget(connector, row * 2 + 1, 1, Qt::AlignHCenter);
            m_connectors[r] = connector;
            connect(connector, &QPushButton::clicked, this, [this, row] { connectorClicked(row); });
        }
    }

    auto *okay = new QPushButton(tr("&Okay"), this);
    okay->setObjectName("Command1");
    okay->setDefault(true);
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName("Command2");
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okay);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog keeps to the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okay, &QPushButton::clicked, this, &ConditionsDialog::okayClicked);
    // Cancel only closes the dialog: nothing here takes back what chooseOperator() has already
    // changed in the document or the conditions.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Showing the state runs no change handler: the lists react to activated, the text boxes to
// textEdited, which only the user's own actions send.
void ConditionsDialog::showState()
{
    for (std::size_t r = 0; r < 3; ++r) {
        m_names[r]->setText(fromCp1252(m_state.fieldName));
        // Three boxes in a row under one field name: each says which condition it holds.
        m_searchTexts[r]->setAccessibleName(
            tr("%1, condition %2").arg(fromCp1252(m_state.fieldName)).arg(r + 1));
        m_operators[r]->setCurrentIndex(m_state.operatorPositions[r]);
        const QString text = fromCp1252(m_state.searchTexts[r]);
        // Setting a text moves the cursor to the end and clears the undo history, so a box that
        // already shows the right text is left alone.
        if (m_searchTexts[r]->text() != text)
            m_searchTexts[r]->setText(text);
    }
    for (std::size_t k = 0; k < 2; ++k)
        m_connectors[k]->setText(QCoreApplication::translate(
            "QueryOperator", std::string(connectorName(m_state.connectors[k])).c_str()));
}

void ConditionsDialog::noteFieldBoxChange(FieldBoxChange change)
{
    // A later None must not erase an earlier change: if one choice needs the box updated and the
    // next needs nothing, the caller still learns of the first.
    if (change != FieldBoxChange::None)
        m_fieldBoxChange = change;
}

void ConditionsDialog::operatorChosen(int row, int position)
{
    // The model may change more than the chosen row's operator, so the whole state is shown again
    // afterwards.
    noteFieldBoxChange(chooseOperator(m_state, row, position, m_doc, m_conditions));
    showState();
}

void ConditionsDialog::searchTextEdited(int row, const QString &text)
{
    // The state follows each keystroke in Windows-1252. It is not shown again here, so a character
    // lost in the conversion does not disturb the box while the user types.
    editSearchText(m_state, row, toCp1252(text));
}

void ConditionsDialog::connectorClicked(int k)
{
    toggleConnector(m_state, k);
    showState();
}

void ConditionsDialog::okayClicked()
{
    const ConditionsOkayResult result = pressConditionsOkay(m_state, m_doc, m_conditions);
    // The change is noted and the state shown before the message is looked at, so both also happen
    // when the dialog stays open.
    noteFieldBoxChange(result.fieldBox);
    showState();
    if (result.message) {
        m_platform.showMessage(*result.message);
        // Returning without accept() leaves the dialog open, so the user can correct the rows and
        // press the button again.
        return;
    }
    accept();
}

void ConditionsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

} // namespace dorvane
