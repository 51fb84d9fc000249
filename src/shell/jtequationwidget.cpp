/*
 * Holds one equation: the HTML the user wrote, its options and mode, and a renderer that lays the
 * text out again on every measure and paint. Paint consumes the three one-shot flags but remembers
 * them, so paintOnceMore can repeat the last paint exactly. Whether the equation changed is judged
 * by comparing its serialized record with the one taken when it was made or last saved. The copy
 * methods each replace the whole clipboard with the renderer's output in one notation.
 */
#include "shell/jtequationwidget.h"
#include "shell/jtshelllog.h"

#include "foundation/jtglobals.h"
#include "foundation/jthtmlzoom.h"
#include "shell/jtclipboarddocument.h"
#include "shell/jtgraphiccollection.h"
#include "shell/jtparagraphrenderer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QDebug>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Empties the clipboard and hands it the data, so that nothing of an earlier
// copy stays.
void replaceClipboard(QMimeData* data)
{
    // Clearing first leaves no formats from an earlier copy behind. The clipboard then takes
    // ownership of the data object.
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data);
}

// Puts the text alone on the clipboard; the trace names what was copied.
void copyText(const QString& text, const char* what)
{
    auto data = new QMimeData;
    data->setText(text);
    replaceClipboard(data);
    qCDebug(lcShell) << what;
    qCDebug(lcShell) << text;
}

void setMathML(QMimeData* data, const QString& document)
{
    // The same UTF-16 bytes go under both format names.
    const QByteArray bytes = JTClipboardDocument::utf16(document);
    data->setData(QStringLiteral("MathML"), bytes);
    data->setData(QStringLiteral("MathML Presentation"), bytes);
}

// Left and top: the drawing's top-left corner lies at the given point.
constexpr int topLeftAnchor = 0x21;

} // namespace

JTEquationWidget::JTEquationWidget(bool unused, QWidget* owner)
    : JTEquationWidget(unused, owner, std::make_unique<JTParagraphRenderer>())
{
}

JTEquationWidget::JTEquationWidget(bool, QWidget* owner, std::unique_ptr<JTEquationRenderer> renderer)
    : JTGraphicBase(nullptr)
    , renderer(std::move(renderer))
{
    // This is null when the owner is not a graphic collection; paint then never resizes a
    // document.
    this->owner = qobject_cast<JTGraphicCollection*>(owner);
    setGeometry(QRect(0, 0, 1, 1));
    form.setupUi(this);
    setFocusPolicy(Qt::StrongFocus);
    zoom = 1.0;
    options.readSettings(JTEOptions::defaultsGroup());
    GLOBAL_OSDPI = 72;
    // The saved record is taken only after the options are read, so a fresh equation counts as
    // unmodified.
    createUndo();
    savedRecord = recordBytes();
}

JTEquationWidget::~JTEquationWidget() = default;

void JTEquationWidget::layOut(QPainter* painter)
{
    GLOBAL_ReportedDPI = painter->device()->logicalDpiX();
    // The detect flag is set only in the EM_VARUZODIVO mode.
    renderer->set(html, options, mode == EM_VARUZODIVO, forceLayoutOnce, unzoomedOnce);
    lastSize = renderer->size(painter);
    // Three margins are added to each side of the extent: text of 200×50 with margin 10 gives a
    // 230×80 rectangle.
    graphicRect = QRect(0, 0, lastSize.width + 3 * margin, lastSize.height + 3 * margin);
}

void JTEquationWidget::measure(QPainter* painter)
{
    layOut(painter);
}

void JTEquationWidget::paintOnceMore()
{
    // Puts the flags back as the last paint found them, so the next paint lays out and draws the
    // same way again.
    bottomMarkOnce = lastPaintOnce.bottomMark;
    unzoomedOnce = lastPaintOnce.unzoomed;
    forceLayoutOnce = lastPaintOnce.forceLayout;
}

void JTEquationWidget::paint(QPainter* painter, QRect)
{
    layOut(painter);
    // The flags are remembered and then cleared, so the next ordinary paint uses the cached layout
    // at view zoom.
    lastPaintOnce = { bottomMarkOnce, unzoomedOnce, forceLayoutOnce };
    unzoomedOnce = false;
    forceLayoutOnce = false;
    qCDebug(lcShell) << "Returned renderer size" << lastSize.width << lastSize.height;

    // Only the display's own drawing sizes it: a picture or the printed page
    // leaves it, and where it is scrolled to, as it is.
    if (owner && owner->scrollArea && painter->device() == owner) {
        const QSize viewport = owner->scrollArea->viewport()->size();
        // The document is never smaller than the viewport. A 600×400 viewport with text of 700×100
        // and margin 10 gives 710×400.
        owner->setFixedSize(std::max(viewport.width(), lastSize.width + margin),
                            std::max(viewport.height(), lastSize.height + margin));
    }
    renderer->drawText(painter, margin, margin, topLeftAnchor, 0.0, bottomMarkOnce);
    // The baseline marker is cleared only after drawing, so it shows on exactly one paint.
    bottomMarkOnce = false;
}

