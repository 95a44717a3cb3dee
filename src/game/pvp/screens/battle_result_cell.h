// A row about one battle, in the colours of its outcome.
#pragma once

#include "game/pvp/hud/battle_player_widgets.h"
#include "ui/kd_scroll_view_item.h"

/// The colours of a row, as six hexadecimal digits.
struct ResultColours {
  const char* background;
  const char* badge;
  const char* text;  ///< Of the result.
  const char* time;
  const char* line;
};

class BattleResultCell : public KDScrollViewItem {
 protected:
  /// Gives the colours that it chose.
  const ResultColours& ShowResult(bool attacked, bool won, const std::string& timeAgo, const ResultColours& victory,
                                  const ResultColours& defeat);

  Handle<Image> background, battleResultBg;
  Handle<Label> battleResultText, battleTime;
  Handle<KDAvatarComponent> avatar;
  Handle<Label> playerName, trophyCount;
  BINDINGS(BattleResultCell, background, battleResultBg, battleResultText, battleTime, avatar, playerName, trophyCount)
};
