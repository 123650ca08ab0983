// A scene node whose only property is its text name: what a click on a layout element (an arrow,
// a button) leaves in the menu controller's hovered object.
#pragma once

#include <cstdint>

#include "gfx/scenenode.h"

struct NAMED_NODE {
    struct TABLE {
        uint32_t count = 1;
        uint32_t spare[3] = {};
        PROPERTY_ENTRY entries[1] = {};
    };
    TABLE table;
    SCENE_NODE node{};

    explicit NAMED_NODE(const char16_t* name)
    {
        PROPERTY_ENTRY& text = table.entries[0];
        text.nameHash = 0x7714781Fu;
        text.type = PROPERTY_TYPE_STRING;
        text.value[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name));  // bound: a plain pointer
        node.properties = reinterpret_cast<PROPERTY_TABLE*>(&table);
    }
    NAMED_NODE(const NAMED_NODE&) = delete;
    NAMED_NODE& operator=(const NAMED_NODE&) = delete;
};

// Names whose hashes are the four arrow actions of the menus' clickable arrows.
inline const char16_t* const kArrowPageBack = u"page_left\x08\x46\x45\x6b";     // 14
inline const char16_t* const kArrowPageForward = u"page_right\x78\x37\xad\x43"; // 15
inline const char16_t* const kArrowItemForward = u"item_right\x7e\xd3\x8b\x0e"; // 16
inline const char16_t* const kArrowItemBack = u"item_left\x29\x1e\xb1\x21";     // 17
