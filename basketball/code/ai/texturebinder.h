// Texture binders and visitors: character models choose each material texture (base, normal,
// gloss, occlusion) by an argument such as the uniform or the team, through small binder objects
// kept in null-terminated lists; visitors walk a model's items by the same kind of list.
#pragma once

#include <cstdint>

struct MATERIAL;
struct TEXTURE_RECORD;

class TEXTURE_BINDER {
public:
    explicit TEXTURE_BINDER(uint32_t slot) : slotHash(slot) {}
    virtual ~TEXTURE_BINDER() = default;
    // The texture for the argument; null leaves the slot without one.
    virtual TEXTURE_RECORD* Select(intptr_t argument) = 0;
    uint32_t slotHash;  // name hash of the material texture slot it fills
};

// A model part that may carry a list of binders (null-terminated), or none.
struct TEXTURE_BINDER_OWNER {
    TEXTURE_BINDER* const* binders;
};

class VISITOR {
public:
    virtual ~VISITOR() = default;
    virtual void* First(void* a, void* b) = 0;
    virtual void Visit(void* item, void* b) = 0;
    virtual void* Next(void* a, void* item, void* b) = 0;
};

void TextureBinder_Bind(TEXTURE_BINDER* binder, MATERIAL* material, intptr_t argument);
void TextureBinder_BindList(TEXTURE_BINDER* const* list, MATERIAL* material, intptr_t argument);
void TextureBinder_BindOwned(const TEXTURE_BINDER_OWNER* owner, MATERIAL* material, intptr_t argument);
void Visitor_Run(VISITOR* visitor, void* a, void* b);
void Visitor_RunList(VISITOR* const* list, void* a, void* b);
