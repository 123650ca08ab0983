// The client's stream connection to the online service over the platform's sockets: opened
// non-blocking, so the per-frame session step never waits on the network.
#pragma once

#include "common/code/onlineclient/onlineclient.h"

// The transport the session uses for its one connection.
const ONLINE_TRANSPORT* StreamTransport_Get();
