// What tests that play a hostile or a crowded client need beside the server: sockets of their own, and records as full
// as an older server let them grow.
#pragma once

#include <string>

#include "server.pb.h"

/// A blocking socket from that loopback address to a port of the server's machine, sending each write at once.
int ConnectFrom(const std::string& source, int port);

/// A private history as full as it may grow, 100 conversations of 100 lines, as a server before this one kept it in
/// one record.
server::PrivateChatSaveData FullPrivateHistory(int owner, int firstPartner);
