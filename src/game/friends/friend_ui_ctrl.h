// The friend screen: friends, search, applications and the black list, each a tab with a list.
#pragma once

#include "engine/text/input_field.h"
#include "game/account/settings/switch_button.h"
#include "game/chat/player_card.h"
#include "game/friends/friend_model.h"
#include "game/hud/player_widgets.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

/// A row opens the player card from its avatar.
class FriendRow : public KDScrollViewItem {
 protected:
  /// Opens the card at the row's avatar.
  void OpenCard(const data::PlayerData& player, bool isFriend, const KDAvatarComponent& avatar);

  /// The card that this row opened last.
  Loan<ClickPlayerAvatarResponseComponent> oneComponent;
};

/// The widgets of a friend's row.
class MyFriendItemView : public BindableView {
 public:
  // The apAvatar field has the same type that FriendRow::OpenCard takes, so the row can hand this
  // widget over as the place to open the card at.
  Handle<KDAvatarComponent> apAvatar;
  Handle<Label> nameText, levelText, trophyText, timeText;
  Handle<Button> enterHomeButton, chatButton;
  Handle<Node> maskImage, panel;
  Handle<CanvasGroup> canvasGroup;
  BINDINGS(MyFriendItemView, apAvatar, nameText, levelText, trophyText, timeText, enterHomeButton, chatButton,
           maskImage, panel, canvasGroup)
};

// One friend's row, split in two: the widgets sit in MyFriendItemView and are reached through
// view, while this class holds the player and the actions. FriendRow adds the opening of the card.
class MyFriendItemCtrl : public FriendRow {
 public:
  // Both events pass the player by const reference. A listener that needs the player after its
  // handler has returned should take a copy.
  Event<const data::PlayerData&> Event_EnterPlayerHome, Event_EnterPrivateChat;
  void Show(const data::PlayerData& player);

 private:
  void OnAwake() override;
  void Visit();

  Handle<MyFriendItemView> view;
  // Held by value, so the row has a player of its own to work with after the argument of Show has
  // gone. It stays out of BINDINGS, being data and not a widget.
  data::PlayerData data_;
  BINDINGS(MyFriendItemCtrl, view)
  friend class MyFriendSubViewCtrl;
};

/// The widgets of a found player's row.
class SearchItemView : public BindableView {
 public:
  Handle<KDAvatarComponent> apAvatar;
  Handle<Label> nameText, trophyText;
  Handle<Button> applyButton;
  BINDINGS(SearchItemView, apAvatar, nameText, trophyText, applyButton)
};

// Built like MyFriendItemCtrl, with the widgets in a separate view, but it offers no events of its
// own.
class SearchItemViewCtrl : public FriendRow {
 public:
  void Show(const data::PlayerData& player);

 private:
  void OnAwake() override;
  /// A request sent and still pending greys the button and names it so; a tap on it still says that it was sent.
  void ShowRequest();

  Handle<SearchItemView> view;
  data::PlayerData data_;
  BINDINGS(SearchItemViewCtrl, view)
};

// Holds its widgets directly instead of through a separate view, and keeps a whole
// FriendApplicationItem where the friend and search rows keep a PlayerData.
class FriendApplyItem : public FriendRow {
 public:
  void Show(const data::FriendApplicationItem& application);

 private:
  void OnAwake() override;

  Handle<KDAvatarComponent> apAvatar;
  Handle<Label> nameText, trophyText;
  Handle<Button> delButton, agressButton;
  data::FriendApplicationItem data_;
  BINDINGS(FriendApplyItem, apAvatar, nameText, trophyText, delButton, agressButton)
};

// Keeps a BlackPlayerData, a type without the data namespace that the other rows' records come
// from. An avatar's card still needs a data::PlayerData, because that is what OpenCard accepts.
class BlackListItem : public FriendRow {
 public:
  void Show(const BlackPlayerData& entry);

 private:
  void OnAwake() override;

  Handle<KDAvatarComponent> apAvatar;
  Handle<Label> nameText, timeText;
  Handle<Button> delButton;
  BlackPlayerData data_;
  BINDINGS(BlackListItem, apAvatar, nameText, timeText, delButton)
};

