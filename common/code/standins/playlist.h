// Stand-ins: the special event's ambient-idle test and the front end's biography lookup.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

// The biography text of a key (records; the empty handle unless an answer is set).
TEXT_HANDLE* Jukebox_LookupBiography(TEXT_HANDLE* out, const char16_t* key);

// The special event's own test that keeps its actors out of the ambient idles (0 unless set).
int32_t SpecialEvent_HoldsAmbientIdles();
