#include "shell/jtstartup.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyApplicationIdentity();
    createMainWindow()->show();
    return app.exec();
}
