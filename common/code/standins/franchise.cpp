#include "common/code/standins/franchise.h"

#include "common/code/standins/standin.h"

void Snapshot_RegisterHandler() {
    STANDIN_RECORD();
}
