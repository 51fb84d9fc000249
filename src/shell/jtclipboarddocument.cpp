/*
 * Builds the wrappers that the copy commands put round an exported equation, and turns text into
 * UTF-16 bytes for the clipboard.
 */
#include "shell/jtclipboarddocument.h"

#include <QTextCodec>

namespace JTClipboardDocument {

QString officeMathHtml(const QString& officeMath)
{
    // The Office Math string is inserted unchanged between the opening body tag and the closing
    // tags, so its marker tag stays in the body.
    return QLatin1String("<html xmlns:v=\"urn:schemas-microsoft-com:vml\""
                         " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                         " xmlns:w=\"urn:schemas-microsoft-com:office:word\""
                         " xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\""
                         " xmlns=\"http://www.w3.org/TR/REC-html40\"><head></head><body>")
           + officeMath + QLatin1String("</body></html>\r\n");
}

QString mathMLDocument(const QString& mathML)
{
    return QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                         "<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\""
                         " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">")
           + mathML + QLatin1String("</mml:math>\r\n");
}

QByteArray utf16(const QString& text)
{
    // Qt's "UTF-16" codec writes a byte-order mark first, which matches the UTF-16 encoding that
    // mathMLDocument declares.
    return QTextCodec::codecForName("UTF-16")->fromUnicode(text);
}

} // namespace JTClipboardDocument
