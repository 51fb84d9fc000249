#pragma once

#include "entry/jtehtmltextedit.h"

#include <functional>

// The entry text box. It holds every point size at the view zoom times the
// size that the equation takes, so text that comes in as HTML has its point
// sizes zoomed, and a copy or drag out of the box carries the equation's
// sizes. A size in pasted or dropped HTML that the size box would refuse,
// a length that the box cannot lay out and a picture are taken out
// (JTEHtmlTextEdit), so that its text takes the box's size.
// Each piece of pasted or dropped HTML also takes one font family,
// where Qt's reading of the HTML gives it the whole list of a style's
// font-family ('Times New Roman','Cambria'), which Qt writes back as one name
// that no font has; a piece that names no real family takes the typing
// font's.
//
// Underlined text is an equation. While prose detection reads the box (the
// varuzodivo switch is on) nothing typed is underlined, and an underlined
// equation (a pasted one) ends where it ends: text that goes in at its edge
// is not underlined, so it is read as text typed beside a typed equation is;
// inside the equation it joins it. Text typed over a selection then goes in
// as at the place that the selection leaves, so text that replaces the
// whole of an equation, or reaches its edge, is not underlined either.
// Without prose detection, text typed at an equation's end goes on with it,
// as Qt's typing format has it.
class JTEEntryTextEdit : public JTEHtmlTextEdit
{
    Q_OBJECT

public:
    using JTEHtmlTextEdit::JTEHtmlTextEdit;

    // Replaces the box's text by the HTML, an equation's text whose point
    // sizes are held at the view zoom, without what the box refuses and
    // without pictures (takeOutRefused): the equation keeps its HTML as it
    // is until its text is edited.
    void loadHtml(const QString& html);

    // The zoom that the box's point sizes are held at.
    void setViewZoom(double zoom) { viewZoom_ = zoom; }
    // Whether prose detection reads the box.
    void setProseDetection(bool on) { proseDetection_ = on; }
    // Before text goes in at the cursor: at the edge of an underlined
    // equation, with prose detection on, the text to come is not underlined.
    void leaveEquationAtItsEdge();
    // Puts text in at the cursor by `insert`, in place of the selection if
    // there is one, as typing does. With prose detection on, a selection
    // that Qt would type over in an equation's format is deleted first, in
    // one undo step with the text as Qt makes it; then the text goes in as
    // leaveEquationAtItsEdge has it at the place the selection leaves.
    void insertAsTyped(const std::function<void()>& insert);

protected:
    // With nothing selected, the copy keys are left to the window, whose
    // Copy puts the equation's picture on the clipboard, instead of copying
    // nothing.
    bool event(QEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    double viewZoom_ = 1.5;
    bool proseDetection_ = false;
};
