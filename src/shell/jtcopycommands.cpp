/*
 * Connects the Edit actions to handlers that either put the selected equation on the clipboard, as
 * a picture or through one of the equation's own copy methods, or pass the command to the entry
 * text box. The Copy As menu's default action is the shared state: each Copy As command sets it
 * and names the Copy As entry after it, and editCopyAs runs the command that is the default. Every
 * handler returns quietly when no document or equation is there.
 */
#include "shell/jtcopycommands.h"

#include "shell/jtequationcollection.h"
#include "shell/jtequationcommands.h"
#include "shell/jtequationwidget.h"
#include "shell/jtpicturebound.h"
#include "shell/jtpicturecrop.h"
#include "shell/jtstandardactions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QTextEdit>
#include <memory>

void JTCopyCommands::connectCommands(JTEquationCollection* document, JTStandardActions& actions,
                                     JTEquationCommands& commands)
{
    this->document = document;
    this->commands = &commands;
    // Each pair links an action to the handler it triggers; the list connects and enables all
    // twelve the same way.
    const QList<QPair<QAction*, void (JTCopyCommands::*)()>> handlers{
        { actions.editCopy, &JTCopyCommands::editCopy },
        { actions.editCut, &JTCopyCommands::editCut },
        { actions.editPaste, &JTCopyCommands::editPaste },
        { actions.editSelectAll, &JTCopyCommands::editSelectAll },
        { actions.editUndo, &JTCopyCommands::editUndo },
        { actions.editRedo, &JTCopyCommands::editRedo },
        { commands.copyAs, &JTCopyCommands::editCopyAs },
        { commands.copyAsLaTeX, &JTCopyCommands::copyAsLaTeX },
        { commands.copyAsMoodle, &JTCopyCommands::copyAsMoodle },
        { commands.copyAsMathML, &JTCopyCommands::copyAsMathML },
        { commands.copyAsOMML, &JTCopyCommands::copyAsOMML },
        { commands.copyAsLibre, &JTCopyCommands::copyAsLibre },
    };
    for (const auto& command : handlers) {
        // Each call adds a new connection without Qt::UniqueConnection, so this runs once per set
        // of actions, or the handlers would run twice.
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
    // The collection hands over a new image, freed here on every return path.
    const std::unique_ptr<QImage> picture(document->getSelectedQImage(resolution, false, true, false));
    if (!picture)
        return;
    if (equation->pictureRefusal.isEmpty()) {
        // The cropped size is kept before padding, so a refusal reports the size the user would
        // have got.
        const QSize cropped = picture->size();
        loweringPoints(*picture, resolution);
        // The rows that padding adds are a copy of the picture.
        if (picture->isNull())
            equation->pictureRefusal = JTPictureBound::outOfMemory(cropped.width(), cropped.height());
    }
    // A refusal may come from making the picture or from padding it above; both end here instead
    // of copying an image.
    if (!equation->pictureRefusal.isEmpty()) {
        copyInsteadOfPicture(equation);
        return;
    }
    QApplication::clipboard()->setImage(*picture);
    // Emitted only once the image is on the clipboard, never after a refusal.
    emit pictureCopied();
}

void JTCopyCommands::copyInsteadOfPicture(JTEquationWidget* equation)
{
    // The picture was made without the view zoom: the notations follow the
    // display again.
    equation->layOutInPoints();
    equation->copyOMMLToClipboard();
    QMessageBox::warning(document->window(), QCoreApplication::applicationName(),
                         tr("No picture was copied: %1.\nThe equation was copied as Microsoft Office Equation, MathML "
                            "and text instead.")
                             .arg(equation->pictureRefusal));
}

void JTCopyCommands::copyAs(QAction* command, void (JTEquationWidget::*copy)())
{
    // Making the command the default lets the Copy As entry repeat it, and renaming the entry
    // shows which notation that is.
    commands->copyAsMenu->setDefaultAction(command);
    commands->copyAs->setText(command->text());
    if (JTEquationWidget* equation = document ? document->selectedEquation() : nullptr)
        (equation->*copy)();
}

void JTCopyCommands::editCopyAs()
{
    const QList<QPair<QAction*, void (JTCopyCommands::*)()>> copies{
        { commands->copyAsLaTeX, &JTCopyCommands::copyAsLaTeX },
        { commands->copyAsMoodle, &JTCopyCommands::copyAsMoodle },
        { commands->copyAsMathML, &JTCopyCommands::copyAsMathML },
        { commands->copyAsOMML, &JTCopyCommands::copyAsOMML },
        { commands->copyAsLibre, &JTCopyCommands::copyAsLibre },
    };
    // With no default action, or one not in the list, nothing is copied.
    QAction* current = commands->copyAsMenu->defaultAction();
    for (const auto& copy : copies) {
        if (copy.first == current) {
            (this->*copy.second)();
            return;
        }
    }
}

void JTCopyCommands::copyAsLaTeX()
{
    copyAs(commands->copyAsLaTeX, &JTEquationWidget::copyLatexToClipboard);
}

void JTCopyCommands::copyAsMoodle()
{
    copyAs(commands->copyAsMoodle, &JTEquationWidget::copyMoodleToClipboard);
}

void JTCopyCommands::copyAsLibre()
{
    copyAs(commands->copyAsLibre, &JTEquationWidget::copyLOToClipboard);
}

void JTCopyCommands::copyAsMathML()
{
    copyAs(commands->copyAsMathML, &JTEquationWidget::copyMathMLToClipboard);
}

void JTCopyCommands::copyAsOMML()
{
    copyAs(commands->copyAsOMML, &JTEquationWidget::copyOMMLToClipboard);
}

void JTCopyCommands::onTextBox(void (QTextEdit::*command)())
{
    // Without a document or text box the command is dropped.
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
