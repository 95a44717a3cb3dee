/*
 * Drives the chat screen: its tabs, line lists, input field and sliding panel. The state lives
 * mostly in ChatModel, where chatTypeEnum names the selected channel and
 * currentChoiceChatGroupData holds the lines on view. Opening passes from OnShow through Show and
 * RedrawTabs to RefreshList; a tab press joins that path at ChooseTab. RefreshList reads the
 * channel from the model, so the model must be switched before a redraw. What the player sends
 * goes to ChatModel::SendChatMsg, whose event returns to OnChatMessage and redraws the list. A
 * banned player gets the notice of the ban instead, and tab presses are ignored.
 */
#include "game/chat/chat_ui_ctrl.h"

#include "base/format.h"
#include "base/strings.h"
#include "base/utf8.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "framework/com_util/input_checks.h"
#include "framework/com_util/number_texts.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/chat_net_model.h"
#include "game/app/game_mgr.h"
#include "game/chat/chat_items.h"
#include "game/chat/chat_model.h"
#include "game/chat/player_card.h"
#include "game/chat/report_ui_ctrl.h"
#include "game/friends/friendly_match_ui_ctrl.h"
#include "game/guild/assistance_ui_ctrl.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_replies.h"
#include "game/guild/guild_ui_ctrl.h"
#include "game/guild/no_guild_ui_ctrl.h"
#include "game/hud/buildings/request_assistance_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "tables/game_constants.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ChatView)
REGISTER_COMPONENT(ChatUICtrl)

namespace {

using ComUtil::FT;
using GameAnalysisMgr::GameAnalysisMethod;

constexpr TextId kNoPartnerText{208000024}, kInputHint{208000002}, kWarningText{208000001}, kDateText{208000019},
    kDescriptionText{208000016}, kDescription2Text{208000018}, kNoGuildText{208000049}, kGuildClickText{208000050},
    kEmptyText{201000017}, kLevelText{201000018}, kCoolingText{201000019}, kGuildLockedText{208000048},
    kWrongPlaceText{208000047};
constexpr int kCountryEvent = 1707, kGuildEvent = 1708, kPrivateEvent = 1709, kExpressionEvent = 1716,
              kSettingsEvent = 1702, kAssistanceEvent = 1714, kMatchEvent = 1715, kEntranceEvent = 1710;
constexpr int kExpressions = 8;
// The x at which the panel and its band rest out of view: Show starts its slide here and Collapse
// ends there.
constexpr float kPanelOut = -598;
constexpr int kPanelWidth = 550;
constexpr Vec2 kPlainInput{371.6275f, 43.79571f};
constexpr Color kTabOff{178 / 255.0f, 153 / 255.0f, 118 / 255.0f, 1},
    kTabOn{219 / 255.0f, 205 / 255.0f, 183 / 255.0f, 1};
/// The screens that may open over the chat without closing it. The help panel belongs to the chat.
const std::array<std::string_view, 6> kKeepsChatOpen{"ChatUI",          "InsufficientSuppliesUI", "RequestAssistanceUI",
                                                     "FriendlyMatchUI", "LinkServerUI",           "AssistanceUI"};

void HideAssistancePanel() {
  if (UIMgr::IsOpen<AssistanceUICtrl>()) UIMgr::HideUI<AssistanceUICtrl>();
}

RectTransform& RectOf(const Handle<Node>& node) { return *node->GetComponent<RectTransform>(); }

void Tint(const Handle<Button>& tab, bool selected) {
  // A tab without a "Content" child, or whose child has no image, keeps its colour.
  if (const auto content = tab->GetNode().Find("Content")) {
    if (const auto image = content->GetComponent<Image>()) image->SetColor(selected ? kTabOn : kTabOff);
  }
}

}  // namespace

void ChatUICtrl::OnAwake() {
  // The dark band behind the panel reaches as far as the safe area's offset.
  screenAdaptationUtil->Event_AdaptationChange.Add(this, [this](RectTransform& area) {
    // Kept in currentWidth because Show sets the band's width again at each opening. An offset of
    // 44 gives 594.
    currentWidth = static_cast<int>(area.AnchoredPosition().x) + kPanelWidth;
    chatView->bgImage->GetRect().SetWidth(static_cast<float>(currentWidth));
  });
}

