// The three attack armies, and the cards from which the editor fills them.
#pragma once

#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "network.pb.h"

struct ArmyItemData {
  /// How many monsters an army may hold at the player's level.
  static int Capacity();
  bool IsEmpty() const;
  bool IsFull() const;
  void Clear() { armyUnitList.clear(); }

  int index = 0;
  std::vector<int> armyUnitList;  ///< Monster ids, which may repeat.
};

/// The player's monsters of one id.
struct LineupUnitItemData {
  void Reset() { remainCount = count; }
  void Clear() { *this = {}; }

  int id = 0;
  int count = 0;
  int remainCount = 0;  ///< Not yet in the army that is being edited.
};

namespace BattleModel {

inline constexpr int kArmyCount = 3;

/// The server has confirmed an update.
extern Event<> Event_OnLineupChanged;

const std::vector<Ref<ArmyItemData>>& ClientBattleArmy();
Ref<ArmyItemData> CurrentEditingArmy();
/// One card for each family: its highest monster that is still to be had.
const std::vector<Ref<LineupUnitItemData>>& CurrentLineupUnit();

void LoadLineupData(const network::GetLoginDataResponse& serverData);
void ClearLineup();
/// Makes the cards anew from the owned monsters, and the armies from the server's. Unconfirmed edits are lost.
void RefreshLineupUnit();
/// With `force`, first counts the cards against the army that is being edited.
void RefreshCurrentLineupUnit(bool force);
/// Above 0 if `a` is the better monster.
int CompareCreature(int a, int b);

void EditTheArmy(int index);
void AddOneUnitToTheArmy(LineupUnitItemData& card);
void RemoveOneUnitToTheArmy(int position);

struct LineupUpdate {
  bool differs = false;
  network::UpdateBattleArrayEvent request;
};
LineupUpdate CheckTheLineupIsSame();
/// Applies an update that the server has confirmed.
void ModifyTheLineup(const network::UpdateBattleArrayEvent& request);
/// Sends the armies if they differ from the server's. `onSaved` runs once both agree.
void SaveTheLineup(Action onSaved = {});

bool CheckTheLineupIsEmpty();
/// Whether some army can take no more. Rebuilds the armies and the cards.
bool CheckTheLineupHasFull();
/// Whether a battle may start: no, with a toast, when all armies are empty; yes once the server has the armies.
void CheckCanCambat(std::function<void(bool)> callback);

}  // namespace BattleModel
