// The two parts of guild chat lines about friendly matches: a member's open offer, and the result of a match.
#pragma once

#include "game/chat/chat_lines.h"
#include "game/hud/player_widgets.h"
#include "ui/bindable_view.h"

/// An offer: look at the poster's defences, or attack them once.
class FriendlyMatchImage : public BindableView {
 public:
  void Init(const Ref<PlayerChatData>& line);

 private:
  void OnAwake() override;
  /// Tells why not, with a tip; the poster's own offer is silently refused.
  bool MayUse() const;
  void Attack();
  void Check();

  Handle<Label> friendlyMatchDesText, checkButtonText, attackButtonText;
  Handle<Button> checkButton, attackButton;
  Ref<PlayerChatData> data;
  BINDINGS(FriendlyMatchImage, friendlyMatchDesText, checkButtonText, attackButtonText, checkButton, attackButton)
};

/// A fought match: the crowns won, the share destroyed, both players and a replay.
class FriendlyMatchResultItem : public BindableView {
 public:
  /// Gives the line's size.
  Vec2 InitData(const Ref<PlayerChatData>& line);

  static constexpr Vec2 kSize{500, 230};

 private:
  void OnAwake() override;

  std::vector<Handle<Image>> crownList;
  Handle<Label> destroyRateText, attackPlayerText, beAttackPlayerText, playBackButtonText;
  Handle<KDAvatarComponent> attackPlayerAvatar, beAttackPlayerAvatar;
  Handle<Button> playBackButton;
  Ref<PlayerChatData> data;
  BINDINGS(FriendlyMatchResultItem, crownList, destroyRateText, attackPlayerText, beAttackPlayerText,
           playBackButtonText, attackPlayerAvatar, beAttackPlayerAvatar, playBackButton)
};
