// Tells the server of a battle between players as it goes, and of the result of every battle that counts.
#pragma once

#include "network.pb.h"

class LogicMapObject;

namespace BattleSystem {

// Each takes the next number, also where nothing is sent, so that a recovered battle numbers on from its record.

void ReportDeployment(data::PVPEventType type, data::PVPObjectData unit);
void ReportDeath(const LogicMapObject& unit);
void ReportQuit();
/// For a recorded item that is not run again.
void SkipReport();

// Each leads to `CompleteSettlement` once the server has accepted the result.

void PVPSettlement();
void FencingSettlement();
void PVESettlement();

/// What an attack has won; null before the server has said so, and in every other battle.
const network::RequestEndFightResponse* FightResponse();
void ClearReports();

}  // namespace BattleSystem
