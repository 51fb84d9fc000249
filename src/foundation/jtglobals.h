#pragma once

// Process-wide values that the shell sets and the libraries read. They carry
// sound defaults so that every library and test links and runs without the
// application window.

// Logical resolution of the paint device painted last (the shell sets it on
// every paint); 96 until then.
extern int GLOBAL_ReportedDPI;
// The nominal resolution of equation geometry: 1 point = 1 unit at 72 dpi.
extern int GLOBAL_OSDPI;
// Factors between the screen and the nominal resolution.
extern double GLOBAL_Scaling;
extern double GLOBAL_DisplayFactor;

// Set by the document readers: the version of the document being read and
// whether it is of the current (Qt data stream) encoding.
extern int LoadingVersion;
extern bool FileFromQT;
