#include "game/common/com_util/rewards.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/debug.h"
#include "engine/render/renderer.h"
#include "game/account/player_model.h"
#include "game/common/com_util/object_numbers.h"
#include "game/common/com_util/supplies.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/common/hud_bars.h"
#include "game/common/object_info.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_registries.h"
#include "game/map/manager/placement.h"
#include "game/map/manager/trophy_balls.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/store/map_db_writer.h"
#include "game/map/view/map_object.h"
#include "schema/sorted_map.h"
#include "tables/table_data_mgr.h"

namespace ComUtil {
namespace {

/// Adds the entries of a wire map from id to count that are at least `least`.
template <class Counts>
void Append(std::vector<Article>& articles, const Counts& counts, int least = std::numeric_limits<int>::min()) {
  for (const auto& [id, count] : Schema::SortedByKey(counts)) {
    if (static_cast<int>(count) >= least) articles.push_back({static_cast<int>(id), static_cast<int>(count)});
  }
}

/// Lowers the article's count by what has found room. False when the ground is full.
bool PlaceOnGround(Article& article, const MapObjectTableData& row, Vec3 position, AddedMapObjects& added) {
  for (; article.count > 0; --article.count) {
    const std::optional<Footprint> room = MapMgr::GetCanBePlaceGrids(position, row);
    if (!room) return false;
    added.groundList.push_back(MapMgr::AddOneMapObject_Ground(room->front(), article.id));
  }
  return true;
}

bool Place(Article& article, Vec3 position, AddedMapObjects& added) {
  if (IsSupplies(article.id)) {
    ModifySupplies(article.id, article.count);
    return true;
  }
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(article.id);
  if (!row) {
    Debug::LogError(Format("添加物体时出现了既不是物资又不是MapObject的物品：{0}", article.id));
    return true;
  }
  if (!row->detachGrid) return PlaceOnGround(article, *row, position, added);
  for (int i = 0; i < article.count; ++i)
    added.floatingList.push_back(MapMgr::AddOneMapObject_Floating(article.id, position));
  return true;
}

/// How far across a ball is drawn: its bubble is round, so two balls whose middles lie that far apart just touch.
float BallWidth(const Loan<MapObject>& ball) {
  /// The bubble's picture, were the ball drawn by nothing yet.
  constexpr float kBubbleWidth = 1.6f;
  float width = 0;
  for (const Handle<Renderer>& part : ball->GetNode().GetComponentsInChildren<Renderer>()) {
    if (const Rect bounds = part->WorldBounds(); !bounds.Empty())
      width = std::max({width, bounds.Width(), bounds.Height()});
  }
  return width > 0 ? width : kBubbleWidth;
}

/// The spot nearest to the one wanted where a new ball lies clear of every other ball, so that neither hides the other:
/// the wanted spot itself, or the first clear one on rings around it.
Vec2 ClearSpotNear(Vec2 wanted, const Loan<MapObject>& ball) {
  // A bubble is over one and a half cells across: a cell apart, each lay a third over the other.
  const float apart = BallWidth(ball);
  constexpr int kRings = 3, kSpotsOnARing = 8;
  std::vector<Vec2> others;
  for (const Loan<MapObject>& other : ObjectsOf(MapMgr::TrophyBallEntityMapObjectDict())) {
    if (other && other != ball) others.push_back(Vec2(other->GetNode().Position()));
  }
  const auto clear = [&](Vec2 spot) {
    return std::ranges::all_of(others, [&](Vec2 other) { return glm::distance(other, spot) >= apart; });
  };
  if (clear(wanted)) return wanted;
  for (int ring = 1; ring <= kRings; ++ring) {
    for (int i = 0; i < kSpotsOnARing; ++i) {
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSpotsOnARing;
      const Vec2 spot = wanted + static_cast<float>(ring) * apart * Vec2(std::cos(angle), std::sin(angle));
      if (clear(spot)) return spot;
    }
  }
  return wanted;
}

}  // namespace

Article ConvertMaterialToArticle(const data::Material& material) { return {material.variable(), material.count()}; }

data::Material ConvertArticleToMaterial(const Article& article) {
  data::Material material;
  material.set_variable(static_cast<data::Variable>(article.id));
  material.set_count(article.count);
  return material;
}

Article ConvertCommonItemToArticle(const data::CommonItem& item) {
  return {static_cast<int>(item.id()), static_cast<int>(item.count())};
}

std::vector<Article> ConvertRewardDataToArticles(const data::RewardData& rewardData) {
  std::vector<Article> articles;
  Append(articles, rewardData.materialmap());
  Append(articles, rewardData.floating().list());
  return articles;
}

bool IsBlindBox(int id) {
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(id);
  return row && row->objectIdentification == static_cast<int>(ObjectIdentification::BlindBox);
}

Loan<MapObject> ReceiveServerReward(const data::RewardData& rewardData) {
  for (const auto& [id, count] : Schema::SortedByKey(rewardData.materialmap()))
    ModifySupplies(static_cast<int>(id), count);
  for (const auto& [id, count] : Schema::SortedByKey(rewardData.blindbox()))
    PlayerModel::GameData().ModifyBlindBoxData(static_cast<int>(id), static_cast<int>(count));
  if (rewardData.floating().list().empty()) return {};
  const Loan<MapObject> ball = MapMgr::AddTrophyBallForBaseCmapByServerData(rewardData.floating());
  // The map lays every new ball on the pile of the others, where a prize hides behind a ball that is already there:
  // a reward's ball comes down in the middle of the view instead, where the player is looking, beside any ball that
  // already lies there.
  if (ball) {
    const Ref<MapObjectGameData> data = ball->Data();
    const Vec2 seen = ClearSpotNear(Vec2(CameraPostion()), ball);
    data->mapObjectPos = {seen.x, seen.y, 0};
    ball->GetNode().SetPosition(Vec3(seen, ball->GetNode().Position().z));
    MapMgr::UpdateLocalTrophyBallDBValue(false, data->Id(), data->onlyID, data);
  }
  return ball;
}

void ReceiveServerReward(int id, int count) {
  if (!TableDataMgr::TryGetSingleMapObjectTableData(id)) {
    ModifySupplies(id, count);
  } else if (IsBlindBox(id)) {
    PlayerModel::GameData().ModifyBlindBoxData(id, count);
  } else {
    Debug::LogError(Format("服务器下发了意外的奖励：{0}", id));
  }
}

void ShowGainNewObjectUI(const data::RewardData& rewardData, Action callback, bool split) {
  std::vector<Article> showArticleLiset;
  Append(showArticleLiset, rewardData.floating().list());
  Append(showArticleLiset, rewardData.materialmap(), 1);
  Append(showArticleLiset, rewardData.blindbox(), 1);
  if (showArticleLiset.empty()) return;
  Handle<GainNewObjectUICtrl> popup = UIMgr::GetUI<GainNewObjectUICtrl>();
  if (!popup) popup = UIMgr::ShowUI<GainNewObjectUICtrl>();
  popup->RefreshUI(showArticleLiset, std::move(callback), split);
}

void ShowGainNewObjectUI(const data::CommonItem& rewardData, Action callback) {
  UIMgr::ShowUI<GainNewObjectUICtrl>()->RefreshUI(ConvertCommonItemToArticle(rewardData), std::move(callback));
}

void ShowGainNewObjectUI(std::vector<Article> rewardData, Action callback) {
  UIMgr::ShowUI<GainNewObjectUICtrl>()->RefreshUI(rewardData, std::move(callback));
}

AddedMapObjects AddMapObjects(std::vector<Article> articles, Vec3 position) {
  AddedMapObjects added;
  auto left = articles.begin();
  while (left != articles.end() && Place(*left, position, added)) ++left;
  if (left != articles.end()) added.trophyBall = MapMgr::AddTrophyBallEntityByPos(std::vector(left, articles.end()));
  return added;
}

int GetTrophyBallId(const std::vector<Article>& articles) {
  int rarity = 1;
  for (const Article& article : articles) rarity = std::max(rarity, ObjectInfo(article.id).Rarity);
  return GetTrophyBallIdByRarity(rarity);
}

}  // namespace ComUtil
