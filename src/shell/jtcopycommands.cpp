#include "shell/jtcopycommands.h"

#include "shell/jtequationcollection.h"
#include "shell/jtequationcommands.h"
#include "shell/jtequationwidget.h"
#include "shell/jtfilecommands.h"
#include "shell/jtpicturecrop.h"
#include "shell/jtstandardactions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTextEdit>
#include <memory>

void JTCopyCommands::connectCommands(JTEquationCollection* document, JTFileCommands* files,
                                     JTStandardActions& actions, JTEquationCommands& commands)
{
    this->document = document;
    this->files = files;
    this->commands = &commands;
    const QList<QPair<QAction*, void (JTCopyCommands::*)()>> handlers{
        { actions.editCopy, &JTCopyCommands::editCopy },
        { actions.editCut, &JTCopyCommands::editCut },
        { actions.editPaste, &JTCopyCommands::editPaste },
        { actions.editSelectAll, &JTCopyCommands::editSelectAll },
        { actions.editUndo, &JTCopyCommands::editUndo },
        { actions.editRedo, &JTCopyCommands::editRedo },
        { commands.copyAs, &JTCopyCommands::editCopyAs },
        { commands.copyAsMathML, &JTCopyCommands::copyAsMathML },
        { commands.copyAsOMML, &JTCopyCommands::copyAsOMML },
    };
    for (const auto& command : handlers) {
        connect(command.first, &QAction::triggered, this, command.second);
        command.first->setEnabled(true);
    }
}

void JTCopyCommands::editCopy()
{
    JTEquationWidget* equation = document ? document->selectedEquation() : nullptr;
    if (!equation)
        return;
    // The picture shows the equation at its true size, not the view zoom.
    equation->unzoomedOnce = true;
    const int resolution = document->copyResolution;
    const std::unique_ptr<QImage> picture(document->getSelectedQImage(resolution, false, true, false));
    if (!picture)
        return;
    loweringPoints(*picture, resolution);
    QApplication::clipboard()->setImage(*picture);
    files->saveWhenAutomatic();
}

JTEquationWidget* JTCopyCommands::makeDefault(QAction* command)
{
    commands->copyAsMenu->setDefaultAction(command);
    commands->copyAs->setText(command->text());
    return document ? document->selectedEquation() : nullptr;
}

void JTCopyCommands::editCopyAs()
{
    const QList<QPair<QAction*, void (JTCopyCommands::*)()>> copies{
        { commands->copyAsMathML, &JTCopyCommands::copyAsMathML },
        { commands->copyAsOMML, &JTCopyCommands::copyAsOMML },
    };
    QAction* current = commands->copyAsMenu->defaultAction();
    for (const auto& copy : copies) {
        if (copy.first == current) {
            (this->*copy.second)();
            return;
        }
    }
}

void JTCopyCommands::copyAsMathML()
{
    if (JTEquationWidget* equation = makeDefault(commands->copyAsMathML))
        equation->copyMathMLToClipboard();
}

void JTCopyCommands::copyAsOMML()
{
    if (JTEquationWidget* equation = makeDefault(commands->copyAsOMML))
        equation->copyOMMLToClipboard();
}

void JTCopyCommands::onTextBox(void (QTextEdit::*command)())
{
    if (QTextEdit* box = document ? document->textEdit() : nullptr)
        (box->*command)();
}

void JTCopyCommands::editCut()
{
    onTextBox(&QTextEdit::cut);
}

void JTCopyCommands::editPaste()
{
    onTextBox(&QTextEdit::paste);
}

void JTCopyCommands::editSelectAll()
{
    onTextBox(&QTextEdit::selectAll);
}

void JTCopyCommands::editUndo()
{
    onTextBox(&QTextEdit::undo);
}

void JTCopyCommands::editRedo()
{
    onTextBox(&QTextEdit::redo);
}
