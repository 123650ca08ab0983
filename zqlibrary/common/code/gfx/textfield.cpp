// Text fields and the property tables of the records that own one.
#include "gfx/textfield.h"

#include "gfx/mesh_local.h"
#include "gfx/scenenode.h"

namespace {

// Turns the stored references of text fields and property owners into pointers and back; each
// unbind undoes its bind in reverse order. TextField_Bind leaves the property table to
// PropertyOwner_Bind.
constexpr uint32_t PROPERTY_OWNER_TABLE = 80;

PROPERTY_TABLE*& TableField(void* record)
{
    return *reinterpret_cast<PROPERTY_TABLE**>(static_cast<uint8_t*>(record) + PROPERTY_OWNER_TABLE);
}

}  // namespace

void TextField_Bind(TEXT_FIELD* field)
{
    Ref_Resolve(field->name);
    Ref_Resolve(field->text);
}

void TextField_Unbind(TEXT_FIELD* field)
{
    Ref_Restore(field->text);
    Ref_Restore(field->name);
}

void PropertyOwner_Bind(void* record)
{
    PROPERTY_TABLE*& table = TableField(record);
    Ref_Resolve(table);
    Props_Bind(table);
}

void PropertyOwner_Unbind(void* record)
{
    PROPERTY_TABLE*& table = TableField(record);
    // The entries are unbound while the table pointer still works; after Ref_Restore it could not
    // be followed.
    Props_Unbind(table);
    Ref_Restore(table);
}

PROPERTY_TABLE* PropertyOwner_GetTable(const void* record)
{
    return TableField(const_cast<void*>(record));
}
