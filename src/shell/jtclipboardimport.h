#pragma once

#include "options/jteoptions.h"

#include <QObject>
#include <QString>

class JTEquationCollection;

// Brings an equation copied as Office Math in a word processor into the
// editor when the user comes back: the clipboard's HTML is converted to
// linear text with its runs of font, size and colour and loaded into the
// entry text box. Only HTML that holds Office Math is loaded, never the
// editor's own copy (marked "<tarvik>"), and each clipboard content once, so
// edits made after an import survive the next return. An equation that
// already holds text is kept: the import goes into a new equation. The sign
// that equation draws the product operator with reads back as the operator.
// Office Math that gives no text adds no equation and is reported.
class JTClipboardImport : public QObject
{
    Q_OBJECT

public:
    void setDocument(JTEquationCollection* document) { this->document = document; }

    // Imports the clipboard as described above; true when it loaded the
    // text box.
    bool importClipboard();

signals:
    // The import needs an empty equation to go into: one is to be added
    // and selected.
    void emptyEquationNeeded();
    // The clipboard held Office Math that gave no text.
    void unreadable();

private:
    // Whether an equation is selected and its text is empty: the import
    // goes into it.
    bool selectedEquationIsEmpty() const;
    // The options of the equation the import goes into: the selected one's
    // where it is empty, else those a new equation takes.
    JTEOptions targetOptions() const;
    // Makes sure the selected equation is an empty one to import into.
    void selectEmptyEquation();

    JTEquationCollection* document = nullptr;
    // The clipboard HTML imported last.
    QString importedHtml;
};
