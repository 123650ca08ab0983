// Blowfish's published initial P-array and S-boxes.
#pragma once

#include <cstdint>

extern const uint32_t kCryptoBlowfishInitP[18];
extern const uint32_t kCryptoBlowfishInitS[4][256];
