#include "entry/jtehtmltextedit.h"

#include "foundation/jtoutsidehtml.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

const QString qtRichText = QStringLiteral("application/x-qrichtext");

} // namespace

JTEHtmlTextEdit::JTEHtmlTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    // As QTextEdit sets up the document it makes itself.
    auto* document = new JTOutsideHtmlDocument(this);
    document->setDefaultFont(font());
    setDocument(document);
    document->documentLayout()->setPaintDevice(viewport());
}

bool JTEHtmlTextEdit::readsAsHtml(const QMimeData* source) const
{
    return acceptRichText() && (source->hasHtml() || source->hasFormat(qtRichText));
}

void JTEHtmlTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !readsAsHtml(source)) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // The HTML that Qt reads, Qt's own rich text ahead of HTML; it is
    // checked before the box lays it out.
    const QString html = source->hasFormat(qtRichText)
                             ? QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />")
                                   + QString::fromUtf8(source->data(qtRichText))
                             : source->html();
    QTextCursor cursor = textCursor();
    cursor.insertFragment(outsideFragment(html, document()));
    setTextCursor(cursor);
    ensureCursorVisible();
}
