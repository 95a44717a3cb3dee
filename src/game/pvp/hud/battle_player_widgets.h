// The small views on the battle screen's top edge.
#pragma once

#include "data.pb.h"
#include "game/hud/player_widgets.h"

/// One side's avatar and name.
class BattlePlayerInfo : public BindableView {
 public:
  void Show(const data::PlayerData& player) {
    avatar->ShowAvatar(player.avatarurl(), player.level(), /*clickable=*/false);
    playerName->SetText(player.nickname());
  }

  Handle<KDAvatarComponent> avatar;
  Handle<Label> playerName;
  BINDINGS(BattlePlayerInfo, avatar, playerName)
};

class BattleCountdown : public BindableView {
 public:
  /// Whole seconds, cut toward zero.
  void Show(std::int64_t msLeft);

 private:
  Handle<Label> timeText;
  BINDINGS(BattleCountdown, timeText)
};
