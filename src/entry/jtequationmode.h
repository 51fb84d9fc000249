#pragma once

// The mode enumeration is shared with the core's paragraph renderer.
#include "paragraphs/jtequationmode.h"
