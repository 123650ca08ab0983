/*
 * Walks null-terminated lists of binders and visitors: the texture a binder selects for the
 * argument goes into the slot its hash names, and a visitor supplies its own iteration.
 */
#include "basketball/code/ai/texturebinder.h"

#include "gfx/material.h"

void TextureBinder_Bind(TEXTURE_BINDER* binder, MATERIAL* material, intptr_t argument)
{
    Material_BindTexture(material, binder->Select(argument), binder->slotHash);
}

void TextureBinder_BindList(TEXTURE_BINDER* const* list, MATERIAL* material, intptr_t argument)
{
    if (list == nullptr) return;
    for (; *list != nullptr; ++list) TextureBinder_Bind(*list, material, argument);
}

void TextureBinder_BindOwned(const TEXTURE_BINDER_OWNER* owner, MATERIAL* material, intptr_t argument)
{
    if (owner != nullptr && owner->binders != nullptr) TextureBinder_BindList(owner->binders, material, argument);
}

void Visitor_Run(VISITOR* visitor, void* a, void* b)
{
    // Next is given the item just visited, so Visit must leave it usable as a place to continue
    // from.
    for (void* item = visitor->First(a, b); item != nullptr; item = visitor->Next(a, item, b)) visitor->Visit(item, b);
}

void Visitor_RunList(VISITOR* const* list, void* a, void* b)
{
    if (list == nullptr) return;
    for (; *list != nullptr; ++list) Visitor_Run(*list, a, b);
}
