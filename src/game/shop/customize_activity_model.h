// The gift packages that the server makes for this player.
#pragma once

#include "data.pb.h"
#include "network.pb.h"

struct CustomizeActivitySqliteData {
  data::CustomPackageItem customPackageItem;
  float RemainTime() const;
};

namespace CustomizeActivityModel {
void Server_CreateCustomPackageHandler(const network::CreateCustomPackageResponse& push);
/// The packages that have not been looked at.
inline std::vector<int> redDotList;

}  // namespace CustomizeActivityModel
