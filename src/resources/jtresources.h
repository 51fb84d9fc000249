#pragma once

// Registers every picture collection compiled into the program (the button
// and menu pictures drawn at build time). The collections live in a static
// library, so a program that shows them calls this once before it loads a
// picture; later calls do nothing.
void jtInitResources();
