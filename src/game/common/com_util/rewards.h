// Gives the player what has been granted: applies it, shows it, and lays it out on the map.
#pragma once

#include <vector>

#include "base/geometry.h"
#include "base/handle.h"
#include "data.pb.h"
#include "tables/article.h"

class MapObject;

namespace ComUtil {

Article ConvertMaterialToArticle(const data::Material& material);
data::Material ConvertArticleToMaterial(const Article& article);
Article ConvertCommonItemToArticle(const data::CommonItem& item);
/// Its supplies and then its objects, without the blind boxes.
std::vector<Article> ConvertRewardDataToArticles(const data::RewardData& rewardData);

bool IsBlindBox(int id);

/// Gives the loot ball with the reward's objects, if it has any and the base camp is shown.
Loan<MapObject> ReceiveServerReward(const data::RewardData& rewardData);
/// A supply or blind boxes.
void ReceiveServerReward(int id, int count);

/// An empty reward opens nothing and never calls back. `split` gives each unit a slot of its own.
void ShowGainNewObjectUI(const data::RewardData& rewardData, Action callback = {}, bool split = false);
void ShowGainNewObjectUI(const data::CommonItem& rewardData, Action callback = {});
void ShowGainNewObjectUI(std::vector<Article> rewardData, Action callback = {});

struct AddedMapObjects {
  std::vector<Loan<MapObject>> groundList;
  std::vector<Loan<MapObject>> floatingList;
  Loan<MapObject> trophyBall;
};
/// Lays the items out around a world position. Once one finds no room, it and all after it go into a loot ball.
AddedMapObjects AddMapObjects(std::vector<Article> articles, Vec3 position);

/// The ball of the rarest item.
int GetTrophyBallId(const std::vector<Article>& articles);

}  // namespace ComUtil
