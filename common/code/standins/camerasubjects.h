// Stand-ins: what the camera stages ask of the replay cameras.
#pragma once

#include <cstdint>

struct CAMERA_VIEW;

// The view of replay camera n (the set answer, else null).
