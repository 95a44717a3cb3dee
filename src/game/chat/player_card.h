// The small card of actions on another player, opened beside a tapped avatar in the chat, the friend screens and
// the leaderboards, and the details panel with its button flags.
#pragma once

#include "data.pb.h"
#include "game/chat/chat_lines.h"
#include "resources/view_pool.h"
#include "ui/bindable_view.h"
#include "ui/ui_base.h"

class ClickPlayerAvatarResponseComponent : public BindableView {
 public:
  Event<const data::PlayerData&> Event_OnReportButtonClick, Event_PullBlackButtonClick, Event_OnVisitButtonClick,
      Event_OnAddFriendButtonClick;

  /// The chat panel. Direction 1 opens downwards, -1 upwards.
  void InitChat(const data::PlayerData& player, int direction);
  /// The friend panel: type -1 offers a visit, any other the deletion of the friend.
  void Init(const data::PlayerData& player, int direction, int type);
  /// Puts the card's corner at a world position.
  void PlaceAt(Vec3 worldPosition);
  void Close();
  const data::PlayerData& Data() const { return data; }

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void Mirror(int direction, const std::vector<Handle<Node>>& buttons);
  void Visit();

  data::PlayerData data, playerData;
  Handle<Node> panel, chatPanelAnimation, friendPanelAnimation, panelAnimation;
  Handle<Button> pullBlackButton, reportButton, visitButton, addFriendButton, isFriendButton, deleteButton,
      visitFriendButton;
  Handle<Label> pullBlackButtonText, reportButtonText, visitButtonText, addFriendButtonText, isFriendButtonText,
      deleteButtonText, visitFriendButtonText;
  BINDINGS(ClickPlayerAvatarResponseComponent, panel, chatPanelAnimation, friendPanelAnimation, pullBlackButton,
           reportButton, visitButton, addFriendButton, isFriendButton, deleteButton, visitFriendButton,
           pullBlackButtonText, reportButtonText, visitButtonText, addFriendButtonText, isFriendButtonText,
           deleteButtonText, visitFriendButtonText)
};

namespace PoolMgr_ClickPlayerAvatarResponseComponent {

/// Opens a card for the sender of a chat line.
Loan<ClickPlayerAvatarResponseComponent> GetClickPlayerAvatarResponseComponent(const PlayerChatData& line,
                                                                               int direction);
Loan<ClickPlayerAvatarResponseComponent> GetClickPlayerAvatarResponseComponent(const data::PlayerData& player,
                                                                               int direction);
void RecycleAllClickPlayerAvatarResponseComponent();
void RecycleOneClickPlayerAvatarResponseComponent(Handle<ClickPlayerAvatarResponseComponent> card);

}  // namespace PoolMgr_ClickPlayerAvatarResponseComponent

/// The widgets of the panel of actions on a player.
class PlayerMoreMsgView : public BindableView {
 public:
  Handle<Button> pullBackButton, reportButton, visitButton, leaveButton;
  Handle<Image> bgImage;
  Handle<Node> panelImage;
  BINDINGS(PlayerMoreMsgView, pullBackButton, reportButton, visitButton, leaveButton, bgImage, panelImage)
};

/// A panel of up to four actions on a player, by bit flags. No screen opens it.
class PlayerMoreMsgCtrl : public UIBase {
 public:
  void OnShow(int flags);

 private:
  int type = 0;
  Handle<PlayerMoreMsgView> playerMoreMsgView;
  BINDINGS(PlayerMoreMsgCtrl, playerMoreMsgView)
};
