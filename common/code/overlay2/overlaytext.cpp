/*
 * Sends overlay text through one replaceable function pointer, which falls back to Loc_FormatText
 * when given null; a null text returns 0 without reaching it.
 */
#include "common/code/overlay2/overlaytext.h"

#include "common/code/txt/localize.h"

namespace {

OVERLAY_TEXT_SINK g_sink = Loc_FormatText;

}  // namespace

int32_t OverlayText_Format(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id)
{
    return text != nullptr ? g_sink(text, args, id) : 0;
}

OVERLAY_TEXT_SINK OverlayText_SetSink(OVERLAY_TEXT_SINK sink)
{
    const OVERLAY_TEXT_SINK previous = g_sink;
    g_sink = sink != nullptr ? sink : Loc_FormatText;
    return previous;
}