void ChatUICtrl::OnCreate() {
  Instance = *this;
  // Comes before the ChatModel::Channel calls below, whose results are used without a check.
  ChatModel::InitChatConfiguration();
  currentWidth = kPanelWidth;
  TextExpansion::SetText(chatView->noPrivateText1, kNoPartnerText);
  TextExpansion::SetText(chatView->inputFieldDefaultText, kInputHint);
  TextExpansion::SetText(chatView->waringText, kWarningText);
  TextExpansion::SetText(chatView->dateTimeText, kDateText);
  TextExpansion::SetText(chatView->desText, kDescriptionText);
  TextExpansion::SetText(chatView->guildNameText, kNoGuildText);
  TextExpansion::SetText(chatView->guildClickText, kGuildClickText);
  chatView->inputField->SetText("");

  chatView->worldButton->onClick.Add(this, [this] { ChooseTab(data::ChatChannelWorld); });
  chatView->areaButton->onClick.Add(this, [this] { ChooseTab(data::ChatChannelCountry); });
  chatView->guildButton->onClick.Add(this, [this] { ChooseTab(data::ChatChannelGuild); });
  chatView->friendButton->onClick.Add(this, [this] { ChooseTab(data::ChatChannelPrivateChat); });
  chatView->sendMsgButton->onClick.Add(this, &ChatUICtrl::Send);
  chatView->expressionButton->onClick.Add(this, &ChatUICtrl::ToggleExpressions);
  chatView->setButton->onClick.Add(this, [this] {
    GameAnalysisMethod(kSettingsEvent);
    chatSetCtrl->Show();
  });
  chatView->chatSwitchButton->onClick.Add(this, [this] { Collapse(0.25f); });
  chatView->closeAction->onClick.Add(this, [this] { Collapse(5 * FT); });
  chatView->assistanceButton->onClick.Add(this, [] {
    GameAnalysisMethod(kAssistanceEvent);
    UIMgr::ShowUI<RequestAssistanceUICtrl>();
  });
  chatView->friendShipWarButton->onClick.Add(this, [] {
    GameAnalysisMethod(kMatchEvent);
    UIMgr::ShowUI<FriendlyMatchUICtrl>();
  });
  chatView->guildEntranceButton->onClick.Add(this, &ChatUICtrl::EnterGuild);
  chatView->skipButton->onClick.Add(this, [this] {
    RefreshList(true);
    chatView->skipButton->SetActive(false);
  });

  for (const auto& list :
       {chatView->chatPanelKDScrolView, chatView->guildChatPanelKDScrollView, chatView->privateChatScrollView}) {
    // The three lists share one measure. It looks up the current conversation at the time of the
    // call, so it follows the selected tab; with none selected it passes an empty list, and
    // MeasureLine answers with the default size.
    list->Event_OnCalculateItemSize = [this](int index) {
      return MeasureLine(
          ChatModel::currentChoiceChatGroupData ? ChatModel::currentChoiceChatGroupData->list : std::vector<ChatLine>{},
          index);
    };
  }
  chatView->friendScrollView->OnNewCell<ChatFreindItemCtrl>([this](ChatFreindItemCtrl& row) {
    row.Event_OnChatAvatarClick.Add(this, [this](const Ref<PlayerChatDataGroup>& partner) {
      // The chosen partner has to be set first, since RefreshList shows whichever conversation the
      // model holds as current.
      ChatModel::SetPlayerPrivateChatMsgData(partner);
      RefreshList(false);
    });
  });
  chatView->chatExpressionScrollView->OnNewCell<ChatChatExpressionItem>([this](ChatChatExpressionItem& cell) {
    cell.Event_OnExpressionButtonClick.Add(this, &ChatUICtrl::SendExpression);
  });

  // The guild tab counts both of its channels. Each event brings its channel's whole count, so the badge keeps one
  // counter for each and shows their sum.
  chatView->allianceButtonRedTip->RegisterMultiEvent(
      std::make_shared<RedDotComponent::Counters>(RedDotComponent::Counters{{"guild", 0}, {"recruit", 0}}));
  ChatModel::Channel(data::ChatChannelGuild)->Event_RedDotChange.Add(this, [this](int count) {
    chatView->allianceButtonRedTip->MultiEventHandler("guild", count);
  });
  ChatModel::Channel(data::ChatChannelGuildRecruit)->Event_RedDotChange.Add(this, [this](int count) {
    chatView->allianceButtonRedTip->MultiEventHandler("recruit", count);
  });
  chatView->friendButtonButtonRedTip->RegisterEvent(
      0, ChatModel::Channel(data::ChatChannelPrivateChat)->Event_RedDotChange);
  chatView->worldButtonRedTip->RegisterEvent(0, ChatModel::Channel(data::ChatChannelWorld)->Event_RedDotChange);
  chatView->countryButtonRedTip->RegisterEvent(0, ChatModel::Channel(data::ChatChannelCountry)->Event_RedDotChange);

  const int limitBytes = ConstValue(GameConst::kChatMessageLength);
  // Two limits apply: kSentLength counts UTF-16 units, limitBytes goes to the common input check.
  // Zero is returned in place of a character that does not fit.
  chatView->inputField->rules.validate = [limitBytes](const std::string& text, int, char32_t character) {
    // What goes beyond the characters of a line would never reach its readers, while its sender went on seeing it.
    const size_t units = Utf8::Length16(text) + (character > 0xFFFF ? 2 : 1);
    if (units > static_cast<size_t>(ChatModel::kSentLength)) return char32_t{0};
    return ComUtil::OnValidateInput(text, character, limitBytes, true);
  };
  ChatModel::Event_OnGetChatMsg.Add(this, &ChatUICtrl::OnChatMessage);
  ChatModel::Event_OnCoolingTimeEnd.Add(this, [this] { chatView->sendMsgIcon->SetActive(false); });
  // Redraws just while the private tab is selected, and without jumping to the end, so the reader
  // keeps their place.
  ChatModel::Event_RefreshPrivateChat.Add(this, [this] {
    if (ChatModel::chatTypeEnum != data::ChatChannelPrivateChat) return;
    ChatModel::SwitchChatMode(data::ChatChannelPrivateChat, 0);
    RedrawTabs(data::ChatChannelPrivateChat, false);
  });
  // Joining and leaving a guild share this handler: the guild tab looks different in the two
  // cases, and RedrawTabs asks GuildModel again which one holds.
  const auto guildChanged = [this] {
    if (ChatModel::chatTypeEnum == data::ChatChannelGuild) RedrawTabs(data::ChatChannelGuild, false);
  };
  GuildModel::Event_ExitGuild.Add(this, guildChanged);
  GuildModel::Event_HaveGuild.Add(this, guildChanged);
  UIMgr::Event_UIWillShow.Add(this, [this](UIBase& screen) {
    if (!UIMgr::IsOpen<ChatUICtrl>()) return;
    // The chat's own name is in the list as well; without it, a second showing of the chat would
    // make it hide itself.
    if (std::ranges::find(kKeepsChatOpen, screen.Name()) != kKeepsChatOpen.end()) return;
    Hide();
  });
}

