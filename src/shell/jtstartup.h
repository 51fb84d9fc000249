#pragma once

class QMainWindow;

// The application's identity: organisation, name, version and the INI
// settings format. Called before anything reads the settings.
void applyApplicationIdentity();

// The window the program opens at start-up.
QMainWindow* createMainWindow();
