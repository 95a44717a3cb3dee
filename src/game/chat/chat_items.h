// The cells of the chat screen's lists: a line with its bubble, a notice, a guild's recruitment, a conversation's
// partner and an expression. Each gives its size, by which the lists place lines of different heights.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "game/chat/chat_lines.h"
#include "game/friends/friendly_match_items.h"
#include "game/hud/object_box.h"
#include "game/hud/player_widgets.h"
#include "ui/kd_scroll_view_item.h"
#include "ui/kd_slider.h"
#include "ui/red_dot_component.h"

/// A reinforcement request inside a bubble.
class ChatRequestAssistancePanel : public BindableView {
 public:
  Event<ChatLine> Event_OnAssistanceButtonClick;

  void Show(const Ref<PlayerChatData>& line);
  /// A button that cannot help is also drawn grey, so that nobody takes it for one that can.
  void SetHelpable(bool helpable) {
    assistanceButton->SetInteractable(helpable);
    assistanceButton->GetImage()->SetGrey(!helpable);
  }

 private:
  void OnAwake() override;
  void Help();

  Ref<PlayerChatData> data_;
  Handle<Label> requestAssistanceText, progressText, assistanceButtonText;
  Handle<KDSlider> progressImage;
  Handle<Button> assistanceButton;
  BINDINGS(ChatRequestAssistancePanel, requestAssistanceText, progressText, assistanceButtonText, progressImage,
           assistanceButton)
};

/// The widgets of a bubble: the avatar, the name and the time, and the bubble with its text or expression.
class ChatBubbleView : public BindableView {
 public:
  Handle<KDAvatarComponent> KDAvatar;
  Handle<Image> avatarFrame, dialogImage, expressionImage;
  /// `scale` grows in the entrance; `senfTimeImage` holds the time label.
  Handle<Node> scale, senfTimeImage, expressionTransform;
  Handle<Label> sendTimeText, msgText, nameText;
  /// Raises the taps on a link of `msgText`.
  Handle<Button> msgEventText;
  BINDINGS(ChatBubbleView, KDAvatar, avatarFrame, scale, senfTimeImage, dialogImage, sendTimeText, msgText, nameText,
           msgEventText, expressionTransform, expressionImage)
};

/// The widgets of another player's bubble, on the left.
class ChatItemLeftView final : public ChatBubbleView {};
/// The widgets of the player's own bubble, on the right.
class ChatItemRightView final : public ChatBubbleView {};

/// What the two bubble sides share: another player's line on the left, the player's own on the right.
class ChatBubbleCtrl : public BindableView {
 public:
  /// Fills the bubble and gives the size of the whole cell.
  Vec2 InitData(const Ref<PlayerChatData>& line);
  /// The entrance of a new line.
  void PlayEntrance();

 protected:
  virtual ChatBubbleView& View() const = 0;
  virtual bool IsOwn() const = 0;
  /// The bubble's height below which the text stands on one line.
  virtual float OneLineHeight() const = 0;
  virtual Vec2 HasTimePostion() const = 0;
  virtual Vec2 NoTimeNormolPostion() const = 0;
  virtual float ExpressionHeight(bool withTime) const = 0;

  void OnAwake() override;
  void Place(bool withTime);

  Ref<PlayerChatData> data_;
  /// The height of one line of text.
  float defaultnormolHight = 0;
  Handle<FriendlyMatchImage> friendlyMatch;
  Handle<ChatRequestAssistancePanel> requestAssistance;
  BINDINGS(ChatBubbleCtrl, friendlyMatch, requestAssistance)
};

class ChatItemLeftCtrl : public ChatBubbleCtrl {
 public:
  const Ref<PlayerChatData>& Data() const { return data_; }

 private:
  void OnAwake() override;
  void OpenCard();
  ChatBubbleView& View() const override { return *chatItemLeftView; }
  bool IsOwn() const override { return false; }
  float OneLineHeight() const override { return 31; }
  Vec2 HasTimePostion() const override { return {-190.6527f, 0}; }
  Vec2 NoTimeNormolPostion() const override { return {-190.6527f, 30}; }
  float ExpressionHeight(bool withTime) const override { return withTime ? 185 : 162; }

  Handle<ChatItemLeftView> chatItemLeftView;
  BINDINGS(ChatItemLeftCtrl, chatItemLeftView)
};

class ChatItemRightCtrl : public ChatBubbleCtrl {
 private:
  ChatBubbleView& View() const override { return *chatItemRightView; }
  bool IsOwn() const override { return true; }
  float OneLineHeight() const override { return 32; }
  Vec2 HasTimePostion() const override { return {232.4776f, 0}; }
  Vec2 NoTimeNormolPostion() const override { return {232.4776f, 30}; }
  float ExpressionHeight(bool withTime) const override { return withTime ? 185 : 155; }

  Handle<ChatItemRightView> chatItemRightView;
  BINDINGS(ChatItemRightCtrl, chatItemRightView)
};

/// The widgets of a notice.
class ChatSystemMsgView : public BindableView {
 public:
  Handle<Label> msgText;
  Handle<Image> dialogImage;
  BINDINGS(ChatSystemMsgView, msgText, dialogImage)
};

