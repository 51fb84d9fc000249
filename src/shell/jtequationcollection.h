#pragma once

#include "entry/jteentrybuttonbar.h"
#include "entry/jteentrytextbar.h"
#include "entry/jtequationmode.h"
#include "shell/jtgraphiccollection.h"

#include <QPointer>
#include <QVector>

class JTEquationWidget;
class QTextEdit;

// The equation document: the display area in which the selected equation is
// drawn, and the owner of the entry toolbar and text box in which it is
// written. Every change of the text box is stored in the selected equation,
// which then repaints; the text box and the display scroll together line by
// line, a click in the display puts the text cursor on the line clicked, and
// the wheel scrolls the display in steps that grow with its length.
class JTEquationCollection : public JTGraphicCollection
{
    Q_OBJECT

public:
    // The document starts without a parent: the window's scroll area adopts
    // it.
    explicit JTEquationCollection(QWidget* parent = nullptr);
    ~JTEquationCollection() override;

    // Adds an equation (a JTEquationWidget), selects it, repaints whenever
    // it changes and loads it into the text box.
    void addGraphic(JTGraphicBase* graphic) override;
    void select(int index) override;
    // Also lets go of the equation the entry toolbar was editing.
    void deleteAll() override;
    // Both lay the selected equation out afresh before they draw it.
    QImage* exportPicture(bool white, bool crop) override;
    bool saveSvg(QString name, QString* failure = nullptr) override;
    // Fills the entry toolbar and text box from the equation; the box's undo
    // history starts afresh.
    void loadTextEditor(JTEquationWidget* equation);
    JTEquationWidget* selectedEquation() const;
    QTextEdit* textEdit() const;

    // The view zoom changed from `from` to `to`: every equation holds its
    // point sizes at `to` instead, so that each keeps the sizes the user
    // chose in its copies and saves, and the text box holds the selected
    // one anew, its cursor where it was.
    void followViewZoom(double from, double to);

    // The host's font for a new embedded object; ignored when the selected
    // equation uses the standard font.
    void setInitialFont(QString family, double size);
    // Ties the display's and the text box's scrolling together; called once
    // the document stands in the window's scroll area.
    void buildScrollConnections();
    // Fills the table of text box rows at which each line begins.
    void updateTextScrollPositions(QTextEdit* box);

    // The pixels one wheel notch scrolls a display whose scroll bar reaches
    // `maximum`.
    static int wheelStep(int maximum);

    JTEEntryButtonBar buttonBar;
    JTEEntryTextBar textBar;

    using QWidget::update;

public slots:
    // Takes the tab stop of the selected equation into the text box and
    // repaints.
    virtual void update();
    // The editing road: stores the text box's HTML and mode in the selected
    // equation.
    virtual void updateFromTextEditor(QString html, QString plainText, JTEquationMode mode, bool force);
    void changeSelection(JTGraphicBase* newSelection) override;
    void deleteWidget(JTGraphicBase* graphic) override;
    void scrollValueChanged(int value);
    void moveCursorToBlock(int block);
    void textEditChanged();
    void textEditScrollValueChanged(int value);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Scrolls the display so that the line with the text cursor is in view
    // whole, without moving the text box.
    void showCaretLine();

    // Reloads the text box when the selection moved to an equation other
    // than the one it holds, so that typing never writes one equation's
    // text into another.
    void followSelection();

    // The text changed since scrollPositions was made.
    bool linePositionsStale = true;
    // Cleared while the text box moves the display, set while the display
    // moves the text box, so that neither side echoes back.
    bool scrollEntry = true;
    bool scrollDisplay = true;
    // For each line of the text box, the row at which it begins when the
    // box is scrolled to its top.
    QVector<int> scrollPositions;
    // The text cursor moved: once the display has been drawn, its line is
    // brought into view.
    bool caretLineToShow = false;
    // The equation whose text the text box holds.
    QPointer<JTEquationWidget> loadedEquation;
    // Set while an equation is loaded into the text box: the box's changes
    // then are no edits of the equation.
    bool loadingEditor = false;
};
