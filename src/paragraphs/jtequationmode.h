#pragma once

#include <QMetaType>

// How an equation widget reads its text: underlined runs are equations
// (EM_EQUATION), or varuzodivo finds the equations in prose (EM_VARUZODIVO).
// The core's renderer and the entry editor share it, so it lives with the
// renderer.
enum JTEquationMode {
    EM_EQUATION = 0,
    EM_VARUZODIVO = 2
};

Q_DECLARE_METATYPE(JTEquationMode)
