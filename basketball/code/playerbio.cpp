/*
 * Looks up biography lines in a keyed string table by two hashes, one of the biography id in
 * decimal and one of the field name. The count, text and value calls share these keys and the same
 * test for a missing biography.
 */
#include "basketball/code/playerbio.h"

#include <cstdio>

#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/stringres.h"
#include "core/hash.h"

namespace {

// Either flag bit rules a biography out. This also guards against null, so it must run before
// IdKeyOf reads the record.
bool HasBio(const PLAYER_RECORD* p) { return p != nullptr && (p->flags & PLAYERBIO_NO_BIO_FLAGS) == 0; }

uint32_t IdKeyOf(const PLAYER_RECORD* p, int32_t generic) { return PlayerBio_IdKey(generic != 0 ? 0u : p->bioId); }

}  // namespace

// Hashes the decimal digits as wide text, so 120 becomes u"120". Seven digits fit; a longer id
// keeps its first seven.
uint32_t PlayerBio_IdKey(uint32_t bioId)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%u", bioId);
    char16_t wide[8] = {};
    for (int32_t i = 0; i < 7 && digits[i] != 0; ++i) wide[i] = static_cast<char16_t>(digits[i]);
    return Hash_Wide(wide);
}

uint32_t PlayerBio_FieldKey(const char16_t* field)
{
    return Hash_Wide(field != nullptr ? field : PLAYERBIO_DEFAULT_FIELD);
}

int32_t PlayerBio_GetCount(const PLAYER_RECORD* player, int32_t generic)
{
    if (!HasBio(player)) return 0;
    return StringRes_CountKeys(nullptr, PLAYERBIO_TABLE, IdKeyOf(player, generic), PlayerBio_FieldKey(nullptr));
}

uint32_t* PlayerBio_GetText(uint32_t* out, const PLAYER_RECORD* player, int32_t n, const char16_t* field,
                            int32_t generic)
{
    *out = PLAYERBIO_TEXT_NONE;
    // The count is that of the default field, whichever field is asked for.
    if (!HasBio(player) || n < 0 || n >= PlayerBio_GetCount(player, generic)) return out;
    StringRes_PickText(out, nullptr, PLAYERBIO_TABLE, IdKeyOf(player, generic), PlayerBio_FieldKey(field), n);
    return out;
}

uint32_t* PlayerBio_GetValue(uint32_t* out, const PLAYER_RECORD* player, int32_t n, const char16_t* field,
                             int32_t generic)
{
    *out = PLAYERBIO_VALUE_NONE;
    if (!HasBio(player)) return out;
    // The keyed tables pick n modulo the matching lines, and answer their fallback for none.
    StringRes_GetText(out, nullptr, PLAYERBIO_TABLE, IdKeyOf(player, generic), PlayerBio_FieldKey(field), n);
    return out;
}
