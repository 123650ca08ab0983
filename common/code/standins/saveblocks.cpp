/*
 * Passes two named blocks through the shared block helpers, one name and one size serving both
 * directions of each block.
 */
#include "common/code/standins/saveblocks.h"

#include <cstring>

#include "common/code/standins/blocks.h"
#include "common/code/standins/standin.h"

namespace {

// Sizes in bytes; a caller's buffer must hold at least this many.
enum : uint32_t {
    PAM_A_SIZE = 5124,
    PAM_B_SIZE = 60,
};

}  // namespace


void PamBlocks_SaveA(void* out) { StandInBlock_Fill("PamA", out, PAM_A_SIZE); }
void PamBlocks_LoadA(const void* in) { StandInBlock_Keep("PamA", in, PAM_A_SIZE); }
void PamBlocks_SaveB(void* out) { StandInBlock_Fill("PamB", out, PAM_B_SIZE); }
void PamBlocks_LoadB(const void* in) { StandInBlock_Keep("PamB", in, PAM_B_SIZE); }
// The fallback is 1 rather than 0, so only an explicit 0 reports a change.
int32_t PamBlocks_IsUnchanged() { return static_cast<int32_t>(StandIn_AnswerOr("PamBlocks_IsUnchanged", 1)); }
