#include "foundation/jtexitsteps.h"
#include "foundation/jtfontsubstitutes.h"
#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"
#include "shell/jtequationwindow.h"
#include "shell/jtstartup.h"

#include <QApplication>

namespace {

// How long a run without a window may clear leftovers before it ends: a few
// dozen folders, which is all that a few killed starts leave.
constexpr int LeftoverMillisecondsWithoutWindow = 200;

} // namespace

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
        // object's picture; both end here, once their work is done. The host
        // waits for that end, so the private folders for the settings that
        // killed starts left behind are cleared for a moment only; a window
        // clears them all once it is shown.
        if (window.finishedAtStart) {
            JTSettingsPlaces::clearLeftovers(JTSettingsFormat::format(), LeftoverMillisecondsWithoutWindow);
            return window.exitStatusAtStart;
        }
        window.showAtStart();
        result = app.exec();
    }
    JTExitSteps::run();
    return result;
}
