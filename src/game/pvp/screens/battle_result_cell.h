// A row about one battle, in the colours of its outcome.
#pragma once

#include "game/pvp/hud/battle_player_widgets.h"
#include "ui/kd_scroll_view_item.h"

class BattleResultCell : public KDScrollViewItem {
 protected:
  /// A battle is won when it has gained the player trophies.
  void ShowResult(bool attacked, int trophyChange, const std::string& timeAgo);

  Handle<Image> background, battleResultBg;
  Handle<Label> battleResultText, battleTime;
  Handle<KDAvatarComponent> avatar;
  Handle<Label> playerName, trophyCount;
  BINDINGS(BattleResultCell, background, battleResultBg, battleResultText, battleTime, avatar, playerName, trophyCount)
};
