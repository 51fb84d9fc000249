#pragma once

#include "entry/jtequationmode.h"
#include "model/jtesize.h"
#include "options/jteoptions.h"
#include "shell/document/jtedocumentfile.h"
#include "shell/jtgraphicbase.h"
#include "ui_jtequationwidget.h"

#include <memory>

class JTEquationRenderer;

// One equation of the document: the editor HTML the user wrote, the
// equation's own options and mode, and the paragraph renderer that lays the
// text out. It is never shown: the document paints it into itself, and its
// mouse and key handlers are reached through the document.
class JTEquationWidget : public JTGraphicBase
{
    Q_OBJECT

public:
    // `owner` is the document. The product's equations draw through the
    // paragraph renderer; another renderer (not null) may be given.
    JTEquationWidget(bool unused, QWidget* owner);
    JTEquationWidget(bool unused, QWidget* owner, std::unique_ptr<JTEquationRenderer> renderer);
    ~JTEquationWidget() override;

    // Lays the text out and draws it `margin` pixels in from the top-left
    // corner; sizes graphicRect from the drawing, and the document when it
    // draws on the document.
    void paint(QPainter* painter, QRect rect) override;
    void drawThumb(QPainter* painter, QColor colour, int x, int y, int width, int height) override;
    // Equations keep no thumbnail: always null.
    QImage* thumb(int width, int height) override;
    void selectAll() override {}

    // A click tells the line under it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* event) override;

    // The index of the first line boundary below y (the line shown at the
    // top when the display is scrolled to y); the number of boundaries when
    // none is.
    int topLine(int y) const;
    // The top of the line, or 0 for a line that was not drawn.
    int scrollForLine(int line) const;
    QVector<int> lineBoundaries() const;

    // Replace the clipboard's content with the equation in one notation, as
    // last laid out. Office Math goes as HTML with the flat text and the
    // MathML beside it; MathML as a UTF-16 document under "MathML" and
    // "MathML Presentation" and as text.
    void copyOMMLToClipboard();
    void copyMathMLToClipboard();
    // LaTeX, Moodle's LaTeX and LibreOffice's formula text as plain text.
    void copyLatexToClipboard();
    void copyMoodleToClipboard();
    void copyLOToClipboard();

    void setConnected(int target);
    void setHtml(QString text);

    // The HTML, whose point sizes are held at the view zoom `from`, holds
    // them at `to`; an equation unchanged since it was saved still counts
    // as unchanged, as the same sizes are stored.
    void holdSizesAtViewZoom(double from, double to);

    // The equation as a document stores it, and back.
    JTEDocumentEquation record() const;
    void setRecord(const JTEDocumentEquation& record);
    // Whether the equation changed (its text, mode or options) since it was
    // made, last loaded or saved; setModified(false) marks it saved.
    bool modified() const override;
    void setModified(bool modified) override;

    // The next paint draws the baseline marker.
    bool bottomMarkOnce = false;
    // The next paint draws font sizes at their true size, not the view zoom.
    bool unzoomedOnce = false;
    // The next paint lays every line out afresh.
    bool forceLayoutOnce = false;
    // What the text box held for this equation.
    QString html;
    JTEOptions options;
    JTEquationMode mode = EM_VARUZODIVO;
    int connectedTarget = 0;
    // Pixels round the drawing.
    int margin = 10;
    // The renderer's extent at the last paint.
    JTESize lastSize;

signals:
    // A click on the line after `block` lines of the text: the text cursor
    // goes to its start.
    void lineClicked(int block);

protected:
    void wheelEvent(QWheelEvent*) override {}
    void measure(QPainter* painter) override;
    void paintOnceMore() override;

private:
    QByteArray recordBytes() const;
    // Lays the text out as the next paint will and sizes graphicRect.
    void layOut(QPainter* painter);

    Ui_JTEquationWidget form;
    // The equation as it was last saved or loaded, in its stored form.
    QByteArray savedRecord;
    std::unique_ptr<JTEquationRenderer> renderer;
    // The three one-shot flags as the last paint found them.
    struct OnceFlags
    {
        bool bottomMark = false;
        bool unzoomed = false;
        bool forceLayout = false;
    };
    OnceFlags lastPaintOnce;
};
