#include "common/code/standins/camerahooks.h"

#include "common/code/standins/standin.h"

void Camera_RefreshFraming() { STANDIN_RECORD(); }

void Camera_ResetFraming() { STANDIN_RECORD(); }