/// The tab of friends. The entry animation may be tuned in the layout.
class MyFriendSubViewCtrl : public BindableView {
 public:
  void Init(bool playAnimation);

  // These values hold when the layout gives none. All three must stay public or bound by name
  // here, and startY is negative, so a changed sign would put the start on the other side of zero.
  float delayTime = 0.5f, moveTime = 0.5f, startY = -126;

 private:
  void OnAwake() override;
  void PlayEntry();

  Handle<KDScrollView> myFriendScrollView;
  Handle<Node> noPanel;
  Handle<Label> noFriendText;
  BINDINGS(MyFriendSubViewCtrl, myFriendScrollView, noPanel, noFriendText, delayTime, moveTime, startY)
};

class FriendSearchSubViewCtrl : public BindableView {
 public:
  void Init();
  // Public, unlike the widgets below, and false until a search sets it. It is missing from
  // BINDINGS because it is state of the running screen.
  bool searching = false;

 private:
  void OnAwake() override;
  void Search();

  Handle<KDScrollView> searchScrollView;
  Handle<Button> searchButton;
  Handle<Label> searchButtonText, inputFieldText, noResultText;
  Handle<InputField> inputField;
  BINDINGS(FriendSearchSubViewCtrl, searchScrollView, searchButton, searchButtonText, inputFieldText, noResultText,
           inputField)
  friend class FriendUICtrl;
};

// This tab joins two things: the list of applications with its delete button, and a switch with a
// describing label.
class FriendApplySubViewCtrl : public BindableView {
 public:
  void Init();

 private:
  void OnAwake() override;

  Handle<Button> applyDeleteButton;
  Handle<Label> applyDeleteButtonText, applySetDesText, noApplyText;
  Handle<KDScrollView> applyScrollView;
  Handle<SwitchButton> switchButton;
  Handle<Node> noPanel;
  BINDINGS(FriendApplySubViewCtrl, applyDeleteButton, applyDeleteButtonText, applySetDesText, applyScrollView,
           switchButton, noPanel, noApplyText)
};

class FriendBlackListSubViewCtrl : public BindableView {
 public:
  void Init();

 private:
  void OnAwake() override;

  Handle<KDScrollView> blackListScrollView;
  Handle<Node> noPanel;
  Handle<Label> noBlockedText;
  BINDINGS(FriendBlackListSubViewCtrl, blackListScrollView, noPanel, noBlockedText)
};

/// The tabs of the friend screen.
class FriendView : public BindableView {
 public:
  // One button for each of the four sub-views that FriendUICtrl holds.
  Handle<Button> myFriendTapButton, searchFriendTapButton, applyTapButton, blackListTapButton;
  // Five labels for four buttons: the first four pair with the buttons by name, and
  // myFriendHasButtonText has no button to go with it.
  Handle<Label> myFriendTapButtonText, searchFriendTapButtonText, applyTapButtonText, blackListTapButtonText,
      myFriendHasButtonText;
  BINDINGS(FriendView, myFriendTapButton, searchFriendTapButton, applyTapButton, blackListTapButton,
           myFriendTapButtonText, searchFriendTapButtonText, applyTapButtonText, blackListTapButtonText,
           myFriendHasButtonText)
};

// The window owns no list itself. It holds the tab widgets through view and one handle for each
// sub-view, whose public Init is the way in to fill it. A new tab needs a button and label in
// FriendView, a sub-view handle here and a value for ShowTab to accept.
class FriendUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void DataCallback();
  void Refresh();
  void ShowTab(FriendUIWindowsEnum tab);
  void ApplyStyles();
  void SetApplyTabText();
  void SetFriendCount();

  Handle<FriendView> view;
  Handle<MyFriendSubViewCtrl> myFriendSubView;
  Handle<FriendSearchSubViewCtrl> friendSearchSubView;
  Handle<FriendApplySubViewCtrl> friendApplySubView;
  Handle<FriendBlackListSubViewCtrl> friendBlackListSubView;
  // This flag and listening_ are left out of BINDINGS, so both start false with a new window and
  // change only through code.
  bool playAnimation = false;
  bool listening_ = false;
  BINDINGS(FriendUICtrl, view, myFriendSubView, friendSearchSubView, friendApplySubView, friendBlackListSubView)
};