void ChatUICtrl::OnShow() {
  // Set before Show, which reads the channel from the model. This overload lets the model pick the
  // channel; the other takes it from the caller.
  ChatModel::chatTypeEnum = ChatModel::CheckShowEnum();
  Show();
}

void ChatUICtrl::OnShow(data::ChatChannel channel) {
  ChatModel::chatTypeEnum = channel;
  Show();
}

void ChatUICtrl::OnHide() {
  PoolMgr_ClickPlayerAvatarResponseComponent::RecycleAllClickPlayerAvatarResponseComponent();
}

void ChatUICtrl::Show() {
  // Collapse sets this flag and refuses to run while it is set, so without the reset the panel
  // could not be closed a second time.
  closing_ = false;
  HideAssistancePanel();
  chatView->bgImage->GetRect().SetWidth(static_cast<float>(currentWidth));
  // Both parts are put at their starting place before the slides begin, because the last closing
  // may have left them elsewhere. Just x is changed; y stays as laid out.
  RectOf(chatView->panelbg).SetAnchoredPosition({kPanelOut, RectOf(chatView->panelbg).AnchoredPosition().y});
  chatSetCtrl->GetNode().SetActive(false);
  chatView->skipButton->SetActive(false);
  RectOf(chatView->panel).SetAnchoredPosition({kPanelOut, RectOf(chatView->panel).AnchoredPosition().y});
  Tweens::AnchoredMoveX(chatView->panel, 0, 10 * FT).SetEase(Ease::OutCubic);
  Tweens::AnchoredMoveX(chatView->panelbg, 0, 9 * FT).SetEase(Ease::OutCubic);
  TextExpansion::SetText(chatView->desText2, kDescription2Text);
  // The ban's view ends here, before any channel is selected or list filled. The input is placed
  // and locked, and the limit panel fills itself from the login data. ChooseTab also turns back
  // for a banned player, so this view stays until the screen is shown again.
  if (ChatNetModel::IsBanned()) {
    chatView->noTalking->SetActive(true);
    chatView->talking->SetActive(false);
    chatView->noPrivateMsg->SetActive(false);
    PlaceInput(0, kPlainInput);
    chatView->assistanceButton->SetActive(false);
    chatView->friendShipWarButton->SetActive(false);
    SetSendable(false);
    chatView->limit->GetNode().SetActive(true);
    chatView->limit->Fill();
    return;
  }
  ChatModel::RefreshAllUIRedDot();
  // The model is switched before the redraw, as RedrawTabs ends in RefreshList, which draws the
  // conversation chosen here.
  ChatModel::SwitchChatMode(ChatModel::chatTypeEnum, 0);
  RedrawTabs(ChatModel::chatTypeEnum, true);
  chatView->limit->GetNode().SetActive(false);
  chatView->chatExpressionParent->SetActive(false);
}

