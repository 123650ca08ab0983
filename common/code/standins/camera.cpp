#include "common/code/standins/camera.h"

#include "common/code/standins/standin.h"

uint16_t Camera_GetHeading() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(uint16_t);
}

void CameraFraming_Reset() {
    STANDIN_RECORD();
}

void HighlightClips_Reset() {
    STANDIN_RECORD();
}

void Highlight_RegisterHandler() {
    STANDIN_RECORD();
}

void RawData_RegisterHandler() {
    STANDIN_RECORD();
}
