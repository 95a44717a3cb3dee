// The batch of monsters that regain their action points in the nest. All of them wake when its time is up.
#pragma once

#include "game/map/model/map_fwd.h"

struct NestTableData;

namespace BiologicalRecoveryModel {

/// The batch's monsters by their global ids, in the order in which they joined.
const std::vector<std::int64_t>& RecoverList();
/// Closed while no batch runs, and outside the base camp.
int RecoverTimer();
bool Recovering(Loan<MapObject> monster);
/// For the player's level.
const NestTableData& NestRow();
/// The diamonds that would end the batch now.
int SkipCost();

/// Settles the batches that have ended while the player was away, and starts the timer of the next.
void EnableBiologicalModel();
void DisableBiologicalModel();

/// A monster has fallen asleep.
void TryAddBiologicalToRecoverList(Loan<MapObject> monster);
/// The nest has gained places.
void TryAddBiologicalToRecoverList();
/// Does nothing without enough diamonds.
void SkipTheRecoverTime();
/// Takes merged monsters out of the nest, and gives those that have taken their places.
std::vector<Loan<MapObject>> UpdateRecoveringMonsterOnMerge(const std::vector<Loan<MapObject>>& merged);
void RemoveAllMonster();

}  // namespace BiologicalRecoveryModel
