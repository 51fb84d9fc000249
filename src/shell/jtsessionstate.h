#pragma once

#include "shell/jtcommandline.h"
#include "shell/jtconnecttarget.h"

#include <QString>

// What this run of the editor works for: an embedded object, a target
// program, a host document. The window holds it; the features that follow
// or change it share it by reference.
struct JTSessionState
{
    // 0 none, 1 "OLENEW", 2 "OLEEDIT", 4 "OLEUPDATE".
    int oleMode = JTCommandLine::NoObject;
    JTConnectTarget target = CONNECT_NONE;
    // The saved target, read from "defaultConnect" while the menus are made.
    int defaultTarget = CONNECT_WORD;
    // The host document the editor is attached to.
    QString relatedPath;
};
