// Franchise mode: the snapshot handler's registration.
#pragma once

#include <cstdint>

void Snapshot_RegisterHandler();
