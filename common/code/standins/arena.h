// Stand-ins: the stadium module.
#pragma once

#include <cstdint>

// The slide-in panel's update: records the frame time.
void SlidePanel_Update(float seconds);
