// Routes the servers' pushes, which all arrive on the chat connection, and handles those of no single feature.
#pragma once

#include <optional>

#include "base/event.h"
#include "network.pb.h"

namespace ChatNetModel {

/// At the end of an attack on the player, with the change of gold.
extern Event<int> Event_BeAttacking;

/// Registers the pushes, once.
void Initialize();

/// None until a chat login has succeeded, and again after one that failed.
const std::optional<network::ChatLoginResponse>& ChatLoginData();
void ChatLogin(std::optional<network::ChatLoginResponse> serverData);
bool IsBanned();

}  // namespace ChatNetModel
