#pragma once

#include "jttest.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtequationwindow.h"

#include <QTextCursor>
#include <QTextEdit>

// File dialogs that answer from lists and record what they were asked.
class ScriptedDialogs : public JTFileDialogs
{
public:
    QString openFileName(QWidget*, const QString& title, const QString&, const QString& filter) override
    {
        asked << title + QLatin1Char('|') + filter;
        return toOpen.isEmpty() ? QString() : toOpen.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& title, const QString&, const QString& filter,
                         const QString&) override
    {
        asked << title + QLatin1Char('|') + filter;
        return toSave.isEmpty() ? QString() : toSave.takeFirst();
    }

    QStringList toOpen;
    QStringList toSave;
    QStringList asked;
};

// The product window started with the given command line, its file dialogs
// scripted.
class Window : public JTEquationWindow
{
public:
    explicit Window(QStringList arguments = { QStringLiteral("jtequation5") })
        : arguments(std::move(arguments))
    {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        setFileDialogs(std::move(scripted));
        create();
    }

    JTEquationCollection* document() const { return equationDocument(); }
    JTEquationWidget* equation(int index) const { return static_cast<JTEquationWidget*>(document()->graphics.at(index)); }
    // Types at the end of the text box.
    void type(const QString& text)
    {
        QTextCursor end = document()->textEdit()->textCursor();
        end.movePosition(QTextCursor::End);
        document()->textEdit()->setTextCursor(end);
        QTest::keyClicks(document()->textEdit(), text);
    }

    ScriptedDialogs* dialogs = nullptr;

protected:
    QStringList commandLineArguments() const override { return arguments; }

private:
    QStringList arguments;
};

// A window with an equation typed and shown, as the user copies it.
struct TypedWindow : Window {
    explicit TypedWindow(const QString& text)
    {
        show();
        QVERIFY(QTest::qWaitForWindowExposed(this, JTTest::HangMilliseconds));
        type(text);
        document()->repaint();
    }
};
