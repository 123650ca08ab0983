/*
 * Keeps one line-up record in memory that can be copied out, loaded back or edited in place
 * through its pointer.
 */
#include "common/code/standins/demogame.h"

#include <cstring>

#include "common/code/standins/standin.h"

namespace {

enum : int32_t { LINEUP_BYTES = 376 };

struct DEMO_STANDIN {
    uint8_t lineup[LINEUP_BYTES];
    int32_t quarterLength = 5;
};

// Static storage, so the line-up bytes are zero until something is loaded or written.
DEMO_STANDIN g_demo;

}  // namespace

void Lineup_CopyRecord(void* out) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(out));
    // out must have room for 376 bytes and must not be the record itself, since memcpy forbids
    // overlap.
    std::memcpy(out, g_demo.lineup, sizeof(g_demo.lineup));
}
void Lineup_LoadRecord(const void* in) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(in));
    std::memcpy(g_demo.lineup, in, sizeof(g_demo.lineup));
}
uint8_t* LineupStandIn_Record() { return g_demo.lineup; }
void Tuning_ResetTeamValues() { STANDIN_RECORD(); }
