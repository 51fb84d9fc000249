#pragma once

#include <QString>

// The scripts that paste the clipboard into the connected office program
// after a return, and the Word extraction script of the host link. Every
// script goes through JTScriptRunner; results are traces only.

// Runs an AppleScript text and returns what it printed.
QString runAppleScript(const QString& script);

// Brings the program to the front and sends it Command-V.
void returnWordPasteOnly();
void returnPages();
void returnKeynote();
// OneNote takes no script: does nothing.
void returnOneNotePasteOnly();

// The paste script for an application, its activate line indented by
// `indent` blanks.
QString pasteScript(const QString& application, int indent);

// Writes the script as Latin-1 to the temporary folder's "\temp.vbs" and
// hands it to the script runner.
QString runVBScript(const QString& script);
// The Word script that saves the active document, writes its name to
// "jteExtract.ini", opens every equation object in it and then writes
// "Finished" to "jteExtractFinished.ini", both in the system's temporary
// folder.
QString extractFromWordScript();
void extractFromWord();
