// Stand-ins: the camera framing the presentation hold refreshes and resets.
#pragma once

#include <cstdint>

void Camera_RefreshFraming();
void Camera_ResetFraming();
