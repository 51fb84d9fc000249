#pragma once

#include <QObject>
#include <QWizard>

#include <memory>

class JTEInterviewPages;
class JTEOptions;
class JTEquationCollection;

// The first-run interview: a wizard, shown without blocking, that asks for
// the main style choices of equations and keeps the answers as the default
// options. It opens at every start until it has once been finished ("interviewed"
// of "BaseDoc"), and again on request. The answers preset from, and go to,
// the selected equation's options; with no equation selected, the stored
// defaults.
class JTInterview : public QObject
{
    Q_OBJECT

public:
    JTInterview();
    ~JTInterview() override;

    void setDocument(JTEquationCollection* document) { document_ = document; }

    QWizard wizard;

public slots:
    // Shows the wizard unless the interview has been finished.
    void run();
    // Shows the wizard again; the document counts as interviewed as soon as
    // it is shown.
    void rerun();
    // The wizard closed with `result`; Finish (1) stores the answers.
    void complete(int result);

private:
    JTEOptions optionsToAsk() const;

    JTEquationCollection* document_ = nullptr;
    std::unique_ptr<JTEInterviewPages> pages_;
};
