// Presentation director: its handler, globals and archive.
#pragma once

#include <cstdint>

void Director_RegisterHandler();
void Director_InitGlobals();
void Director_QueueArchive();
