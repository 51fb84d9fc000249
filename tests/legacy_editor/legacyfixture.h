#pragma once

#include "formhelpers.h"
#include "jttest.h"
#include "legacy_editor/jttexteditor.h"
#include "options/jteoptions.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextEdit>

// The legacy editor with an options record attached and the standard font
// loaded from "Default Equation Options", as an owner sets it up.
struct LegacyFixture
{
    JTTextEditor editor;
    JTEOptions options;
    QSignalSpy updates{&editor, &JTTextEditor::needUpdate};

    LegacyFixture()
    {
        editor.options = &options;
        editor.loadDefaults(QStringLiteral("Default Equation Options"));
        editor.setToBlank();
        updates.clear();
    }

    QTextEdit* box() const { return editor.ui.textEdit; }

    // Shows the editor as the active window, so that focus changes happen.
    bool showActive()
    {
        editor.show();
        QApplication::setActiveWindow(&editor);
        return QTest::qWaitForWindowActive(&editor, JTTest::HangMilliseconds);
    }

    // Puts the text into the box and selects the characters [from, to).
    void select(const QString& text, int from, int to)
    {
        box()->setPlainText(text);
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
        updates.clear();
    }

    // The editor's menu entry with the caption.
    QAction* entry(const QString& caption) const
    {
        for (QAction* action : editor.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
            if (action->text() == caption)
                return action;
        return nullptr;
    }

    QString lastPlainText() const { return updates.last().at(1).toString(); }
    JTEquationMode lastMode() const { return updates.last().at(2).value<JTEquationMode>(); }
    bool lastForce() const { return updates.last().at(3).toBool(); }
};
