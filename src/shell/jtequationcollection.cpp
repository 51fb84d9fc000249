#include "shell/jtequationcollection.h"
#include "shell/jtshelllog.h"

#include "shell/jtequationwidget.h"
#include "shell/jtlinerows.h"

#include <QAbstractScrollArea>
#include <QDebug>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWheelEvent>
#include <cmath>

JTEquationCollection::JTEquationCollection(QWidget*)
    : JTGraphicCollection(nullptr)
{
    setFocusPolicy(Qt::StrongFocus);
    buttonBar.setTextEditor(textBar.ui.textEdit);
    buttonBar.clearButton = textBar.ui.clear;
    buttonBar.makeConnections();
    backgroundColor = QColor(100, 255, 100, 50);
    connect(&buttonBar, &JTEEntryButtonBar::needUpdate, this, &JTEquationCollection::updateFromTextEditor);
    // The renderer and the text box apply the view zoom themselves.
    zoom = 1.0;
}

JTEquationCollection::~JTEquationCollection() = default;

JTEquationWidget* JTEquationCollection::selectedEquation() const
{
    return static_cast<JTEquationWidget*>(selected());
}

QTextEdit* JTEquationCollection::textEdit() const
{
    return textBar.ui.textEdit;
}

void JTEquationCollection::addGraphic(JTGraphicBase* graphic)
{
    JTGraphicCollection::addGraphic(graphic);
    // Every change of the equation repaints the display.
    connect(graphic, &JTGraphicBase::needUpdate, this,
            static_cast<void (JTEquationCollection::*)()>(&JTEquationCollection::update), Qt::UniqueConnection);
    auto equation = static_cast<JTEquationWidget*>(graphic);
    connect(equation, &JTEquationWidget::lineClicked, this, &JTEquationCollection::moveCursorToBlock,
            Qt::UniqueConnection);
    loadTextEditor(equation);
}

void JTEquationCollection::select(int index)
{
    JTGraphicCollection::select(index);
    followSelection();
}

void JTEquationCollection::deleteAll()
{
    JTGraphicCollection::deleteAll();
    followSelection();
}

void JTEquationCollection::changeSelection(JTGraphicBase* newSelection)
{
    JTGraphicCollection::changeSelection(newSelection);
    followSelection();
}

void JTEquationCollection::deleteWidget(JTGraphicBase* graphic)
{
    JTGraphicCollection::deleteWidget(graphic);
    followSelection();
}

void JTEquationCollection::followSelection()
{
    JTEquationWidget* equation = selectedEquation();
    if (equation == loadedEquation)
        return;
    if (equation) {
        loadTextEditor(equation);
    } else {
        loadedEquation = nullptr;
        buttonBar.setOptions(nullptr);
    }
}

void JTEquationCollection::loadTextEditor(JTEquationWidget* equation)
{
    loadedEquation = equation;
    // The text box reformats itself while it is loaded; none of that is an
    // edit of the equation, whose own text and mode are what get loaded.
    const QScopedValueRollback<bool> loading(loadingEditor, true);
    buttonBar.setOptions(&equation->options);
    buttonBar.loadDefaults(JTEOptions::defaultsGroup());
    buttonBar.ui.varuzodivo->setChecked(equation->mode == EM_VARUZODIVO);
    if (equation->html.isEmpty())
        buttonBar.setToBlank();
    else
        textBar.ui.textEdit->loadHtml(equation->html);
    // Undo in the box reaches back to this load and no further: never into
    // the text of the equation or document that the box held before.
    textEdit()->document()->clearUndoRedoStacks();
}

void JTEquationCollection::followViewZoom(double from, double to)
{
    if (from == to)
        return;
    for (JTGraphicBase* graphic : qAsConst(graphics))
        static_cast<JTEquationWidget*>(graphic)->holdSizesAtViewZoom(from, to);
    if (!loadedEquation)
        return;
    const QTextCursor cursor = textEdit()->textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    loadTextEditor(loadedEquation);
    QTextCursor kept(textEdit()->document());
    kept.setPosition(anchor);
    kept.setPosition(position, QTextCursor::KeepAnchor);
    textEdit()->setTextCursor(kept);
}

void JTEquationCollection::updateFromTextEditor(QString html, QString, JTEquationMode mode, bool force)
{
    JTEquationWidget* equation = selectedEquation();
    if (!equation || loadingEditor)
        return;
    if (force) {
        equation->html = QStringLiteral(" ");
        equation->updateAll();
    }
    equation->html = std::move(html);
    equation->updateAll();
    equation->mode = mode;
}

void JTEquationCollection::update()
{
    if (JTEquationWidget* equation = selectedEquation())
        textBar.setTabStop(equation->options.TabWidth);
    QWidget::update();
}

void JTEquationCollection::setInitialFont(QString family, double size)
{
    JTEquationWidget* equation = selectedEquation();
    if (equation && !equation->options.useStandardFont)
        buttonBar.setStartFont(std::move(family), size);
}

void JTEquationCollection::buildScrollConnections()
{
    qCDebug(lcShell) << "buildScrollConnections";
    if (scrollArea) {
        connect(scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &JTEquationCollection::scrollValueChanged);
    }
    connect(textEdit(), &QTextEdit::textChanged, this, &JTEquationCollection::textEditChanged);
    // The line being edited is found in the display's next drawing, which
    // lays it out.
    connect(textEdit(), &QTextEdit::cursorPositionChanged, this, [this] {
        caretLineToShow = true;
        QWidget::update();
    });
    connect(textEdit()->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &JTEquationCollection::textEditScrollValueChanged);
}

