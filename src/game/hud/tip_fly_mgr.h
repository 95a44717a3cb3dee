// Icons that fly between the map and the interface.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/handle.h"
#include "base/ref.h"

class Curve;
class TipFly;
struct Article;

/// The spaces of a flight's start and end.
enum class TipFlyType { MapToMap, MapToUI, UIToMap, UIToUI };

/// One flight. Its positions are on the tip canvas if it ends in the interface, else in the map's world.
struct TipFlyMessage {
  Vec3 startPos{0};
  Vec3 endPos{0};
  int iconId = 0;
  std::string flyStr = {};  ///< A sprite of the atlas "BaseCamp", while `iconId` is 0.
  int count = 0;            ///< The amount, or the number of icons in a burst.
  bool IsBurstEffect = false;
  std::function<void(const TipFlyMessage& message)> callback = {};
};

/// Flights go between two world positions, and start in the next frame.
namespace TipFlyMgr {

/// Runs for each icon that has arrived and faded.
using Callback = std::function<void(const TipFlyMessage& message)>;

/// The eases of a flight's two axes, which bend its path, and of a burst's spread.
const Curve& X_Curve();
const Curve& Y_Curve();
const Curve& GemBurst_Curve();
float GetMoveTime(const TipFlyMessage& message);

// One icon.
Ref<TipFlyMessage> PlayFlyAnimation(const Article& article, Vec3 startPostion, Vec3 endPostion, TipFlyType type,
                                    Callback callBack = {});
Ref<TipFlyMessage> PlayFlyAnimation(int id, int changeCount, Vec3 startPostion, Vec3 endPostion, TipFlyType type,
                                    Callback callBack = {});
Ref<TipFlyMessage> PlayFlyAnimation(std::string flyStr, Vec3 startPostion, Vec3 endPostion, TipFlyType type,
                                    Callback callBack = {});
/// Twice as large; the fly holds the message.
Loan<TipFly> PlayFlyAnimationBackTipFly(int id, int changeCount, Vec3 startPostion, Vec3 endPostion, TipFlyType type,
                                        Callback callBack = {});

/// A burst of up to 20 icons in proportion to the count, with a "+n" for gold, diamonds and experience.
void PlayFlyAnimations(const Article& article, Vec3 startPostion, Vec3 endPostion, TipFlyType type,
                       Callback callBack = {});
/// Twice as large, and without the label.
std::vector<Loan<TipFly>> PlayFlyAnimationsBackTipFlys(const Article& article, Vec3 startPostion, Vec3 endPostion,
                                                       TipFlyType type, Callback callBack = {});

/// Ends every flight without its callback.
void ClearAllTipFly();

}  // namespace TipFlyMgr
