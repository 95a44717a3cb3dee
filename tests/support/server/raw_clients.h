// What tests that play a hostile or a crowded client need beside the server: sockets of their own, and records as full
// as an older server let them grow.
#pragma once

#include <string>

#include "server.pb.h"
#include "support/server/test_server.h"

/// A blocking socket from that loopback address to a port of the server's machine, sending each write at once.
int ConnectFrom(const std::string& source, int port);

/// A private history as full as it may grow, 100 conversations of 100 lines, as a server before this one kept it in
/// one record.
server::PrivateChatSaveData FullPrivateHistory(int owner, int firstPartner);

/// What the server's process holds in memory, from the system's count of its pages.
size_t ServerResidentBytes(TestServer& server);

/// A guest's first web login from that loopback address, as a new device; gives the answer's code.
int SignUpFrom(TestServer& server, const std::string& address, const std::string& device);
