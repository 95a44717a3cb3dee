// The research that raises the levels of mines.
#pragma once

namespace LaboratoryModel {

/// The timer of the running research; closed when there is none.
int UpgradeTimer();
void Server_ResearchRoomUpgradeEvent(int type, int costDiamond);

}  // namespace LaboratoryModel
