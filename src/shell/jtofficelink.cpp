/*
 * Builds scripts for office programs and hands each one to the shared JTScriptRunner. The
 * AppleScript paste scripts serve Word, Pages and Keynote, and a VBScript drives Word's equation
 * extraction. The return and extract functions discard whatever the runner gives back.
 */
#include "shell/jtofficelink.h"

#include "foundation/jtexchangefile.h"
#include "foundation/jtfolders.h"
#include "shell/jtscriptrunner.h"


QString runAppleScript(const QString& script)
{
    return JTScriptRunner::instance().run(script);
}

// The try block makes AppleScript swallow an error from either tell, so a failing step ends the
// script quietly. Only the activate line takes the indent: for example, 3 gives "   activate".
QString pasteScript(const QString& application, int indent)
{
    return QStringLiteral("try\n")
        + QStringLiteral("tell application \"%1\"\n").arg(application)
        + QString(indent, QLatin1Char(' ')) + QStringLiteral("activate\n")
        + QStringLiteral("end tell\n")
        + QStringLiteral("tell application \"System Events\" to keystroke \"v\" using {command down}\n")
        + QStringLiteral("end try\n");
}

void returnWordPasteOnly()
{
    runAppleScript(pasteScript(QStringLiteral("Microsoft Word"), 3));
}

void returnPages()
{
    runAppleScript(pasteScript(QStringLiteral("Pages"), 4));
}

void returnKeynote()
{
    runAppleScript(pasteScript(QStringLiteral("Keynote"), 4));
}

void returnOneNotePasteOnly() {}

QString runVBScript(const QString& script)
{
    // The script file keeps the name the Windows script host is given; it
    // lies in the temporary folder, so it is never written through a link.
    JTExchangeFile::replace(tempDirectory() + QStringLiteral("\\temp.vbs"), script.toLatin1());
    // The file is written before the run, but the runner is handed the script text, not the file's
    // path.
    return JTScriptRunner::instance().run(script);
}

QString extractFromWordScript()
{
    // The steps run in this order: save, write the document's name, pause 5000 ms, activate each
    // inline OLE object whose ProgID contains JTEquation, pause 2000 ms, then write the finished
    // marker. Because the marker comes last, its presence means every activation was issued.
    return QStringLiteral(
        "Dim word, doc, shell, files, folder, report, shape\r\n"
        "Set word = GetObject(, \"Word.Application\")\r\n"
        "Set doc = word.ActiveDocument\r\n"
        "doc.Save\r\n"
        "Set shell = CreateObject(\"WScript.Shell\")\r\n"
        "Set files = CreateObject(\"Scripting.FileSystemObject\")\r\n"
        "folder = shell.ExpandEnvironmentStrings(\"%TEMP%\") & \"\\\"\r\n"
        "Set report = files.CreateTextFile(folder & \"jteExtract.ini\", True)\r\n"
        "report.Write doc.FullName\r\n"
        "report.Close\r\n"
        "WScript.Sleep 5000\r\n"
        "For Each shape In doc.InlineShapes\r\n"
        "  If Not shape.OLEFormat Is Nothing Then\r\n"
        "    If InStr(shape.OLEFormat.ProgID, \"JTEquation\") > 0 Then shape.OLEFormat.Activate\r\n"
        "  End If\r\n"
        "Next\r\n"
        "WScript.Sleep 2000\r\n"
        "Set report = files.CreateTextFile(folder & \"jteExtractFinished.ini\", True)\r\n"
        "report.Write \"Finished\"\r\n"
        "report.Close\r\n");
}

void extractFromWord()
{
    runVBScript(extractFromWordScript());
}