void ChatUICtrl::OnUpdate() {
  const auto channel = ChatModel::Channel(ChatModel::chatTypeEnum);
  if (!channel) return;
  const float left = channel->configurationData.RemianCoolingTime();
  chatView->sendMsgIcon->SetActive(left != 0);
  // The cooling time is a divisor, so zero is kept out. With 3 of 5 seconds left the fill stands
  // at 0.6.
  if (left != 0 && channel->configurationData.coolingTime > 0) {
    chatView->coolingFill->SetFillAmount(left / static_cast<float>(channel->configurationData.coolingTime));
  }
}

void ChatUICtrl::PlaceInput(float x, Vec2 size) {
  chatView->inputField->GetRect().SetAnchoredPosition({x, chatView->inputField->GetRect().AnchoredPosition().y});
  chatView->inputField->GetRect().SetSize(size);
}

void ChatUICtrl::SetSendable(bool sendable) {
  // Grey is just the look; the buttons still react until SetInteractable turns them off as well.
  chatView->expressionButtonContentImage->SetGrey(!sendable);
  chatView->sendMsgButtonContentImage->SetGrey(!sendable);
  chatView->expressionButton->SetInteractable(sendable);
  chatView->sendMsgButton->SetInteractable(sendable);
}

void ChatUICtrl::ChooseTab(data::ChatChannel channel) {
  if (ChatNetModel::IsBanned()) return;
  if (channel == data::ChatChannelCountry) GameAnalysisMethod(kCountryEvent);
  if (channel == data::ChatChannelGuild) GameAnalysisMethod(kGuildEvent);
  if (channel == data::ChatChannelPrivateChat) GameAnalysisMethod(kPrivateEvent);
  if (channel != data::ChatChannelWorld && channel != ChatModel::chatTypeEnum) {
    chatView->skipButton->SetActive(false);
    PoolMgr_ClickPlayerAvatarResponseComponent::RecycleAllClickPlayerAvatarResponseComponent();
  }
  // SwitchChatMode is not called here: for the private channel RefreshList does it at the end of
  // RedrawTabs. It is enough to set the channel, which must happen first because RefreshList
  // branches on it.
  if (channel == data::ChatChannelPrivateChat) {
    ChatModel::chatTypeEnum = channel;
    return RedrawTabs(channel, true);
  }
  ChatModel::SwitchChatMode(channel, 0);
  chatView->noPrivateMsg->SetActive(false);
  if (channel == data::ChatChannelGuild) chatView->limit->GetNode().SetActive(false);
  RedrawTabs(channel, true);
  // A locked guild tab has just been given its "no talking" view by RedrawTabs, and this condition
  // keeps that from being undone.
  if (channel != data::ChatChannelGuild || ChatModel::GuildBuildingUnlocked()) {
    chatView->noTalking->SetActive(false);
    chatView->talking->SetActive(true);
  }
}

