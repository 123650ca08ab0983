// Stand-ins: what the stadium hands on to the outdoor court's ambience (records).
#pragma once

#include <cstdint>

struct MODEL_INSTANCE;

void OutdoorAmbience_Resync();
