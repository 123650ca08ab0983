// Localised texts expanded with record parameters (names, teams, people) for the league screens'
// layout fields. A text handle keeps its characters by reference, so the expansions live in a
// ring of buffers that outlasts every field a frame sets.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/format.h"

enum : int32_t {
    KEPTTEXT_BUFFERS = 64,
    KEPTTEXT_CHARS = 128,
};

// Releases *out and makes it the expansion of the text id with the arguments (truncated to the
// buffer); the buffer is reused only after KEPTTEXT_BUFFERS later expansions.
TEXT_HANDLE* KeptText_Format(TEXT_HANDLE* out, uint32_t id, FORMAT_ARGS* args);
