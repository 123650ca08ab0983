// Names that hash to given values. Some content is bound by name hashes alone (text fields, scene
// entries): a placeholder needs a name for each, so the writer keeps a readable prefix and appends
// a short run of characters from '0' to '?' chosen so the name hashes to the value asked for.
#pragma once

#include <string>

#include "core/hash.h"

// The prefix and a suffix of ten characters in '0'..'?' whose hash is `target` both as it stands
// (Hash_Wide) and case-folded (Hash_WideNoCase): lookups use either. The prefix must be non-empty
// and hold no small letters (which folding would change); otherwise this throws.
std::u16string HashName_Make(const std::u16string& prefix, NAME_HASH target);
