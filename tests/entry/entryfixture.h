/*
 * Builds the toolbar and the text panel as children of one window and records every needUpdate
 * signal the bar emits. The constructor sets the bar up and then empties the spy, so each test
 * counts only its own announcements. The last* helpers read the newest recorded signal.
 */
#pragma once

#include "formhelpers.h"
#include "entry/jteentrybuttonbar.h"
#include "entry/jteentrytextbar.h"
#include "options/jteoptions.h"

#include <QSignalSpy>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

// The entry toolbar and text panel wired as the document wires them, with
// an options record attached and the defaults loaded, in one window.
struct EntryFixture
{
    QWidget window;
    JTEEntryButtonBar* bar = new JTEEntryButtonBar(&window);
    JTEEntryTextBar* panel = new JTEEntryTextBar(&window);
    JTEOptions options;
    // Declared after bar because members initialise in declaration order, so the spy attaches to a
    // bar that already exists.
    QSignalSpy updates{bar, &JTEEntryButtonBar::needUpdate};

    EntryFixture()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(bar);
        layout->addWidget(panel);
        bar->setTextEditor(panel->ui.textEdit);
        bar->clearButton = panel->ui.clear;
        bar->makeConnections();
        bar->setOptions(&options);
        bar->loadDefaults(QStringLiteral("Default Equation Options"));
        bar->setToBlank();
        updates.clear();
    }

    QTextEdit* box() const { return panel->ui.textEdit; }

    // needUpdate's arguments by index: 0 HTML, 1 plain text, 2 equation mode, 3 force flag. Each
    // helper reads the latest signal and needs at least one to have been recorded.
    QString lastHtml() const { return updates.last().at(0).toString(); }
    QString lastPlainText() const { return updates.last().at(1).toString(); }
    JTEquationMode lastMode() const { return updates.last().at(2).value<JTEquationMode>(); }
    bool lastForce() const { return updates.last().at(3).toBool(); }
};
