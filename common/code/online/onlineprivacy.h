// The online privacy text: a resource of the front-end package whose data block is UTF-16 text,
// copied by its handler into the program's privacy text, which outlives the package.
#pragma once

#include <cstdint>

#include "zqresource/resource.h"

constexpr NAME_HASH ONLINEPRIVACY_RESOURCE_TYPE = 0x26C22AEDu;
enum : int32_t { ONLINEPRIVACY_TEXT_CAPACITY = 4096 };  // UTF-16 units with the terminator

class ONLINEPRIVACY_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    ONLINEPRIVACY_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(ONLINEPRIVACY_RESOURCE_TYPE) {}
    // Copies the block's text, up to its first 0 unit (an odd last byte is not a unit). 0, the
    // text unchanged, without a data block or with a text longer than the buffer.
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// Links the handler at the head of the program's handler list (once), and unlinks it.
void OnlinePrivacy_Register();
void OnlinePrivacy_Unregister();
ONLINEPRIVACY_RESOURCE_HANDLER* OnlinePrivacy_GetHandler();
// The privacy text, empty until a package brought one.
const char16_t* OnlinePrivacy_GetText();
void OnlinePrivacy_ClearText();
