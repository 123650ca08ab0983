// Value texts the game option rows share with the screens that show a setting without editing it.
#pragma once

#include <cstdint>

// Period lengths of 1 to 12 minutes, value 1 first.
inline constexpr uint32_t OPTION_TEXT_QUARTER_LENGTH[12] = {
    0x12D67073u, 0x531DE4EDu, 0xB01AD393u, 0x749C5D2Du, 0x979B6A53u, 0x69E33593u,
    0x8AE402EDu, 0x3B9F2EAFu, 0xD89819D1u, 0x4FB1A0C7u, 0xACB697B9u, 0x52CEC879u,
};