void JTEquationWidget::drawThumb(QPainter* painter, QColor colour, int x, int y, int width, int height)
{
    painter->resetTransform();
    painter->fillRect(QRect(x, y, width, height), colour);
    if (QImage* picture = thumb(width, height))
        painter->drawImage(x, y, *picture);
}

JTEDocumentEquation JTEquationWidget::record() const
{
    JTEDocumentEquation stored;
    stored.html = html;
    stored.options = options;
    stored.mode = mode;
    return stored;
}

void JTEquationWidget::setRecord(const JTEDocumentEquation& record)
{
    html = record.html;
    options = record.options;
    mode = record.mode;
    updateAll();
}

void JTEquationWidget::holdSizesAtViewZoom(double from, double to)
{
    // This records whether the equation was unchanged before the HTML is rewritten.
    // setModified(false) then takes the converted record as the saved one.
    const bool saved = !modified();
    html = htmlAtViewZoom(html, from, to);
    if (saved)
        setModified(false);
    updateAll();
}

QByteArray JTEquationWidget::recordBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << record();
    return bytes;
}

bool JTEquationWidget::modified() const
{
    // The equation is modified if the base flag is set or the serialized text, options or mode
    // differ from the saved bytes.
    return JTGraphicBase::modified() || recordBytes() != savedRecord;
}

void JTEquationWidget::setModified(bool modified)
{
    JTGraphicBase::setModified(modified);
    if (!modified)
        savedRecord = recordBytes();
}

QImage* JTEquationWidget::thumb(int, int)
{
    return cachedThumb;
}

QVector<int> JTEquationWidget::lineBoundaries() const
{
    return renderer->lineBoundaries();
}

int JTEquationWidget::topLine(int y) const
{
    const QVector<int> boundaries = lineBoundaries();
    // With boundaries [0, 20, 45], y = 10 gives 1 and y = 50 gives 3, the number of boundaries.
    const auto below = std::find_if(boundaries.cbegin(), boundaries.cend(), [y](int boundary) { return boundary > y; });
    return int(below - boundaries.cbegin());
}

int JTEquationWidget::scrollForLine(int line) const
{
    const QVector<int> boundaries = lineBoundaries();
    return line >= 0 && line < boundaries.size() ? boundaries.at(line) : 0;
}

void JTEquationWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The click point is rounded to the nearest pixel. Passing y−1 makes a click exactly on a
    // boundary belong to the line above it: y = 20 gives topLine(19) = 1 and emits 0, while y = 21
    // emits 1. Clicking at y = 0 emits nothing.
    const int y = int(std::floor(event->localPos().y() + 0.5));
    // The first boundary at or below y ends the line clicked.
    const int line = topLine(y - 1);
    if (line > 0)
        emit lineClicked(line - 1);
}

void JTEquationWidget::keyPressEvent(QKeyEvent*)
{
    // A key only refreshes the equation; its text comes from the text box, not from key events
    // here.
    updateAll();
}

void JTEquationWidget::copyOMMLToClipboard()
{
    // Office Math goes on the clipboard as HTML, together with the flat text and the MathML
    // document, so a receiver can pick whichever format it reads.
    const QString html = JTClipboardDocument::officeMathHtml(renderer->getOMML());
    auto data = new QMimeData;
    data->setData(QStringLiteral("text/html"), html.toUtf8());
    data->setText(renderer->getFlatEquationText());
    setMathML(data, JTClipboardDocument::mathMLDocument(renderer->getMathML()));
    replaceClipboard(data);
    qCDebug(lcShell) << "OOML copied to clipboard";
    qCDebug(lcShell) << html;
}

void JTEquationWidget::copyMathMLToClipboard()
{
    const QString document = JTClipboardDocument::mathMLDocument(renderer->getMathML());
    auto data = new QMimeData;
    setMathML(data, document);
    // The same MathML document is also offered as plain text.
    data->setText(document);
    replaceClipboard(data);
    qCDebug(lcShell) << "mathML copied to clipboard";
    qCDebug(lcShell) << document;
}

void JTEquationWidget::copyLatexToClipboard()
{
    copyText(renderer->getLatex(), "Latex copied to clipboard");
}

void JTEquationWidget::copyMoodleToClipboard()
{
    copyText(renderer->getMoodle(), "Moodle copied to clipboard");
}

void JTEquationWidget::copyLOToClipboard()
{
    copyText(renderer->getLibreOffice(), "LibreOffice copied to clipboard");
}

void JTEquationWidget::setConnected(int target)
{
    connectedTarget = target;
}

void JTEquationWidget::setHtml(QString text)
{
    // Storing the HTML alone refreshes the equation; the text box is not reloaded from here.
    html = std::move(text);
    updateAll();
}
