/*
 * Turns a merge rule into the outputs of one roll. GetMergeData rolls for extras, falls back on
 * the rule's target or adds it to them, and in the main scene appends discount offers. A last pass
 * drops unknown ids and sends purification particles off at once, so the returned list can be
 * empty even when something was rolled.
 */
#include "game/map/merge/merge_outputs.h"

#include "base/random.h"
#include "game/app/game_mgr.h"
#include "game/map/land/purification.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kSpecialOfferMark = 100;

/// A rate of 0 still hits once in ten thousand rolls.
bool Hits(int rate) { return rate >= Random::Range(0, kTenThousand); }
bool HitsIfSet(int rate) { return rate > 0 && Hits(rate); }

std::vector<MergeData> RollTier(const std::optional<Range>& count, std::string_view items) {
  std::vector<MergeData> outputs;
  for (int left = TableDataMgr::GetOpenCount(count); left > 0; --left)
    outputs.emplace_back(TableDataMgr::RandomOneOutput_DifferentProbability(items), 0);
  return outputs;
}

/// What the first tier that hits yields.
std::vector<MergeData> RollExtras(const MergeEventTableData& rule) {
  if (!Hits(rule.otherOutputRate)) return {};
  // The rates are tried in turn, so a later one counts only after the earlier ones have missed:
  // with 5000 and 5000, the second tier comes up in about a quarter of the rolls that get here.
  if (HitsIfSet(rule.extraRate1)) return RollTier(rule.extraItemCount1, rule.extraItems1);
  if (HitsIfSet(rule.extraRate2)) return RollTier(rule.extraItemCount2, rule.extraItems2);
  if (HitsIfSet(rule.extraRate3)) return RollTier(rule.extraItemCount3, rule.extraItems3);
  return {};
}

void AddSpecialOffers(const MergeEventTableData& rule, std::vector<MergeData>& outputs) {
  for (const int rate : {rule.specialTriggerRate, rule.extraSpecialTriggerRate}) {
    // A miss ends the loop, so the second offer is rolled only after the first was granted.
    if (!HitsIfSet(rate)) return;
    outputs.emplace_back(rule.discountItem, kSpecialOfferMark);
  }
}

}  // namespace

MergeData::MergeData(int id, int diamondCount)
    : originData(TableDataMgr::TryGetSingleMapObjectTableData(id)), needDiamondCount(diamondCount) {}

int MergeData::PlacedId() const { return IsSpecialItem() ? ObjectId::TROPHYBALL_LAND_ID : originData->id; }

std::vector<MergeData> MapMgr::GetMergeData(int mapObjectId, Point origin) {
  const auto rule = TableDataMgr::GetSingleMergeEventTableData(mapObjectId);
  if (!rule) return {};

  std::vector<MergeData> rolled = RollExtras(*rule);
  // Extras replace the target unless the rule insists on it; then the target goes in front of
  // them.
  if (rolled.empty() || rule->mustHaveOutput) rolled.emplace(rolled.begin(), rule->targetId, 0);
  if (GameMgr::GetGameState() == GameState::MainScene) AddSpecialOffers(*rule, rolled);

  std::vector<MergeData> outputs;
  for (const MergeData& output : rolled) {
    if (!output.originData) continue;
    if (output.originData->objectType == ObjectKind::PURIFY_PARTICLES)
      CreatePurificationPowerLogic(origin, {output.originData->id, 1});
    else
      outputs.push_back(output);
  }
  return outputs;
}
