#pragma once

#include <QMetaType>

// How an equation widget reads its text: underlined runs are equations
// (EM_EQUATION), or varuzodivo finds the equations in prose (EM_VARUZODIVO).
enum JTEquationMode {
    EM_EQUATION = 0,
    EM_VARUZODIVO = 2
};

Q_DECLARE_METATYPE(JTEquationMode)
