// The connections: the listeners, those open of each address and those signed in, and those to be looked at again.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "platform/tcp.h"
#include "server/core/gateway.h"
#include "server/core/gateway/limits.h"

namespace Gateway::internal {

class Session;

inline std::map<Service, std::unique_ptr<TcpListener>> listeners;
inline std::list<std::shared_ptr<Session>> sessions;
/// The connection of each user who has signed in, by service: an account is played in one place at a time, so that a
/// push or a look at whether one is online costs the same however many are connected.
inline std::map<Service, std::map<uint32_t, Session*>> signedIn;
/// The open connections of each IP address.
inline std::map<std::string, int> connectionsFrom;
/// The open connections that have not signed in, of all addresses: a new connection looks at them all only when they
/// are as many as may be, rather than at every connection each time one comes, which held the server's thread for
/// each of the crowd's sign-ins on new sockets as long as a look at each of its thousands of connections takes.
inline int unsignedOpen = 0;
/// The connections that wait for a sign-in or for the rest of a frame, by the time at which they are looked at again.
inline std::multimap<Clock::time_point, std::weak_ptr<Session>> lookAgain;

}  // namespace Gateway::internal
