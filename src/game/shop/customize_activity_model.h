// The gift packages that the server makes for this player.
#pragma once

#include "network.pb.h"

namespace CustomizeActivityModel {
void Server_CreateCustomPackageHandler(const network::CreateCustomPackageResponse& push);

}  // namespace CustomizeActivityModel
