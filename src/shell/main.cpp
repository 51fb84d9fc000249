#include "foundation/jtexitsteps.h"
#include "foundation/jtfontsubstitutes.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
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
        // object's picture; both end here, once their work is done, with the
        // private folders for the settings that killed starts left behind
        // cleared. A window clears them once it is shown.
        if (window.finishedAtStart) {
            JTSettingsPlaces::clearLeftovers(JTSettingsFormat::format());
            return window.exitStatusAtStart;
        }
        window.showAtStart();
        result = app.exec();
    }
    JTExitSteps::run();
    return result;
}
