#include "foundation/jtexitsteps.h"
#include "foundation/jtfontsubstitutes.h"
#include "shell/jtequationwindow.h"
#include "shell/jtstartup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    registerFontSubstitutes();
    applyApplicationIdentity();
    checkSettingsFiles();
    int result = 0;
    {
        // The window goes before the application object.
        JTEquationWindow window;
        window.create();
        // "WORD" installs the Word templates and "OLEUPDATE" writes the
        // object's picture; both end here.
        if (window.finishedAtStart)
            return window.exitStatusAtStart;
        window.showAtStart();
        result = app.exec();
    }
    JTExitSteps::run();
    return result;
}
