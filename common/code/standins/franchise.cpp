#include "common/code/standins/franchise.h"

#include "common/code/standins/standin.h"

void Snapshot_RegisterHandler() {
    STANDIN_RECORD();
}

void FranchiseMorale_ApplyToPlayer(PLAYER_RECORD* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
