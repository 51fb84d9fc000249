#include "shell/jtinterview.h"

#include "prefs/jteinterviewpages.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtshelllog.h"

JTInterview::JTInterview()
{
    // Closing the main window ends the program even while the wizard shows.
    wizard.setAttribute(Qt::WA_QuitOnClose, false);
    connect(&wizard, &QWizard::finished, this, &JTInterview::complete);
}

JTInterview::~JTInterview() = default;

JTEOptions JTInterview::optionsToAsk() const
{
    if (JTEquationWidget* equation = document_->selectedEquation())
        return equation->options;
    JTEOptions defaults;
    defaults.readSettings(JTEOptions::defaultsGroup());
    return defaults;
}

void JTInterview::run()
{
    if (!document_ || document_->interviewed)
        return;
    if (!pages_) {
        pages_ = std::make_unique<JTEInterviewPages>(&wizard);
        document_->interviewPagesBuilt = true;
    }
    pages_->show(optionsToAsk());
    wizard.setWindowTitle(tr("JT Equation Preferences"));
    wizard.show();
    // The window opened with a document asks to be activated once it is
    // mapped; the wizard asks after it, so that it stands in front and has
    // the keyboard.
    wizard.raise();
    wizard.activateWindow();
}

void JTInterview::rerun()
{
    if (!document_)
        return;
    document_->interviewed = false;
    run();
    document_->interviewed = true;
}

void JTInterview::complete(int result)
{
    qCDebug(lcShell) << "loadPreferencesFromWizard result" << result;
    if (result != QDialog::Accepted || !document_ || !pages_)
        return;
    // The wizard does not block, so the selection may have moved since it
    // opened: the answers go to the equation selected now.
    JTEquationWidget* equation = document_->selectedEquation();
    JTEOptions answers = optionsToAsk();
    pages_->store(answers);
    if (equation) {
        equation->options = answers;
        // The equation lays itself out again with the answers.
        equation->options.ChangeToggle = !equation->options.ChangeToggle;
        document_->update();
    }
    document_->interviewed = true;
    answers.writeSettings(JTEOptions::defaultsGroup());
    document_->writeSettings(QStringLiteral("JTE"));
}
