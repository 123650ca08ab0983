// Stand-ins: the move system's dead-ball moves the ceremony behaviours start and ask about (the
// referee's signal, the free-throw ready and holding moves, the quick inbound pass and the injury
// scene). Each records its call; the answers are 0 unless a test sets one.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

void Ref_StartSignalMove(COURT_ACTOR* referee, int32_t code, const VECTOR4* at);
