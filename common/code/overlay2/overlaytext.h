// Where every overlay callback's text goes: one formatting step, Loc_FormatText into the bound
// text, so the texts a layout shows can be followed (a test or a benchmark puts its own sink in
// the way and hands the previous one back).
#pragma once

#include <cstdint>

class ZQTEXT2;
struct FORMAT_ARGS;

typedef int32_t (*OVERLAY_TEXT_SINK)(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id);

int32_t OverlayText_Format(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id);
// Null puts Loc_FormatText back. Returns the sink in use before.
OVERLAY_TEXT_SINK OverlayText_SetSink(OVERLAY_TEXT_SINK sink);
