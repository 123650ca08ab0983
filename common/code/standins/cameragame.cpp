/*
 * Records the overlay pass of the scene draw, drawing nothing.
 */
#include "common/code/standins/cameragame.h"

#include "common/code/standins/standin.h"

void CameraOverlay_Draw()
{
    STANDIN_RECORD();
}