/// A notice without a sender.
class ChatSystemMsgCtrl : public BindableView {
 public:
  Vec2 InitData(const ChatLine& line);

 private:
  Handle<ChatSystemMsgView> view;
  BINDINGS(ChatSystemMsgCtrl, view)
};

/// The sides of a cell of the message lists, and the group that fades it in.
class ChatItemView : public BindableView {
 public:
  Handle<ChatItemLeftView> chatItemLeftView;
  Handle<ChatItemRightView> chatItemRightView;
  Handle<ChatSystemMsgView> chatSystemMsgView;
  Handle<CanvasGroup> alphaGroup;
  BINDINGS(ChatItemView, chatItemLeftView, chatItemRightView, chatSystemMsgView, alphaGroup)
};

/// A cell of the message lists, which shows one of the four above.
class ChatItemCtrl : public KDScrollViewItem {
 public:
  static constexpr float totalAlpha = 0.1f;

  void SetData(const ChatLine& line) { GetSize(line); }
  /// Fills the cell and gives its size.
  Vec2 GetSize(const ChatLine& line);
  void PlayAnimation();
  const ChatLine& Data() const { return data_; }

 private:
  ChatLine data_;
  Handle<ChatItemView> chatItemView;
  Handle<ChatItemLeftCtrl> chatItemLeftCtrl;
  Handle<ChatItemRightCtrl> chatItemRightCtrl;
  Handle<ChatSystemMsgCtrl> chatSystemMsgCtrl;
  Handle<FriendlyMatchResultItem> friendlyMatchResultItem;
  BINDINGS(ChatItemCtrl, chatItemView, chatItemLeftCtrl, chatItemRightCtrl, chatSystemMsgCtrl, friendlyMatchResultItem)
};

/// The widgets of a guild's recruitment line.
class ChatJoinAllianceItemView : public BindableView {
 public:
  Handle<KDAvatarComponent> avatar;
  Handle<Image> msgBGImage;
  Handle<Label> allianceNameText, numberMembersText, applyButtonText, joinButtonText, needLevelText, nameText;
  Handle<Button> applyButton, joinButton;
  BINDINGS(ChatJoinAllianceItemView, avatar, msgBGImage, allianceNameText, numberMembersText, applyButton,
           applyButtonText, joinButton, joinButtonText, needLevelText, nameText)
};

/// A guild's recruitment line, for players without a guild.
class ChatJoinAllianceItemCtrl : public KDScrollViewItem {
 public:
  void SetData(const Ref<PlayerChatData>& line);

 private:
  void OnAwake() override;
  void Join();

  Ref<PlayerChatData> data_;
  Handle<ChatJoinAllianceItemView> chatJoinAllianceItemView;
  BINDINGS(ChatJoinAllianceItemCtrl, chatJoinAllianceItemView)
};

/// The widgets of a partner's row.
class ChatFriendItemView : public BindableView {
 public:
  Handle<KDAvatarComponent> avatar;
  Handle<Label> nameText;
  Handle<RedDotComponent> redDot;
  Handle<Node> choiceImage;
  BINDINGS(ChatFriendItemView, avatar, nameText, redDot, choiceImage)
};

/// A partner of private chat.
class ChatFreindItemCtrl : public KDScrollViewItem {
 public:
  Event<int> Event_RedDotChange;
  Event<Ref<PlayerChatDataGroup>> Event_OnChatAvatarClick;

  void SetData(const Ref<PlayerChatDataGroup>& partner);
  const Ref<PlayerChatDataGroup>& Data() const { return data_; }

 private:
  void OnAwake() override;

  Ref<PlayerChatDataGroup> data_;
  Handle<ChatFriendItemView> chatFriendItemView;
  BINDINGS(ChatFreindItemCtrl, chatFriendItemView)
};

/// One of the expressions.
class ChatChatExpressionItem : public KDScrollViewItem {
 public:
  Event<int> Event_OnExpressionButtonClick;

  void Init(int listIndex);

 private:
  void OnAwake() override;

  int index_ = 0;
  Handle<Button> expressionButton;
  Handle<Image> expressionImage;
  BINDINGS(ChatChatExpressionItem, expressionButton, expressionImage)
};

struct MyMonsterData;

/// One of the player's monsters, offered to a guild mate's request.
class ChatAssistanceSelfMonsterItem : public KDScrollViewItem {
 public:
  Event<Ref<MyMonsterData>> Event_AssistanceSelfMonsterClick;

  void SetData(const Ref<MyMonsterData>& monster);

 private:
  Ref<MyMonsterData> data_;
  Handle<ObjectBox> objectbox;
  BINDINGS(ChatAssistanceSelfMonsterItem, objectbox)
};

/// The slot of a lent monster: a monster's id, 0 for an empty slot or -1 for a locked one.
class ChatSelfAssistanceItem : public KDScrollViewItem {
 public:
  Event<int> Event_selfAssistanceClick;

  void SetData(int objectId);

 private:
  void OnAwake() override;

  int id_ = 0;
  Handle<Node> lockTransfom;
  Handle<ObjectBox> objectBox;
  BINDINGS(ChatSelfAssistanceItem, lockTransfom, objectBox)
};
