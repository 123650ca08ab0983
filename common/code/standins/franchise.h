// Franchise mode: the snapshot handler's registration.
#pragma once

#include <cstdint>

void Snapshot_RegisterHandler();

struct PLAYER_RECORD;
void FranchiseMorale_ApplyToPlayer(PLAYER_RECORD* player);
