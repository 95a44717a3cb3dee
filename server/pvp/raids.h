// The course of an attack as the server holds it: the army that the attacker brings, the deployments and the quit that
// he reports, and the battle that the server fights again from them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/attack_army.h"
#include "battle/defence_field.h"
#include "server/core/user.h"
#include "server/feature.h"
#include "server/pvp/fights.h"

namespace Raids {

inline constexpr uint32_t kStepMs = 20;
inline constexpr uint32_t kLongestBattleMs = 180'000;
/// How far an honest battle's clock may be ahead of the server's since the match, which the server counts from the
/// match's millisecond: for a phone's clock that runs a little fast.
inline constexpr int64_t kBattleClockSlackMs = 1'000;

/// The lineup of the stored armies that the attacker can field: of each monster no more than he owns. An army is
/// capped on its own, as the client caps it, so two of them may use the same monsters.
data::BattleArrayData OwnedArmies(const User& attacker);
/// The cards of one army in the battle of an open attack: the reinforcement first, if any, then the army's monsters.
AttackArmy CardsOf(const network::ReconnectResponse& fight, int armyIndex);

/// Keeps each deployment and quit once, in the order of the flows, however often and late it comes. Deaths are not
/// kept: the judgement brings them about itself, and a replay passes them over. Refuses an item that the battle cannot
/// hold: a card of no army, more units than a card holds, a place of the fight's map where nobody may deploy, a time
/// past the battle's end, past the battle time that can have passed since the match (`ReachableMs`) or out of the
/// order of the flows, anything after the quit but the quit again at its time.
/// `KeepAll` keeps the others of the list all the same, and answers the running command with the refusal.
class Field;
template <class Items>
void KeepAll(const Fights::Course& course, Field field, const Items& items);

/// The battle time that can have passed by now since the match of that fight, at most the battle's limit: a battle
/// runs at the pace of the clock from its first step, which comes after the match, and a paused or resumed one only
/// falls behind it.
uint32_t ReachableMs(const network::ReconnectResponse& fight);
/// The end of a battle whose attacker says that it ended at `reportedMs`: at its quit, as its replay ends, if he
/// reported one; else at his word, held between the last item kept and the battle time that can have passed by now.
uint32_t EndMs(const network::ReconnectResponse& fight, uint32_t reportedMs);
bool HasDeployed(const network::ReconnectResponse& fight);
bool HasDeployed(const google::protobuf::RepeatedPtrField<data::PVPItem>& process);

/// What the battle came to.
struct Verdict {
  uint32_t stars = 0;
  float destructionRate = 0;
  bool campFallen = false;
  /// The cells of the buildings that fell, by x * 1000 + y.
  std::vector<uint32_t> fallen;
  /// The ids of the objects of the defence map that fell, walls and traps too, which the attacker's tasks count.
  std::vector<int> fallenObjects;
  /// The gold taken from each cell that held some.
  std::map<uint32_t, uint32_t> plundered;
  /// Whether the defender's guild reinforcement came out.
  bool reinforcementFought = false;
  uint32_t endMs = 0;
};

/// A defender's map as a battle is fought on it: where its defenders stand, and the monster that its guild building
/// calls.
struct Battlefield {
  explicit Battlefield(const data::DefensiveData& map);

  DefenceField field;
  int reinforceId = 0;
};

/// Fights the battle of that attack again, from its map, its army, its items and the end at `endMs` at the latest.
/// Touches nothing of the store: it runs on a judge's thread, on a copy of the fight.
Verdict Judge(const network::ReconnectResponse& fight, uint32_t endMs);
/// The same on the map laid already, which the fight's own `defensive` need not hold.
Verdict Judge(const network::ReconnectResponse& fight, const Battlefield& map, uint32_t endMs);

/// Whether an attacker's report of the result is the judgement's. A building that gave nothing may be left out.
bool Agrees(const Verdict& verdict, uint32_t stars, float destructionRate,
            const google::protobuf::Map<uint32_t, uint32_t>& plundered);

/// Where a report's deployments land: the field of the fight's map, laid out at the first deployment that needs it.
/// The fields of the maps fought on lately are kept by the keys of the maps, since a battle's reports come in many
/// frames, each of which would otherwise lay out the map again.
class Field {
 public:
  /// `key` names the map among those kept, which never changes; empty for one that is not kept. `map` gives it.
  Field(std::string key, std::function<const data::DefensiveData&()> map)
      : key_(std::move(key)), map_(std::move(map)) {}
  const DefenceField& Get() { return Laid().field; }
  const Battlefield& Laid();
  /// The map kept under that key, if it is still kept; null if not, or for an empty key. It is never changed, and so
  /// may be read on a judge's thread while the server's reads it.
  static std::shared_ptr<const Battlefield> Kept(const std::string& key);

 private:
  std::string key_;
  std::function<const data::DefensiveData&()> map_;
  std::shared_ptr<const Battlefield> laid_;
};
void Keep(const Fights::Course& course, Field& field, const data::PVPItem& item);

/// Whether the item was kept, or was there already; refuses none.
bool TryKeep(const Fights::Course& course, Field& field, const data::PVPItem& item);

/// A client sends every item that is not acknowledged again with each report, also the one that was refused, whose
/// refusal closed its connection. The same item sent again in the same fight is passed over, so that the refusal is
/// answered once: the item counts for nothing, and the reports after it are taken up.
bool WasRefused(const network::ReconnectResponse& fight, const data::PVPItem& item);
void NoteRefused(const network::ReconnectResponse& fight, const data::PVPItem& item);
/// The refusals go with the open fight.
void ForgetRefused(const User& attacker);

template <class Items>
void KeepAll(const Fights::Course& course, Field field, const Items& items) {
  bool refused = false;
  for (const data::PVPItem& item : items) {
    if (WasRefused(course.fight, item) || TryKeep(course, field, item)) continue;
    NoteRefused(course.fight, item);
    refused = true;
  }
  if (refused) AnswerWith(network::StatusReportFightIllegalError);
}

}  // namespace Raids