// First puts every part into a neutral state, then switches on what the channel needs. A part that
// one tab changes must therefore be reset in the first half, or it would remain on the next tab.
// The list is filled last, when the right scroll view is active.
void ChatUICtrl::RedrawTabs(data::ChatChannel channel, bool moveEnd) {
  const auto data = ChatModel::Channel(channel);
  chatView->sendMsgIcon->SetActive(data && data->configurationData.RemianCoolingTime() != 0);
  chatView->noTalking->SetActive(false);
  chatView->talking->SetActive(true);
  for (const auto& list :
       {chatView->chatPanelKDScrolView, chatView->guildChatPanelKDScrollView, chatView->privateChatScrollView,
        chatView->guildPanelKDScrollView, chatView->friendScrollView}) {
    list->SetActive(false);
  }
  chatView->guildEntrance->SetActive(false);
  chatView->up->SetActive(true);
  chatView->noPrivateMsg->SetActive(false);
  PlaceInput(0, kPlainInput);
  chatView->assistanceButton->SetActive(false);
  chatView->friendShipWarButton->SetActive(false);
  SetSendable(true);
  for (const auto& tab : {chatView->worldButton, chatView->guildButton, chatView->areaButton, chatView->friendButton})
    Tint(tab, false);
  switch (channel) {
    case data::ChatChannelWorld:
    case data::ChatChannelCountry:
      chatView->chatPanelKDScrolView->SetActive(true);
      Tint(channel == data::ChatChannelWorld ? chatView->worldButton : chatView->areaButton, true);
      break;
    case data::ChatChannelGuild:
      // The guild tab has three looks: chat with the assistance and match buttons for a member,
      // the recruiting list without input for a player with no guild, and a notice while the
      // building is locked.
      if (ChatModel::GuildBuildingUnlocked()) {
        chatView->guildEntrance->SetActive(true);
        if (GuildModel::HaveGuild()) {
          chatView->guildNameText->SetText(GuildModel::guildData->name);
          chatView->guildIcon->SetSprite(
              SpriteAtlasUtil::LoadSprite(Format("icon_guild_{0}", GuildModel::GuildIcon())));
          chatView->assistanceButton->SetActive(true);
          chatView->friendShipWarButton->SetActive(true);
          chatView->guildChatPanelKDScrollView->SetActive(true);
        } else {
          chatView->guildIcon->SetSprite(SpriteAtlasUtil::LoadSprite("icon_guild_no_1"));
          // Set again here because the label may still show the name of a guild that the player
          // has left.
          TextExpansion::SetText(chatView->guildNameText, kNoGuildText);
          chatView->up->SetActive(false);
          SetSendable(false);
          chatView->guildPanelKDScrollView->SetActive(true);
        }
      } else {
        chatView->noTalking->SetActive(true);
        chatView->noPrivateMsg->SetActive(true);
        // The label is shared with the private tab's "no partner" words, so each case writes its
        // own text before it shows.
        TextExpansion::SetText(chatView->noPrivateText1, kGuildLockedText);
        chatView->up->SetActive(false);
      }
      Tint(chatView->guildButton, true);
      break;
    case data::ChatChannelPrivateChat: {
      chatView->friendScrollView->SetActive(true);
      chatView->privateChatScrollView->SetActive(true);
      Tint(chatView->friendButton, true);
      const bool none = ChatModel::Channel(channel)->dataList.empty();
      chatView->noTalking->SetActive(none);
      chatView->noPrivateMsg->SetActive(none);
      chatView->talking->SetActive(!none);
      if (none) {
        TextExpansion::SetText(chatView->noPrivateText1, kNoPartnerText);
        chatView->limit->GetNode().SetActive(false);
        // With nobody to talk to, a line would go to nobody: the server refuses it.
        SetSendable(false);
      }
      break;
    }
    default:
      break;
  }
  RefreshList(moveEnd);
}

