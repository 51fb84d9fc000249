/*
 * Reads the clipboard's HTML, converts the Office Math in it to the entry box's formatted text
 * with the target equation's product sign, and loads it, asking for a new empty equation when the
 * selected one already holds text.
 */
#include "shell/jtclipboardimport.h"

#include "import/jtommltojtequation.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtshelllog.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextEdit>

namespace {

// The editor's own Office Math copy ends with this tag.
const QLatin1String ownCopyMarker("<tarvik>");

} // namespace

bool JTClipboardImport::importClipboard()
{
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    if (!clipboard)
        return false;
    qCDebug(lcShell) << "Clipboard formats" << clipboard->formats();
    const QString html = clipboard->html();
    // Unchanged HTML from the last import is refused, so coming back with the same clipboard does
    // not overwrite edits made since.
    if (html.isEmpty() || html.contains(ownCopyMarker) || html == importedHtml)
        return false;
    JTOMMLToJTEquation importer;
    // The sign is taken before conversion, so a product drawn with the target equation's sign
    // reads back as the operator.
    importer.productSign = targetOptions().multiplySign();
    const QString text = importer.convert(html);
    if (!importer.foundOfficeMath())
        return false;
    // Recorded before the empty-text check, so Office Math that gives no text is reported once and
    // not on every return.
    importedHtml = html;
    if (text.trimmed().isEmpty()) {
        qCWarning(lcShell) << "The Office Math on the clipboard gave no text";
        emit unreadable();
        return false;
    }
    // The text goes into whatever is selected once the signal returns, so its handler must add and
    // select the new equation before returning.
    selectEmptyEquation();
    document->buttonBar.setJTFormattedText(text, importer.formats());
    return true;
}

bool JTClipboardImport::selectedEquationIsEmpty() const
{
    // The entry box holds the selected equation's text; text of only whitespace counts as empty.
    return document->selectedEquation() && document->textEdit()->toPlainText().trimmed().isEmpty();
}

JTEOptions JTClipboardImport::targetOptions() const
{
    if (selectedEquationIsEmpty())
        return document->selectedEquation()->options;
    JTEOptions options;
    options.readSettings(JTEOptions::defaultsGroup());
    return options;
}

void JTClipboardImport::selectEmptyEquation()
{
    if (!selectedEquationIsEmpty())
        emit emptyEquationNeeded();
}
