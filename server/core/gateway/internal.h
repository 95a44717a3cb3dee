// What the parts of the gateway share, each part's in its own header: the limits of a connection, the connections,
// the turns of the addresses and their serving, the pushes, what connections hold together, and the session.
#pragma once

#include "server/core/gateway/addresses.h"
#include "server/core/gateway/connections.h"
#include "server/core/gateway/held.h"
#include "server/core/gateway/limits.h"
#include "server/core/gateway/pushes.h"
#include "server/core/gateway/session.h"
#include "server/core/gateway/turns.h"