void JTEquationCollection::textEditChanged()
{
    linePositionsStale = true;
}

void JTEquationCollection::updateTextScrollPositions(QTextEdit* box)
{
    if (!linePositionsStale)
        return;
    scrollPositions = textLineRows(box->document());
    linePositionsStale = false;
}

// The display was scrolled: the text box follows to the first line whose top
// is in view (so that the display at its top shows the text box at its
// top), unless the text box itself is moving the display.
void JTEquationCollection::scrollValueChanged(int value)
{
    JTEquationWidget* equation = selectedEquation();
    if (!equation)
        return;
    const int line = equation->topLine(value - 1);
    qCDebug(lcShell) << "Destination" << line << "scrollEntry" << scrollEntry;
    if (!scrollEntry)
        return;
    const QScopedValueRollback<bool> displayLeads(scrollDisplay, false);
    QScrollBar* boxBar = textEdit()->verticalScrollBar();
    if (linePositionsStale) {
        boxBar->setValue(0);
        updateTextScrollPositions(textEdit());
    }
    qCDebug(lcShell) << "Scroll positions" << scrollPositions;
    if (line < scrollPositions.size())
        boxBar->setValue(scrollPositions.at(line));
}

// The text box was scrolled: the display follows to the line now at the top
// of the box, unless the display itself is moving the box.
void JTEquationCollection::textEditScrollValueChanged(int)
{
    const int block = textEdit()->cursorForPosition(QPoint(0, 0)).blockNumber();
    qCDebug(lcShell) << "scrollDisplay" << scrollDisplay;
    JTEquationWidget* equation = selectedEquation();
    if (scrollDisplay && equation && scrollArea) {
        const QScopedValueRollback<bool> boxLeads(scrollEntry, false);
        scrollArea->verticalScrollBar()->setValue(equation->scrollForLine(block));
    }
    qCDebug(lcShell) << "textEditScrollValueChanged()" << block;
}

void JTEquationCollection::moveCursorToBlock(int block)
{
    QTextCursor cursor = textEdit()->textCursor();
    cursor.movePosition(QTextCursor::End);
    const int last = cursor.blockNumber();
    cursor.movePosition(QTextCursor::Start);
    if (block <= last) {
        while (cursor.blockNumber() < block)
            cursor.movePosition(QTextCursor::NextBlock);
    }
    // The text box scrolls to the clicked line; the display stays where the
    // user clicked.
    const QScopedValueRollback<bool> displayStays(scrollDisplay, false);
    textEdit()->setTextCursor(cursor);
    textEdit()->setFocus(Qt::OtherFocusReason);
}

int JTEquationCollection::wheelStep(int maximum)
{
    // ln(1) is 0 and ln(0) is undefined: short displays do not move.
    return maximum < 2 ? 0 : int(std::log(double(maximum)) * 40);
}

void JTEquationCollection::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const int delta = event->angleDelta().y();
    if (!scrollArea || delta == 0)
        return;
    QScrollBar* bar = scrollArea->verticalScrollBar();
    const int step = wheelStep(bar->maximum());
    bar->setValue(delta > 0 ? bar->value() - step : bar->value() + step);
    update();
}

void JTEquationCollection::paintEvent(QPaintEvent* event)
{
    JTGraphicCollection::paintEvent(event);
    // Not while painting: scrolling repaints.
    if (caretLineToShow) {
        caretLineToShow = false;
        QMetaObject::invokeMethod(this, &JTEquationCollection::showCaretLine, Qt::QueuedConnection);
    }
}

void JTEquationCollection::showCaretLine()
{
    JTEquationWidget* equation = selectedEquation();
    if (!equation || !scrollArea)
        return;
    const QVector<int> boundaries = equation->lineBoundaries();
    const int block = textEdit()->textCursor().blockNumber();
    if (block < 0 || block + 1 >= boundaries.size())
        return;
    // The first line comes with the margin above the drawing.
    const double scale = zoom > 0 ? zoom : 1.0;
    const int top = block == 0 ? 0 : int(std::floor((boundaries.at(block) + equation->margin) * scale));
    const int bottom = int(std::ceil((boundaries.at(block + 1) + equation->margin) * scale));
    QScrollBar* display = scrollArea->verticalScrollBar();
    int value = display->value();
    if (bottom > value + scrollArea->viewport()->height())
        value = bottom - scrollArea->viewport()->height();
    value = std::min(value, top);
    const QScopedValueRollback<bool> textBoxStays(scrollEntry, false);
    display->setValue(value);
}

QImage* JTEquationCollection::exportPicture(bool white, bool crop)
{
    if (JTEquationWidget* equation = selectedEquation())
        equation->forceLayoutOnce = true;
    return JTGraphicCollection::exportPicture(white, crop);
}

bool JTEquationCollection::saveSvg(QString name, QString* failure)
{
    if (JTEquationWidget* equation = selectedEquation())
        equation->forceLayoutOnce = true;
    return JTGraphicCollection::saveSvg(name, failure);
}
