#include "common/code/standins/camerasubjects.h"

#include "common/code/standins/standin.h"

CAMERA_VIEW* ReplayCamera_GetView(int32_t index)
{
    STANDIN_RECORD(index);
    return STANDIN_ANSWER(CAMERA_VIEW*);
}
