// Precompiled for the source files that see the wire schema.

#include "common_pch.h"

#include "cmd.pb.h"
#include "data.pb.h"
#include "network.pb.h"
#include "recharge.pb.h"
