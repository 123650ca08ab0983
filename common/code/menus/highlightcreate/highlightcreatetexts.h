// The highlight editor's texts by id: its messages, questions, choices and list rows. Static text
// ids are odd (a handle marks them by bit 0), so a run of texts (camera names, event kinds, flash
// colours, palette cells, help lines) steps by two: HighlightCreate_TextOf gives its members.
#pragma once

#include <cstdint>

enum : uint32_t {
    HC_TEXT_QUIT = 0x6C3E0003u,
    // Refusals of the timeline.
    HC_TEXT_EVENTS_FULL = 0x6C3E0021u,
    HC_TEXT_EVENT_THERE = 0x6C3E0023u,
    HC_TEXT_NO_NESTING = 0x6C3E0025u,
    HC_TEXT_NO_SEGMENT = 0x6C3E0027u,
    HC_TEXT_CLIP_TOO_BIG = 0x6C3E0029u,
    HC_TEXT_REEL_FULL = 0x6C3E002Bu,
    // The run and the palette.
    HC_TEXT_SOURCE_REFUSED = 0x6C3E0061u,
    HC_TEXT_SAVING = 0x6C3E0063u,
    HC_TEXT_ONLY_OWNER = 0x6C3E0065u,
    HC_TEXT_ONE_CLIP = 0x6C3E0067u,
    HC_TEXT_DELETE_CLIP = 0x6C3E0069u,
    HC_TEXT_LITTLE_SPACE = 0x6C3E006Bu,
    HC_TEXT_CAPTURE_FAILED = 0x6C3E006Du,
    HC_TEXT_NO_CLIPS = 0x6C3E006Fu,
    HC_TEXT_OTHER_GAME = 0x6C3E0071u,
    HC_TEXT_INTRO_AT = 0x6C3E0073u,  // between the teams on the intro card
    HC_TEXT_SIDE = 0x6C3E0201u,
    HC_TEXT_SIDE_AWAY = 0x6C3E0203u,
    HC_TEXT_SIDE_HOME = 0x6C3E0205u,
    HC_TEXT_SOUND_OR_MUSIC = 0x6C3E0207u,
    HC_TEXT_SOUND = 0x6C3E0209u,
    HC_TEXT_MUSIC = 0x6C3E020Bu,
    HC_TEXT_FINISH = 0x6C3E020Du,
    HC_TEXT_SAVE = 0x6C3E020Fu,
    HC_TEXT_PICTURE = 0x6C3E0211u,
    HC_TEXT_FLASH_COLOUR = 0x6C3E0213u,
    HC_TEXT_COLOUR_FIRST = 0x6C3E0215u,  // four colours, in popup order
    HC_TEXT_MARK_SEGMENT = 0x6C3E0221u,
    HC_TEXT_MARK_REPEATED = 0x6C3E0223u,
    HC_TEXT_NO_EVENT_HERE = 0x6C3E0225u,
    HC_TEXT_DELETE_SEGMENT = 0x6C3E0227u,
    HC_TEXT_PLACE_STICKER = 0x6C3E0229u,
    HC_TEXT_HAS_SEGMENTS = 0x6C3E022Bu,
    HC_TEXT_LEAVE_EVENTS = 0x6C3E022Du,
    HC_TEXT_CAMERA_PLACEMENT = 0x6C3E0231u,
    HC_TEXT_CAMERA_FIXED = 0x6C3E0233u,
    HC_TEXT_CAMERA_FOLLOW = 0x6C3E0235u,
    HC_TEXT_CAMERA_PLACE = 0x6C3E0237u,
    HC_TEXT_CAMERA_CANCEL = 0x6C3E0239u,
    HC_TEXT_END_OF_REEL = 0x6C3E023Bu,
    HC_TEXT_WATCH_AGAIN = 0x6C3E023Du,
    HC_TEXT_LEAVE_REEL = 0x6C3E023Fu,
    // Segment marking and the trim.
    HC_TEXT_MARK_TOO_LATE = 0x6C3E0241u,
    HC_TEXT_MARK_TOO_EARLY = 0x6C3E0243u,
    HC_TEXT_WHICH_WAY = 0x6C3E0245u,
    HC_TEXT_FORWARD = 0x6C3E0247u,
    HC_TEXT_BACKWARD = 0x6C3E0249u,
    HC_TEXT_AGAIN = 0x6C3E024Bu,
    HC_TEXT_ANOTHER_PASS = 0x6C3E024Du,
    HC_TEXT_TRIM = 0x6C3E024Fu,
    HC_TEXT_IN_POINT = 0x6C3E0251u,
    HC_TEXT_OUT_POINT = 0x6C3E0253u,
    HC_TEXT_ACCEPT = 0x6C3E0255u,
    HC_TEXT_CANCEL_TRIM = 0x6C3E0257u,
    HC_TEXT_IN_TOO_LATE = 0x6C3E0259u,
    HC_TEXT_OUT_TOO_EARLY = 0x6C3E025Bu,
    HC_TEXT_TRIM_SURE = 0x6C3E025Du,
    HC_TEXT_TRIM_FAILED = 0x6C3E025Fu,
    HC_TEXT_KIND_FIRST = 0x6C3E0281u,    // one a kind, 0 to 10 (the segment markers share one)
    HC_TEXT_CAMERA_FIRST = 0x6C3E0401u,  // one a camera type, 0 to 54
    HC_TEXT_PALETTE_FIRST = 0x6C3E0601u,  // one a palette cell, 0 to 14: its title
    HC_TEXT_HELP_FIRST = 0x6C3E0641u,     // one a help text index, 0 to 35
    HC_TEXT_INFO_FIRST = 0x6C3E06A1u,     // the panel's eight fixed labels
};

constexpr uint32_t HighlightCreate_TextOf(uint32_t first, uint32_t index) { return first + 2u * index; }
