#pragma once

#include "WindowFixture.h"

#include "DocumentSession.h"
#include "RecordView.h"

#include <QComboBox>
#include <QLineEdit>

namespace dorvane::testing {

/// The fields of the record document, by number.
enum RecordField { Name = 1, Born, Amount, Double, Colours, Notes };

/// A document of every editor kind: Name (Character), Born (Date), Amount (Numeric in Currency
/// style), Double (Formula "<<Amount>> x 2"), Colours (List) and Notes (Note), with a label that
/// refers to Amount. Record r holds "Name r", Amount r and Colour red, Blue, red, ...
inline Document recordDocument(int records)
{
    Document doc = sampleDocument(6, records, "Records");
    const char *names[] = {"Name", "Born", "Amount", "Double", "Colours", "Notes"};
    for (int i = 1; i <= 6; ++i)
        field(doc, i).name = names[i - 1];
    field(doc, Born).type = FieldType::Date;
    field(doc, Amount).type = FieldType::Numeric;
    field(doc, Amount).format = 1;
    field(doc, Amount).digits = 2;
    field(doc, Double).type = FieldType::Formula;
    field(doc, Double).formula = "<<Amount>> x 2";
    field(doc, Colours).type = FieldType::List;
    field(doc, Colours).choices = {"Blue", "green", "red"};
    field(doc, Notes).type = FieldType::Note;
    doc.labelCount = 1;
    doc.labels[1].text = "Total: <<Amount>>";
    doc.labels[1].top = 2.5f;
    doc.labels[1].width = 2.0f;
    for (int r = 1; r <= records; ++r) {
        std::string &record = doc.records.edit(std::size_t(r));
        setFieldValue(record, Name, "Name " + std::to_string(r));
        setFieldValue(record, Born, "");
        setFieldValue(record, Amount, std::to_string(r));
        setFieldValue(record, Double, "");
        setFieldValue(record, Colours, r % 2 == 1 ? "red" : "Blue");
        setFieldValue(record, Notes, "");
    }
    return doc;
}

/// Field 1 Name (Character) and field 2 Photo (Pic/Sound, the small picture size: half an inch
/// high, its box an inch down) over two records whose Photo is empty.
inline Document photoDocument(const std::string &description)
{
    Document doc = sampleDocument(2, 2, description);
    field(doc, 1).name = "Name";
    field(doc, 2).name = "Photo";
    field(doc, 2).type = FieldType::Picture;
    field(doc, 2).format = 1;
    doc.fieldBoxes[2].top = 1.0f;
    for (int r = 1; r <= 2; ++r)
        setFieldValue(doc.records.edit(std::size_t(r)), 2, "");
    return doc;
}

/// The window with the record document open in data mode.
struct RecordFixture : WindowFixture
{
    explicit RecordFixture(int records = 3, Document doc = Document{})
    {
        writeConfiguration();
        start();
        if (doc.fields.empty())
            doc = recordDocument(records);
        const std::string path = inProgramFolder("RECORDS");
        if (!writeDocument(doc, path) || !window->session().openWithoutDialog(path))
            qWarning("the record document did not open");
        window->runCommand(Command::EditLock);
    }

    Document &doc() { return window->document(); }
    RecordView &view() { return window->recordView(); }
    std::string stored(int r, int i) { return std::string(value(doc(), r, i)); }
    QLineEdit *lineEditor(int i) { return qobject_cast<QLineEdit *>(view().editorOf(i)); }
    QComboBox *list(int i) { return qobject_cast<QComboBox *>(view().editorOf(i)); }

    /// Types into field i's editor, replacing its text, and leaves the field for field Name
    /// (or Amount when i is Name).
    void typeAndLeave(int i, const QString &text)
    {
        type(i, text);
        view().editorOf(i == Name ? Amount : Name)->setFocus();
    }

    void type(int i, const QString &text)
    {
        QWidget *editor = view().editorOf(i);
        editor->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
        typeText(text);
    }

    /// Types into whatever has the focus, through the window's native window.
    void typeText(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
    }
};

} // namespace dorvane::testing
