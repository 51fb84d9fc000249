#pragma once

// What the content of a paragraph renderer is made of, as far as the LaTeX
// exports care.
enum JTVaruZodivoType : unsigned {
    // One line whose runs are all equations (or which has no runs).
    AE_EQUATION_ONLY = 0,
    // One line with at least one text run.
    AE_WITH_TEXT = 1,
    // No line, or more than one.
    AE_MULTILINE = 3,
};
