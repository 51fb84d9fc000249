#pragma once

#include <QString>

class QTextEdit;

// The two ways the editors' insert commands put linear text into a text
// box. Both insert plain characters in the format current at the cursor and
// give the box the keyboard focus; the box's own change signal then
// announces the new text.

// Puts the text at the box's cursor, replacing the selection; the cursor
// follows the text.
void jteInsertPlainText(QTextEdit* box, const QString& text);

// Puts the text at the box's cursor as one equation, replacing the
// selection: in the format current at the cursor, underlined, as a pasted
// equation is, so that prose detection keeps it whole. The cursor follows
// the text.
void jteInsertEquation(QTextEdit* box, const QString& text);

// Inserts a template around the selection: its placeholder "<*>" takes the
// selected text and the cursor follows the whole. Without a selection the
// placeholder is removed and the cursor is left where it stood, inside the
// empty construct (after the text when the template has no placeholder).
void jteSurroundSelection(QTextEdit* box, QString templ);
