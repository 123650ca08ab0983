#include "common/code/standins/camerasubjects.h"

#include "common/code/standins/standin.h"

