/*
 * Copies HTML, passing the value of each ` style="…"` attribute through restyle and keeping
 * everything else as written.
 */
#include "shell/document/jtedocumentstyles.h"

QString htmlWithEachStyle(const QString& html, const std::function<QString(const QString&)>& restyle)
{
    const QString styleStart = QStringLiteral(" style=\"");
    QString result;
    int copied = 0;
    // The search resumes at the closing quote. A style whose quote never closes ends the loop, and
    // the rest is copied unchanged.
    for (int at = html.indexOf(styleStart); at >= 0; at = html.indexOf(styleStart, at)) {
        const int start = at + styleStart.size();
        const int end = html.indexOf(QLatin1Char('"'), start);
        if (end < 0)
            break;
        result += html.midRef(copied, start - copied);
        result += restyle(html.mid(start, end - start));
        copied = end;
        at = end;
    }
    result += html.midRef(copied);
    return result;
}