const std::vector<ChatLine>& ChatUICtrl::Lines(data::ChatChannel channel) const {
  // Static, because the method returns a reference: an empty list created inside the call would be
  // gone when the caller reads it.
  static const std::vector<ChatLine> kNone;
  const auto list = ChatModel::ChannelList(channel);
  return list ? list->list : kNone;
}

// Fills the list that belongs to the selected channel. The lines come from the current
// conversation, except for the recruiting lines, which a player without a guild sees and which are
// read from their own channel. With moveEnd the view goes to the last line.
void ChatUICtrl::RefreshList(bool moveEnd) {
  Handle<KDScrollView> list;
  switch (ChatModel::chatTypeEnum) {
    case data::ChatChannelPrivateChat: {
      ChatModel::SwitchChatMode(data::ChatChannelPrivateChat, 0);
      ChatModel::SetPlayerPrivateChatMsgData(ChatModel::currentChoiceChatGroupData);
      const auto& partners = ChatModel::Channel(data::ChatChannelPrivateChat)->dataList;
      chatView->friendScrollView->Fill<ChatFreindItemCtrl>(
          partners, [](ChatFreindItemCtrl& row, const Ref<PlayerChatDataGroup>& partner) { row.SetData(partner); });
      // With no partner there is no conversation to draw, so the message list is emptied and the
      // rest skipped.
      if (partners.empty()) return chatView->privateChatScrollView->Refresh(0);
      list = chatView->privateChatScrollView;
      break;
    }
    case data::ChatChannelGuild:
      if (!GuildModel::HaveGuild()) {
        // The guild tab's two lists exclude each other: filling one empties the other, so no lines
        // linger after the player joins or leaves a guild.
        chatView->guildChatPanelKDScrollView->Refresh(0);
        const auto& recruits = Lines(data::ChatChannelGuildRecruit);
        chatView->guildPanelKDScrollView->Fill<ChatJoinAllianceItemCtrl>(
            recruits, [](ChatJoinAllianceItemCtrl& cell, const ChatLine& line) {
              if (const auto recruit = line.As<PlayerChatData>()) cell.SetData(recruit);
            });
        if (moveEnd && !recruits.empty())
          chatView->guildPanelKDScrollView->MoveToTargetPosition(std::ssize(recruits) - 1);
        return;
      }
      chatView->guildPanelKDScrollView->Refresh(0);
      list = chatView->guildChatPanelKDScrollView;
      break;
    case data::ChatChannelWorld:
    case data::ChatChannelCountry:
      list = chatView->chatPanelKDScrolView;
      break;
    default:
      return;
  }
  // A copy, and the cell callback below holds another. New lines or removals in the model cannot
  // shift the indices that this fill was given.
  const std::vector<ChatLine> lines =
      ChatModel::currentChoiceChatGroupData ? ChatModel::currentChoiceChatGroupData->list : std::vector<ChatLine>{};
  const int count = static_cast<int>(lines.size());
  if (count < 1) return list->Refresh(0);
  list->Fill<ChatItemCtrl>(count, [this, lines](ChatItemCtrl& cell, int index) {
    cell.SetData(lines.at(index));
    // The flag is read when the cell is filled. OnChatMessage raises it just around its own
    // refresh, so a redraw for a change of tab plays nothing.
    if (playAnimation && index == animationIndex) cell.PlayAnimation();
  });
  // The target is the last index, one less than the count, and the list must be filled before it
  // can be reached.
  if (moveEnd) list->MoveToTargetPosition(count - 1);
}

Vec2 ChatUICtrl::MeasureLine(const std::vector<ChatLine>& list, int index) {
  // An index outside the list gets the default size instead of an access beyond the end. This also
  // covers the empty list that the size callback passes when no conversation is chosen.
  if (index < 0 || index >= std::ssize(list)) return {ChatModel::ItemWidth, ChatModel::ItemHight};
  const Vec2 size = chatView->ChatItem->GetSize(list[index]);
  // The measured size is kept on the line itself, besides being returned to the scroll view.
  list[index]->size = size;
  return size;
}

