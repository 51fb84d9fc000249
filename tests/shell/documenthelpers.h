#pragma once

#include "jttest.h"
#include "shell/document/jtedocumentfile.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTextDocument>
#include <memory>

// Documents written and read with the format's own reader and writer, and
// answers to message boxes, for the tests of the window's file handling.
namespace {

inline QString plainText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// A document written with the format's own writer.
inline bool writeDocument(const QString& path, const QStringList& texts, int target = 0, int selected = -1)
{
    JTEDocumentContents contents;
    contents.target = target;
    for (const QString& text : texts) {
        JTEDocumentEquation equation;
        QTextDocument box;
        box.setPlainText(text);
        equation.html = box.toHtml();
        contents.equations.push_back(equation);
    }
    contents.selectedIndex = selected;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && JTEDocumentFile::write(file, contents);
}

// The command line of a start of the program: alone, or with a document
// holding one equation, written into `folder`; empty when the document
// cannot be written.
inline QStringList startArguments(const QString& folder, bool withDocument)
{
    QStringList arguments = { QStringLiteral("jtequation5") };
    if (withDocument) {
        arguments << folder + QStringLiteral("/start.jte");
        if (!writeDocument(arguments.last(), { QStringLiteral("x^2") }))
            return {};
    }
    return arguments;
}

inline QStringList equationTexts(const QString& path)
{
    QFile file(path);
    JTEDocumentContents contents;
    if (!file.open(QIODevice::ReadOnly)
        || JTEDocumentFile::read(file, JTEOptions(), 1.5, contents) != JTEDocumentFile::ReadResult::Read)
        return { QStringLiteral("unreadable") };
    QStringList texts;
    for (const JTEDocumentEquation& equation : contents.equations)
        texts << plainText(equation.html);
    return texts;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the next message box with `button` and keeps its text in the
// answer ("no box" until one shows); it looks for the box while the caller
// keeps the answer.
inline std::shared_ptr<QString> answerNextBox(QMessageBox::StandardButton button)
{
    auto text = std::make_shared<QString>(QStringLiteral("no box"));
    const std::weak_ptr<QString> kept = text;
    JTTest::onNextModal(
        [kept, button](QWidget* modal) {
            auto box = qobject_cast<QMessageBox*>(modal);
            if (const auto text = kept.lock())
                *text = box ? box->text() : QStringLiteral("not a message box");
            if (box && box->button(button))
                box->button(button)->click();
            else
                modal->close();
        },
        JTTest::HangMilliseconds, [kept] { return !kept.expired(); });
    return text;
}

} // namespace
