/*
 * Resolves a token type to its handler and flags through two table pointers: a chosen table
 * overrides the program's, which falls back to empty rows.
 */
#include "common/code/animation/anmtokentable.h"

namespace {

constexpr ANIM_TOKEN_ENTRY kNoTokens[ANM_TOKEN_TYPE_COUNT] = {};

struct TOKEN_TABLES {
    const ANIM_TOKEN_ENTRY* program;
    const ANIM_TOKEN_ENTRY* chosen;  // null: the program's own
};

// Constant-initialised, so a table given while the program's modules start is never overwritten.
constinit TOKEN_TABLES g_tables = {kNoTokens, nullptr};

}  // namespace

const ANIM_TOKEN_ENTRY* Anm_TokenTypeTable() { return g_tables.chosen != nullptr ? g_tables.chosen : g_tables.program; }

// Only the pointer is kept, so the table must outlive its use; the program's table stays set
// underneath.
void Anm_UseTokenTable(const ANIM_TOKEN_ENTRY* table) { g_tables.chosen = table; }

void Anm_SetProgramTokenTable(const ANIM_TOKEN_ENTRY* table) { g_tables.program = table != nullptr ? table : kNoTokens; }

ANM_TOKEN_HANDLER Anm_GetTokenHandler(int32_t type)
{
    // Type 164 reads the last row; 165 or -1 returns before indexing.
    if (type < 0 || type >= static_cast<int32_t>(ANM_TOKEN_TYPE_COUNT)) return nullptr;
    return Anm_TokenTypeTable()[type].handler;
}

uint32_t Anm_GetTokenFlags(int32_t type)
{
    if (type < 0 || type >= static_cast<int32_t>(ANM_TOKEN_TYPE_COUNT)) return 0;
    return Anm_TokenTypeTable()[type].flags;
}
