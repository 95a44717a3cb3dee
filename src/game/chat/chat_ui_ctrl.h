// The chat: the side panel through which the player reads and writes the world, country, guild and private channels.
#pragma once

#include "data.pb.h"
#include "engine/canvas/image.h"
#include "engine/text/input_field.h"
#include "framework/screen_adaptation_util.h"
#include "game/account/settings/switch_button.h"
#include "game/chat/chat_items.h"
#include "ui/kd_scroll_view.h"
#include "ui/red_dot_component.h"
#include "ui/ui_base.h"

/// Which channels count towards the chat's badge.
class ChatSetCtrl : public BindableView {
 public:
  void Show();
  void Hide();

 private:
  void OnAwake() override;
  void Fill();

  Handle<Node> chatSetSubView;
  Handle<Button> closeButton;
  Handle<Label> setTitleText, worldText, regionText, allianceText;
  // World, region and alliance each have a switch here; the private channel has none.
  Handle<SwitchButton> worldTipButton, regionTipButton, allianceTipButton;
  // All nine handles above are listed, spelled as they are declared. A handle added to or renamed
  // in the class needs the same change here.
  BINDINGS(ChatSetCtrl, chatSetSubView, closeButton, setTitleText, worldText, regionText, allianceText, worldTipButton,
           regionTipButton, allianceTipButton)
};

/// Why the player may not chat, and for how long.
class ChatLimitItemCtrl : public BindableView {
 public:
  // Public, unlike ChatSetCtrl's own Fill: this view declares no Show, so the code that holds it
  // asks for the fill.
  void Fill();

 private:
  Handle<Label> desText, desText2, dateTimeText, dateTimeText2;
  BINDINGS(ChatLimitItemCtrl, desText, desText2, dateTimeText, dateTimeText2)
};

/// The widgets of the chat.
class ChatView : public BindableView {
 public:
  /// Where a player card opens: above or below a line.
  Handle<Node> upTransform, downTransform;
  Handle<Image> bgImage;
  Handle<Node> panelbg, panel, up, talking, noTalking, noPrivateMsg, guildEntrance, chatExpressionParent, sendMsgIcon;
  Handle<Button> worldButton, areaButton, guildButton, friendButton, expressionButton, sendMsgButton, chatSwitchButton,
      setButton, assistanceButton, friendShipWarButton, skipButton, guildEntranceButton, closeAction;
  Handle<Image> expressionButtonContentImage, sendMsgButtonContentImage, guildIcon, coolingFill;
  // One dot for each channel tab. The guild channel raises its own count through its
  // Event_RedDotChange, while the result of GetAllRedCount goes out separately through
  // Event_ChatRedDotChange.
  Handle<RedDotComponent> worldButtonRedTip, countryButtonRedTip, allianceButtonRedTip, friendButtonButtonRedTip;
  Handle<KDScrollView> chatPanelKDScrolView, guildChatPanelKDScrollView, privateChatScrollView, guildPanelKDScrollView,
      friendScrollView, chatExpressionScrollView;
  Handle<InputField> inputField;
  Handle<Label> inputFieldDefaultText, noPrivateText1, waringText, desText, desText2, dateTimeText, guildNameText,
      guildClickText;
  Handle<ChatItemCtrl> ChatItem;
  Handle<ChatLimitItemCtrl> limit;
  // The names must match the fields letter for letter, including chatPanelKDScrolView with its
  // single l and friendButtonButtonRedTip with its doubled word.
  BINDINGS(ChatView, upTransform, downTransform, bgImage, panelbg, panel, up, talking, noTalking, noPrivateMsg,
           guildEntrance, chatExpressionParent, sendMsgIcon, worldButton, areaButton, guildButton, friendButton,
           expressionButton, sendMsgButton, chatSwitchButton, setButton, assistanceButton, friendShipWarButton,
           skipButton, guildEntranceButton, closeAction, expressionButtonContentImage, sendMsgButtonContentImage,
           guildIcon, coolingFill, worldButtonRedTip, countryButtonRedTip, allianceButtonRedTip,
           friendButtonButtonRedTip, chatPanelKDScrolView, guildChatPanelKDScrollView, privateChatScrollView,
           guildPanelKDScrollView, friendScrollView, chatExpressionScrollView, inputField, inputFieldDefaultText,
           noPrivateText1, waringText, desText, desText2, dateTimeText, guildNameText, guildClickText, ChatItem, limit)
};

// The chat screen. Whether it is open, together with ChatModel::chatTypeEnum, decides how the
// guild channel counts: a pushed line sets the unread count to zero while the screen is open on
// that channel, and otherwise adds one to it.
class ChatUICtrl : public UIBase {
 public:
  // Being inline, this static is defined by the header itself and is one object for the whole
  // program, so no source file may define it again.
  static inline Handle<ChatUICtrl> Instance;

  void OnCreate() override;
  void OnShow() override;
  // Chosen by its argument: a call with a channel comes here, a call without one goes to the
  // override above. A plain int does not convert to the enum.
  void OnShow(data::ChatChannel channel);
  void OnHide() override;

  Handle<ChatView> chatView;
  /// Opens the report dialog for a card's player.
  void ReportPlayer(const data::PlayerData& player);

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void Show();
  void RedrawTabs(data::ChatChannel channel, bool moveEnd);
  void RefreshList(bool moveEnd);
  // Guild chat raises Event_OnGetChatMsg with a null line when lines were removed or altered and
  // none was added, so a handler of that event must check the line before reading it.
  void OnChatMessage(const ChatLine& line);
  Handle<KDScrollView> CurrentList() const;
  // The index is a position in `list` and not an identity. When the guild's list reaches its limit
  // it drops its first line, so what was at 5 is then at 4.
  Vec2 MeasureLine(const std::vector<ChatLine>& list, int index);
  void FillLine(KDScrollViewItem& cell, const std::vector<ChatLine>& list, int index);
  void SetSendable(bool sendable);
  void ChooseTab(data::ChatChannel channel);
  void Send();
  void SendExpression(int number);
  void ToggleExpressions();
  void CloseExpressions();
  void EnterGuild();
  void Collapse(float seconds);
  void PlaceInput(float x, Vec2 size);
  // Gives a reference, not a copy. Guild lines are pushed into and erased from their vector in
  // place, so iterators and element references into that list must not be kept across a message.
  const std::vector<ChatLine>& Lines(data::ChatChannel channel) const;

  int currentWidth = 550;
  int animationIndex = 0;
  bool playAnimation = false;
  bool closing_ = false;

  Handle<ScreenAdaptationUtil> screenAdaptationUtil;
  Handle<ChatSetCtrl> chatSetCtrl;
  BINDINGS(ChatUICtrl, chatView, screenAdaptationUtil, chatSetCtrl)
};
