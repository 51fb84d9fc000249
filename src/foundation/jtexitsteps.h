#pragma once

#include <functional>

// Work that must wait until the program has written its settings for the
// last time, such as deleting the settings file or handing it to an editor:
// the program's main runs the steps after the main window is destroyed.
namespace JTExitSteps {

void add(std::function<void()> step);
// Runs the steps in the order they were added and forgets them.
void run();

} // namespace JTExitSteps
