#include "entry/jtehtmltextedit.h"

#include "foundation/jtoutsidehtml.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QTextCursor>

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
    return acceptRichText() && (source->hasHtml() || source->hasFormat(QStringLiteral("application/x-qrichtext")));
}

void JTEHtmlTextEdit::insertFromMimeData(const QMimeData* source)
{
    QTextCursor edit(document());
    edit.beginEditBlock();
    const int start = textCursor().selectionStart();
    QTextEdit::insertFromMimeData(source);
    // Pasted HTML holds the sizes of the text it came from.
    if (readsAsHtml(source))
        takeOutRefusedFontSizes(document(), 1.0, start, textCursor().position());
    edit.endEditBlock();
}