// Picks the same scroll view that RefreshList fills, so the two have to change together. For other
// channels the handle is empty, and OnChatMessage stops there.
Handle<KDScrollView> ChatUICtrl::CurrentList() const {
  switch (ChatModel::chatTypeEnum) {
    case data::ChatChannelPrivateChat:
      return chatView->privateChatScrollView;
    case data::ChatChannelGuildRecruit:
      return chatView->guildPanelKDScrollView;
    case data::ChatChannelGuild:
      return GuildModel::HaveGuild() ? chatView->guildChatPanelKDScrollView : chatView->guildPanelKDScrollView;
    case data::ChatChannelWorld:
    case data::ChatChannelCountry:
      return chatView->chatPanelKDScrolView;
    default:
      return {};
  }
}

// Has to look at the list before refreshing it: where the reader stands decides whether the view
// follows the new line or offers the skip button. The line may be null when lines were removed
// rather than added.
void ChatUICtrl::OnChatMessage(const ChatLine& line) {
  if (!UIMgr::IsOpen<ChatUICtrl>()) return;
  const auto list = CurrentList();
  if (!list) return;
  chatView->skipButton->SetActive(true);
  const auto cells = list->ItemList();
  // The list still has its old count here. With 10 lines, a cell with index 9 means that the end
  // is in view.
  const bool atEnd =
      std::ranges::any_of(cells, [&](const auto& cell) { return cell && cell->Index() + 1 == list->DataCount(); });
  if (cells.size() < 2 || atEnd) chatView->skipButton->SetActive(false);
  // The old count is the index of a line appended to the list: after 10 lines the new one has
  // index 10.
  animationIndex = std::max(list->DataCount(), 0);
  playAnimation = true;
  // A line that names nobody is nobody's own.
  const auto own = line ? line.As<PlayerChatData>() : nullptr;
  const bool mine =
      own && line->msgAttributes != data::ChatMessageTypeNotice && own->userId == PlayerModel::AccountData().userId;
  // The first conversation, which a line brings to the private tab while it says that there is none, takes the place
  // of those words: refreshed under them, its line went unseen and was counted as read.
  const bool firstConversation = ChatModel::chatTypeEnum == data::ChatChannelPrivateChat &&
                                 chatView->noPrivateMsg->ActiveSelf() &&
                                 !ChatModel::Channel(data::ChatChannelPrivateChat)->dataList.empty();
  if (firstConversation) {
    RedrawTabs(data::ChatChannelPrivateChat, true);
  } else {
    // The view jumps to the end for the player's own line, or when the reader was already there,
    // which the hidden skip button tells. Otherwise it stays, and the button remains as the way
    // down.
    RefreshList(mine || !chatView->skipButton->ActiveSelf());
  }
  playAnimation = false;
}

void ChatUICtrl::Send() {
  PoolMgr_ClickPlayerAvatarResponseComponent::RecycleAllClickPlayerAvatarResponseComponent();
  const auto channel = ChatModel::Channel(ChatModel::chatTypeEnum);
  // During the cooling time the press does nothing and the typed text stays, ready for the next
  // try.
  if (!channel || channel->configurationData.RemianCoolingTime() != 0) return;
  // Below the channel's level the player gets a tip with the level needed, and the text is
  // cleared. A player exactly at that level may write.
  if (PlayerModel::GameData().Level() < channel->configurationData.openLevel) {
    GuildModel::ShowTip(kLevelText, channel->configurationData.openLevel);
    return chatView->inputField->SetText("");
  }
  const std::string text = chatView->inputField->Text();
  // Blanks alone say nothing: sent, they would stand as an empty bubble in every reader's list.
  if (Strings::Trim(text).empty()) return GuildModel::ShowTip(kEmptyText);
  // The trimmed text served just for the check; what is sent still has its outer blanks.
  ChatModel::SendChatMsg(data::ChatMessageTypeText, text, 0);
  chatView->inputField->SetText("");
}

