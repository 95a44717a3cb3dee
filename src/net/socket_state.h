// The states of a socket, and so of a connection.
#pragma once

#include <string_view>

enum class SocketState { Closed, Closing, Connected, Connecting, Listening };

std::string_view ToString(SocketState state);
