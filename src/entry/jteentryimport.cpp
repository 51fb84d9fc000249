// The entry toolbar's operations that load things from outside the editor:
// imported formatted text, the font controls for a connection target and
// the host's start font.

#include "jteentrybuttonbar.h"

#include "entry/jteentryfonts.h"
#include "foundation/jtdefaultfont.h"

#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Connection target codes whose font controls differ from the rest.
constexpr int kConnectNone = 0;
constexpr int kConnectWord = 1;
constexpr int kConnectPowerPoint = 2;
constexpr int kConnectOneNote = 6;

// The run clipped to the text; false when nothing of it is left.
bool clipRun(const JTOMMLFormatEntry& run, int textLength, int* start, int* end)
{
    if (run.length <= 0)
        return false;
    *start = qBound(0, run.start, textLength);
    *end = qBound(0, int(qMin<qint64>(qint64(run.start) + run.length, textLength)), textLength);
    return *end > *start;
}

// The format of a run: its family and size, its colour, and the underline
// that makes text an equation unless the run is prose.
QTextCharFormat runFormat(const JTOMMLFormatEntry& run)
{
    QTextCharFormat format;
    const QString family = run.font.family();
    format.setProperty(QTextFormat::FontFamily,
                       family == QLatin1String("Cambria Math") ? QStringLiteral("Cambria") : family);
    if (jteIsUsableFontSize(run.font.pointSizeF()))
        format.setProperty(QTextFormat::FontPointSize, run.font.pointSizeF());
    format.setForeground(QBrush(run.color));
    if (!run.prose)
        format.setFontUnderline(true);
    return format;
}

} // namespace

void JTEEntryButtonBar::setJTFormattedText(QString text, QVector<JTOMMLFormatEntry> runs)
{
    if (!textEdit_)
        return;
    QTextEdit scratch;
    prepareTextEditor(&scratch, standardFont_);
    scratch.setPlainText(text);
    scratch.document()->setUndoRedoEnabled(false);
    const int length = scratch.document()->characterCount() - 1;
    // One edit, so that the line is laid out once and not again for every
    // run. Underlined text is an equation in either switch state: with the
    // switch off only underlined text is one, and with it on an underlined
    // run keeps its reading whatever prose detection would make of its
    // words. The imported text is an equation, underlined, but for its prose
    // runs, which stand beside it; text outside every run belongs to it.
    QTextCursor cursor(scratch.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    cursor.mergeCharFormat(underline);
    for (const JTOMMLFormatEntry& run : qAsConst(runs)) {
        int start = 0, end = 0;
        if (!clipRun(run, length, &start, &end))
            continue;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(runFormat(run));
    }
    cursor.endEditBlock();

    // The import is one undo step of its own. Qt adds what is typed next to
    // the last step while the document counts as modified and the typing
    // continues that step's insertion; the box counts as unmodified after the
    // import, as after loading an equation, so typing starts a step of its
    // own.
    QTextCursor box(textEdit_->document());
    box.beginEditBlock();
    box.select(QTextCursor::Document);
    box.insertHtml(scratch.toHtml());
    box.endEditBlock();
    textEdit_->document()->setModified(false);
}

void JTEEntryButtonBar::setupForConnection(int mode)
{
    QFont cambria = ui.FontName->currentFont();
    cambria.setFamily(QStringLiteral("Cambria"));
    ui.FontSize->setEnabled(true);
    ui.FontColor->setEnabled(true);
    switch (mode) {
    case kConnectNone:
        ui.FontName->setEnabled(true);
        return;
    case kConnectWord:
    case kConnectPowerPoint:
        break;
    case kConnectOneNote:
        ui.FontSize->setEnabled(false);
        ui.FontColor->setEnabled(false);
        break;
    default:
        return;
    }
    ui.FontName->setEnabled(false);
    if (fontBoxFamily_ == cambria.family())
        return;
    // The font box may show a substitute for Cambria; the text takes the
    // family itself.
    {
        const QScopedValueRollback<bool> guard(refreshing_, true);
        ui.FontName->setCurrentFont(cambria);
    }
    fontBoxFamily_ = cambria.family();
    if (textEdit_)
        applyFontFamily(fontBoxFamily_);
}

void JTEEntryButtonBar::setStartFont(QString family, double size)
{
    standardFont_ = JTDefaultFont();
    standardFont_.setFamily(family);
    if (jteIsUsableFontSize(size))
        standardFont_.setPointSizeF(size * viewZoom_);
    if (textEdit_)
        prepareTextEditor(textEdit_, standardFont_);
}