void ChatUICtrl::SendExpression(int number) {
  const auto channel = ChatModel::Channel(ChatModel::chatTypeEnum);
  if (!channel) return;
  if (PlayerModel::GameData().Level() < channel->configurationData.openLevel) {
    GuildModel::ShowTip(kLevelText, channel->configurationData.openLevel);
    return chatView->inputField->SetText("");
  }
  // Unlike Send, which stays silent, this tells the player that the channel is cooling. Sent or
  // not, the input is then cleared and the panel closed; a level that is too low returns earlier
  // and leaves the panel open.
  if (channel->configurationData.RemianCoolingTime() <= 0) {
    GameAnalysisMethod(kExpressionEvent, number);
    // An expression travels as its number written as text: 3 becomes "3", and the message type
    // marks it as an image.
    ChatModel::SendChatMsg(data::ChatMessageTypeImg, std::to_string(number), 0);
  } else {
    GuildModel::ShowTip(kCoolingText);
  }
  chatView->inputField->SetText("");
  CloseExpressions();
}

void ChatUICtrl::ToggleExpressions() {
  if (chatView->chatExpressionParent->ActiveSelf()) return CloseExpressions();
  chatView->chatExpressionScrollView->Fill<ChatChatExpressionItem>(
      kExpressions, [](ChatChatExpressionItem& cell, int index) { cell.Init(index); });
  chatView->chatExpressionParent->SetActive(true);
  // Height zero is the starting point of the bounce, which goes to 1.1, back to 0.9 and ends at 1.
  // Without it the panel would appear at full height first.
  chatView->chatExpressionParent->SetLocalScale({1, 0, 1});
  Sequence()
      .Append(Tweens::ScaleY(chatView->chatExpressionParent, 1.1f, 4 * FT))
      .Append(Tweens::ScaleY(chatView->chatExpressionParent, 0.9f, 2 * FT))
      .Append(Tweens::ScaleY(chatView->chatExpressionParent, 1, 2 * FT));
}

void ChatUICtrl::CloseExpressions() {
  // Starts from full size even if the opening bounce left another height. The node is switched off
  // after the shrinking, and ToggleExpressions reads that state, so a press before then closes
  // again rather than opens.
  chatView->chatExpressionParent->SetLocalScale(Vec3{1});
  Tweens::ScaleY(chatView->chatExpressionParent, 0, 3 * FT).OnComplete(Guarded(this, [this] {
    chatView->chatExpressionParent->SetActive(false);
  }));
}

void ChatUICtrl::EnterGuild() {
  const GameState state = GameMgr::GetGameState();
  if (state != GameState::MainScene && state != GameState::FightDefMap) return GuildModel::ShowTip(kWrongPlaceText);
  GameAnalysisMethod(kEntranceEvent);
  // The guild's state is read in the reply, not before the request, so the choice of screen rests
  // on what the request brought. The callback captures nothing of this screen and does not depend
  // on it still being there.
  GuildModel::ReqeustGetGuildData([] {
    if (!GuildModel::GuildUnlock()) return GuildModel::ShowTip(kGuildLockedText);
    if (!GuildModel::HaveGuild()) {
      UIMgr::ShowUI<NoGuildUICtrl>();
    } else {
      UIMgr::ShowUI<GuildUICtrl>(GuildUIEnum::Main);
    }
  });
}

// Both the switch button and the area beside the panel end here, with different speeds. The flag
// stops a second press from starting the slide again.
void ChatUICtrl::Collapse(float seconds) {
  if (closing_) return;
  closing_ = true;
  // Hide waits for the end of the panel's slide; called at once, it would cut the movement off.
  // The band has its own fixed time and does not decide when the screen closes.
  Tweens::AnchoredMoveX(chatView->panel, kPanelOut, seconds).OnComplete(Guarded(this, [this] { Hide(); }));
  Tweens::AnchoredMoveX(chatView->panelbg, kPanelOut, 10 * FT);
}

void ChatUICtrl::ReportPlayer(const data::PlayerData& player) { UIMgr::ShowUI<ReportUICtrl>(player); }
