#include "common/code/standins/arenahooks.h"

#include "common/code/standins/standin.h"
