/*
 * Builds picture names, looks the textures up in one resource package and binds them to materials.
 * A name hash of 0 means no picture throughout, so a rejected number passes through the lookup and
 * ends as a hidden material.
 */
#include "hpl/code/menus/franchisepictures.h"

#include "common/code/menus/menucallback.h"
#include "gfx/material.h"
#include "gfx/texture.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

NAME_HASH FranchisePicture_Numbered(const char16_t* stem, int32_t n)
{
    if (stem == nullptr || n < 0 || n > 99) return 0;
    char16_t name[40] = {};
    int32_t k = 0;
    // A stem is cut at 32 characters; with the underscore and two digits that makes 35, leaving
    // the zeroed rest of the buffer to end the string.
    for (; stem[k] != 0 && k < 32; ++k) name[k] = stem[k];
    name[k++] = u'_';
    name[k++] = static_cast<char16_t>(u'0' + n / 10);
    name[k++] = static_cast<char16_t>(u'0' + n % 10);
    return Hash_Wide(name);
}

TEXTURE_RECORD* FranchisePicture_Find(NAME_HASH name)
{
    if (name == 0) return nullptr;
    static const NAME_HASH kPackage = Hash_Wide(FRANCHISE_TEXT_PACKAGE_NAME);
    auto* t = static_cast<TEXTURE_RECORD*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, name, RESOURCE_TYPE_TXTR, nullptr, 0}));
    return t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 ? t : nullptr;
}

int32_t FranchisePicture_Bind(MATERIAL* material, NAME_HASH name)
{
    if (material == nullptr) return 0;
    static const NAME_HASH kSampler = Hash_Wide(u"BaseSampler");
    TEXTURE_RECORD* t = FranchisePicture_Find(name);
    if (t != nullptr) Material_BindTexture(material, t, kSampler);
    // Done whether or not a picture was found; layerMask alone decides visibility. On a miss the
    // earlier texture stays bound but no layer shows it.
    material->flags &= ~1u;
    material->layerMask = t != nullptr ? 0xFFFFFFFFu : 0u;
    return t != nullptr ? 1 : 0;
}

int32_t FranchisePicture_BindNode(void* nodeContext, NAME_HASH name)
{
    auto* c = static_cast<LAYOUT_NODE_CONTEXT*>(nodeContext);
    return c != nullptr ? FranchisePicture_Bind(static_cast<MATERIAL*>(c->object), name) : 0;
}
