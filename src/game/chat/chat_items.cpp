/*
 * Draws the entries of the chat screen. For a line, ChatItemCtrl::GetSize hides all its looks,
 * picks one by the line's type and sender, fills it and returns the size it needs; PlayAnimation
 * may follow, as it relies on that fill. Left and right bubbles share ChatBubbleCtrl, which either
 * uses fixed sizes or measures the text. The remaining items show a guild's invitation, a
 * conversation, an expression or a creature, and pass presses on as events or, for the invitation,
 * as a request to join.
 */
#include "game/chat/chat_items.h"

#include <algorithm>

#include "base/debug.h"
#include "base/format.h"
#include "base/strings.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "framework/com_util/input_checks.h"
#include "framework/timer_mgr.h"
#include "framework/ui_util.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/purchase/month_card_model.h"
#include "game/app/game_mgr.h"
#include "game/chat/chat_model.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/chat/player_card.h"
#include "game/collection/monster_msg_ui_ctrl.h"
#include "game/collection/my_monster_model.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_notices.h"
#include "game/guild/guild_replies.h"
#include "game/guild/guild_ui_ctrl.h"
#include "game/guild/no_guild_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "l10n/time_texts.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ChatRequestAssistancePanel)
REGISTER_COMPONENT(ChatItemLeftView)
REGISTER_COMPONENT(ChatItemLeftCtrl)
REGISTER_COMPONENT(ChatItemRightView)
REGISTER_COMPONENT(ChatItemRightCtrl)
REGISTER_COMPONENT(ChatSystemMsgView)
REGISTER_COMPONENT(ChatSystemMsgCtrl)
REGISTER_COMPONENT(ChatItemView)
REGISTER_COMPONENT(ChatItemCtrl)
REGISTER_COMPONENT(ChatJoinAllianceItemView)
REGISTER_COMPONENT(ChatJoinAllianceItemCtrl)
REGISTER_COMPONENT(ChatFriendItemView)
REGISTER_COMPONENT(ChatFreindItemCtrl)
REGISTER_COMPONENT(ChatChatExpressionItem)
REGISTER_COMPONENT(ChatAssistanceSelfMonsterItem)
REGISTER_COMPONENT(ChatSelfAssistanceItem)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr TextId kApplyText{208000003}, kJoinText{208000004}, kSpentText{208000054}, kRequestText{208000036},
    kHelpText{208000034}, kGuildFullText{214000065};
constexpr int kRecruitPressEvent = 11608, kJoinEvent = 1806, kHelpEvent = 1719;
constexpr int kExpressions = 8;
constexpr float kEntranceDrop = 80;
constexpr int kNameBytes = 12;
constexpr std::string_view kChatAtlas = "Chat";
/// The look of a line that names a creature and has no text.
constexpr std::string_view kCreatureLabel = "一条生物(没有文本)";

RectTransform& RectOf(const Node& node) { return *node.GetComponent<RectTransform>(); }

// Notices and lines that are not PlayerChatData never count as own, whatever their user id.
bool IsOwn(const ChatLine& line) {
  const auto own = line.As<PlayerChatData>();
  return own && line->msgAttributes != data::ChatMessageTypeNotice && own->userId == PlayerModel::AccountData().userId;
}

/// Shows a line's text. The line holds each space as `No_Breaking_Space`; it is drawn as a plain space again, so that a
/// bubble wraps between words rather than inside one. Chinese still wraps between any two characters.
std::string Shown(std::string_view text) {
  std::string shown(text);
  std::ranges::replace(shown, ChatModel::No_Breaking_Space.front(), ' ');
  return shown;
}

/// An expression's number, when it names one.
std::optional<int> Expression(const std::string& text) {
  const auto number = Strings::Parse<int>(text);
  // The text "8" gives 8, while "0" and "9" give nothing.
  return number && *number >= 1 && *number <= kExpressions ? number : std::nullopt;
}

}  // namespace

void ChatRequestAssistancePanel::OnAwake() {
  TextExpansion::SetText(requestAssistanceText, kRequestText);
  TextExpansion::SetText(assistanceButtonText, kHelpText);
  assistanceButton->onClick.Add(this, &ChatRequestAssistancePanel::Help);
}

void ChatRequestAssistancePanel::Show(const Ref<PlayerChatData>& line) {
  data_ = line;
  // Undoes what an earlier line left on this panel. The bubble switches it off again afterwards
  // for the player's own request.
  SetHelpable(true);
  const auto request = GuildModel::allAssistanceDic.Find(line->userId);
  // A line without its request shows an open request that cannot be helped.
  if (!request || !*request) {
    requestAssistanceText->SetText(Shown(line->CurrentString()));
    progressImage->SetValue(0);
    progressText->SetText("0/1");
    SetHelpable(false);
    return;
  }
  requestAssistanceText->SetText((*request)->reinforcementData.content());
  // A request takes one creature, so any id other than 0 means it is fulfilled and the bar is
  // full.
  const bool helped = (*request)->monsterId != 0;
  progressImage->SetValue(helped ? 1 : 0);
  progressText->SetText(helped ? "1/1" : "0/1");
}

void ChatRequestAssistancePanel::Help() {
  GameAnalysisMethod(kHelpEvent);
  // Raised before the checks below, so listeners hear of each press, even one on a request that is
  // already fulfilled.
  Event_OnAssistanceButtonClick.Raise(data_);
  // Looked up again at the press, since somebody else may have helped after the panel was drawn.
  const auto request = GuildModel::GetOtherAssistanceMonsterList(data_->userId);
  if (!request || request->monsterId != 0) return;
  GuildModel::ShowAssistancePanel(data_->userId, 0, static_cast<int>(request->reinforcementData.level()));
}

void ChatBubbleCtrl::OnAwake() {
  ChatBubbleView& view = View();
  // The label needs some text to be measured. The height found here later stands in for a line
  // whose text measures 0.
  if (view.msgText->Text().empty()) view.msgText->SetText("a");
  defaultnormolHight = view.msgText->PreferredHeight();
  view.msgEventText->onClick.Add(this, [this] {
    // Nothing opens for a number that names no creature.
    const auto id = data_ ? Strings::Parse<int>(data_->CurrentString()) : std::nullopt;
    const auto row = id ? TableDataMgr::TryGetSingleMapObjectTableData(*id) : nullptr;
    if (row) UIMgr::ShowUI<MonsterMsgUICtrl>(row);
  });
}

void ChatBubbleCtrl::Place(bool withTime) {
  ChatBubbleView& view = View();
  view.senfTimeImage->SetActive(withTime);
  RectOf(GetNode()).SetAnchoredPosition(withTime ? HasTimePostion() : NoTimeNormolPostion());
}

// Fills the bubble and returns the size of its row. Name, avatar and frame come first for all
// kinds; then expressions, matches and help requests return fixed sizes, and only text and
// creature lines go on to be measured.
Vec2 ChatBubbleCtrl::InitData(const Ref<PlayerChatData>& line) {
  ChatBubbleView& view = View();
  data_ = line;
  const auto& account = PlayerModel::AccountData();
  view.nameText->SetText(IsOwn() ? account.nickName : line->playerName);
  const int64_t age = (TimerMgr::TimestampMillisecond() - line->time) / 1000;
  view.sendTimeText->SetText(ComUtil::GetTimeStr3(static_cast<float>(age)));
  // All optional parts go off before the type is looked at, because the same bubble may have shown
  // a line of another kind before.
  requestAssistance->SetActive(false);
  friendlyMatch->SetActive(false);
  view.expressionTransform->SetActive(false);
  view.dialogImage->SetActive(false);
  if (IsOwn()) {
    view.KDAvatar->ShowAvatar(account.avatarUrl, PlayerModel::GameData().Level(), true);
  } else {
    view.KDAvatar->ShowAvatar(line->AvatarURL(), line->level, true);
    // A line of the guild's history from a player who has left it knows no level of his.
    if (line->level <= 0) view.KDAvatar->levelText->SetText("");
  }
  // The player's own lines that come back from the device's cache or the server's history carry no card of his, so
  // his frame is his card's now, as his name and avatar are.
  const bool superCard = IsOwn() ? MonthCardModel::HasSuperCard() : line->superMonthCardFlag;
  view.avatarFrame->SetSprite(SpriteAtlasUtil::LoadSprite(superCard ? "bg_avatar_frame_2" : "bg_avatar_frame_1"));
  view.msgText->SetText(Shown(line->CurrentString()));

  const bool withTime = line->showTime;
  // Places the bubble and picks the row's height by whether the time label shows: a match
  // invitation takes 221 with it and 198 without.
  const auto fixed = [&](float withLabel, float without) {
    Place(withTime);
    return Vec2{ChatModel::ItemWidth, withTime ? withLabel : without};
  };
  switch (line->msgAttributes) {
    case data::ChatMessageTypeNil:
    case data::ChatMessageTypeText:
      break;
    case data::ChatMessageTypeImg: {
      const auto number = Expression(line->CurrentString());
      view.expressionTransform->SetActive(true);
      // A number outside the known expressions clears the picture, and the row still keeps an
      // expression's height.
      view.expressionImage->SetSprite(
          number ? SpriteAtlasUtil::LoadSprite(Format("expression_{0}", *number), kChatAtlas) : nullptr);
      return fixed(ExpressionHeight(true), ExpressionHeight(false));
    }
    case data::ChatMessageTypeStartFriendlyMatch:
      friendlyMatch->SetActive(true);
      friendlyMatch->Init(line);
      return fixed(221, 198);
    case data::ChatMessageTypeRequestGuildHelp:
      requestAssistance->SetActive(true);
      requestAssistance->Show(line);
      // Has to come after Show, which makes the panel helpable again; nobody can help his own
      // request.
      if (IsOwn()) requestAssistance->SetHelpable(false);
      return fixed(247, 224);
    default:
      // Kinds without a look of their own keep the dialog box hidden and take the standard row
      // size.
      Place(withTime);
      return {ChatModel::ItemWidth, ChatModel::ItemHight};
  }

  view.dialogImage->SetActive(true);
  // Back to full width before the text is measured, so the narrow box of an earlier short line is
  // not still in place.
  view.dialogImage->GetRect().SetSize({ChatModel::ImageMaxWidth, 31});
  view.msgEventText->SetActive(line->msgAttributes == data::ChatMessageTypeNil);
  // A creature line holds only a number, so it gets a fixed label, and pressing it opens the
  // creature. A translation replaces the text only on other players' lines, once it has succeeded
  // and is switched on.
  if (line->msgAttributes == data::ChatMessageTypeNil) {
    view.msgText->SetText(Format("[{0}]", kCreatureLabel));
  } else if (!IsOwn() && line->translteState == TranslateState::TranslateSucceed && line->ShowTranslation()) {
    view.msgText->SetText(Shown(ComUtil::CheckChatMsg(line->translateString)));
  }
  float h = view.msgText->PreferredHeight();
  if (h == 0) h = defaultnormolHight;
  const float w = view.msgText->PreferredWidth();
  // One line gets a box that hugs it: a text 100 wide gives 150 by 55, with ImageMaxWidth as the
  // limit. Longer text gets the full width and grows in height.
  if (h < OneLineHeight()) {
    view.dialogImage->GetRect().SetSize({std::min(w + 50, float{ChatModel::ImageMaxWidth}), 55});
  } else {
    view.dialogImage->GetRect().SetSize({ChatModel::ImageMaxWidth, h + 28});
  }
  Place(withTime);
  // The row is taller than the box to leave room for the name and the time: a text 60 high has a
  // box of 88 in a row of 185 with the time, or 145 without.
  return {ChatModel::ItemWidth, withTime ? h + 125 : h + 85};
}

void ChatBubbleCtrl::PlayEntrance() {
  ChatBubbleView& view = View();
  // Home is wherever Place has put the bubble, so the line must be filled in before the entrance
  // starts.
  const Vec2 home = RectOf(GetNode()).AnchoredPosition();
  RectOf(GetNode()).SetAnchoredPosition(home - Vec2{0, kEntranceDrop});
  view.scale->SetLocalScale(Vec3{0});
  Tweens::AnchoredMove(Handle<Node>(GetNode()), home, 5 * ComUtil::FT);
  Tweens::Scale(view.scale, 1, 5 * ComUtil::FT);
}

void ChatItemLeftCtrl::OnAwake() {
  // The base measures the fallback height and hooks the creature link; without this call the left
  // bubble would have neither.
  ChatBubbleCtrl::OnAwake();
  chatItemLeftView->KDAvatar->Event_OnAvatarClick.Add(this, &ChatItemLeftCtrl::OpenCard);
}

void ChatItemLeftCtrl::OpenCard() {
  const GameState state = GameMgr::GetGameState();
  const bool onOwnMap = state == GameState::MainScene || state == GameState::FightDefMap;
  // From a private chat the card opens only while the player is on one of the two map states
  // above; the other channels open it anywhere.
  if (!onOwnMap && ChatModel::chatTypeEnum == data::ChatChannelPrivateChat) return;
  const auto screen = ChatUICtrl::Instance;
  if (!screen || !data_) return;
  // Cards already open go back to the pool first, so only the new one stays on screen.
  PoolMgr_ClickPlayerAvatarResponseComponent::RecycleAllClickPlayerAvatarResponseComponent();
  const float top = screen->chatView->upTransform->Position().y, bottom = screen->chatView->downTransform->Position().y;
  const float here = GetNode().Position().y;
  // Gives 1 when the avatar is nearer the top mark than the bottom one. With marks at 5 and -5, an
  // avatar at 3 is 2 from the top and 8 from the bottom, which gives 1; in the exact middle it is
  // -1.
  const int direction = std::abs(here - bottom) > std::abs(here - top) ? 1 : -1;
  const auto card =
      PoolMgr_ClickPlayerAvatarResponseComponent::GetClickPlayerAvatarResponseComponent(*data_, direction);
  card->PlaceAt(chatItemLeftView->KDAvatar->GetNode().Position() + Vec3{0, -0.4f, 0});
  card->Event_OnReportButtonClick.Add(&*screen,
                                      [screen](const data::PlayerData& player) { screen->ReportPlayer(player); });
}

Vec2 ChatSystemMsgCtrl::InitData(const ChatLine& line) {
  // Measures a single line as the fallback for a text without height. The bubbles do this once
  // when they awake, this item at every fill.
  view->msgText->SetText("l");
  const float oneLine = view->msgText->PreferredHeight();
  view->msgText->SetText(Shown(line->CurrentString()));
  float h = view->msgText->PreferredHeight();
  if (h == 0) h = oneLine;
  view->dialogImage->GetRect().SetHeight(h + 13.5f);
  return {ChatModel::ItemWidth, h + 25};
}

Vec2 ChatItemCtrl::GetSize(const ChatLine& line) {
  data_ = line;
  chatItemView->chatItemLeftView->SetActive(false);
  chatItemView->chatItemRightView->SetActive(false);
  chatItemView->chatSystemMsgView->SetActive(false);
  friendlyMatchResultItem->SetActive(false);
  const auto own = line.As<PlayerChatData>();
  // Also catches lines that are not PlayerChatData, so the branches below can use own without a
  // check. Notices come first because one may be a PlayerChatData as well.
  if (line->msgAttributes == data::ChatMessageTypeNotice || !own) {
    chatItemView->chatSystemMsgView->SetActive(true);
    return chatSystemMsgCtrl->InitData(line);
  }
  if (line->msgAttributes == data::ChatMessageTypeFriendlyMatchResult) {
    friendlyMatchResultItem->SetActive(true);
    return friendlyMatchResultItem->InitData(own);
  }
  if (IsOwn(line)) {
    chatItemView->chatItemRightView->SetActive(true);
    return chatItemRightCtrl->InitData(own);
  }
  chatItemView->chatItemLeftView->SetActive(true);
  return chatItemLeftCtrl->InitData(own);
}

// Needs an earlier GetSize, since the line stored there decides which bubble moves.
void ChatItemCtrl::PlayAnimation() {
  chatItemView->alphaGroup->SetAlpha(0);
  (IsOwn(data_) ? static_cast<ChatBubbleCtrl&>(*chatItemRightCtrl) : *chatItemLeftCtrl).PlayEntrance();
  Tweens::Fade(chatItemView->alphaGroup, 1, totalAlpha);
}

void ChatJoinAllianceItemCtrl::OnAwake() {
  ChatJoinAllianceItemView& view = *chatJoinAllianceItemView;
  TextExpansion::SetText(view.applyButtonText, kApplyText);
  TextExpansion::SetText(view.joinButtonText, kJoinText);
  // Both buttons run the same method; they differ only in their text and in which guilds show
  // them.
  view.applyButton->onClick.Add(this, &ChatJoinAllianceItemCtrl::Join);
  view.joinButton->onClick.Add(this, &ChatJoinAllianceItemCtrl::Join);
}

void ChatJoinAllianceItemCtrl::SetData(const Ref<PlayerChatData>& line) {
  data_ = line;
  ChatJoinAllianceItemView& view = *chatJoinAllianceItemView;
  const data::GuildBaseData& guild = line->guildBaseData;
  view.avatar->ShowAvatar(line->AvatarURL(), line->level, false);
  view.allianceNameText->SetText(guild.name());
  view.nameText->SetText(line->playerName);
  view.numberMembersText->SetText(Format("{0}/{1}", guild.membercount(), ConstValue(GameConst::kGuildMemberLimit)));
  view.applyButton->SetActive(false);
  view.joinButton->SetActive(false);
  view.needLevelText->SetActive(false);
  const int needed = static_cast<int>(guild.condition().level());
  // The level is tested before the way of joining: with 5 needed, a player of level 4 sees only
  // the note, and one of level 5 sees one of the two buttons.
  if (PlayerModel::GameData().Level() < needed) {
    view.needLevelText->SetActive(true);
    view.needLevelText->SetText(Format("Need Level : {0}", needed));
  } else if (guild.condition().apply()) {
    view.applyButton->SetActive(true);
  } else {
    view.joinButton->SetActive(true);
  }
}

void ChatJoinAllianceItemCtrl::Join() {
  GameAnalysisMethod(kRecruitPressEvent);
  // A press is spent only by the request that it sent, so that "Request sent" answers only a line whose request went:
  // a closed guild's line stays silent and a full guild's says again that it is full.
  if (data_->clickButton) return GuildModel::ShowTip(kSpentText);
  const data::GuildBaseData& guild = data_->guildBaseData;
  switch (guild.condition().join()) {
    case data::GuildJoinByLevel:
      // Tested again at the press, as the buttons show only what held when the line was filled.
      if (PlayerModel::GameData().Level() < static_cast<int>(guild.condition().level())) return;
      break;
    case data::GuildJoinRefuse:
      return;
    default:
      break;
  }
  // The count is the one the line carries, not a fresh one from the server.
  if (static_cast<int>(guild.membercount()) >= ConstValue(GameConst::kGuildMemberLimit)) {
    return GuildModel::ShowTip(kGuildFullText);
  }
  const std::string guildId = data_->guildId;
  // The reply may come when this item shows another line, so the callback holds its own copies of
  // the guild's id and name and uses neither the item nor its data.
  data_->clickButton = GuildModel::RequestJoinGuild(guildId, [guildId, name = guild.name()](bool joined) {
    // False here means that an application was made rather than that the player is in, so it is
    // recorded as "Apply" and no window opens.
    if (!joined) {
      GameAnalysisMethod(kJoinEvent, std::string("Apply"));
      return Debug::LogI("点击申请加入此公会" + guildId);
    }
    GameAnalysisMethod(kJoinEvent, std::string("Join"));
    Debug::LogI("点击直接加入该工会" + guildId);
    // The window for players without a guild closes before the guild's own opens, and the welcome
    // is shown last.
    if (UIMgr::IsOpen<NoGuildUICtrl>()) UIMgr::HideUI<NoGuildUICtrl>();
    UIMgr::ShowUI<GuildUICtrl>(GuildUIEnum::Main);
    UIMgr::ShowUI<JoinGuildSuccessUICtrl>(name);
  });
}

void ChatFreindItemCtrl::OnAwake() {
  chatFriendItemView->avatar->Event_OnAvatarClick.Add(this, [this] {
    if (data_) Event_OnChatAvatarClick.Raise(data_);
  });
  chatFriendItemView->redDot->RegisterEvent(0, Event_RedDotChange);
}

void ChatFreindItemCtrl::SetData(const Ref<PlayerChatDataGroup>& partner) {
  data_ = partner;
  // Marks the conversation whose partner is currently chosen in ChatModel.
  chatFriendItemView->choiceImage->SetActive(partner->userID == ChatModel::userId);
  // The dot listens to this event since OnAwake, so raising it with the unread amount redraws the
  // dot for the new partner.
  Event_RedDotChange.Raise(partner->msgAmount);
  chatFriendItemView->avatar->ShowAvatar(partner->avatarURL, partner->Level, true);
  ComUtil::SetTextWithEllipsis(*chatFriendItemView->nameText, partner->name, kNameBytes);
}

void ChatChatExpressionItem::OnAwake() {
  // List places count from 0 and expressions from 1, so the first item raises 1, the number that
  // Expression accepts. The index is read at the press, so Init can change it without hooking
  // again.
  expressionButton->onClick.Add(this, [this] { Event_OnExpressionButtonClick.Raise(index_ + 1); });
}

void ChatChatExpressionItem::Init(int listIndex) {
  index_ = listIndex;
  expressionImage->SetSprite(SpriteAtlasUtil::LoadSprite(Format("expression_{0}", listIndex + 1), kChatAtlas));
}

void ChatAssistanceSelfMonsterItem::SetData(const Ref<MyMonsterData>& monster) {
  data_ = monster;
  objectbox->RefreshWithLevel(monster->Id(), true, false);
  // Hooked at every fill: raising it more than once gives the same choice.
  objectbox->Event_OnObjectBoxClick.Clear();
  objectbox->Event_OnObjectBoxClick.Add(this,
                                        [this](const ObjectInfo&) { Event_AssistanceSelfMonsterClick.Raise(data_); });
}

void ChatSelfAssistanceItem::OnAwake() {
  // Listeners get the item's place in the list, not the id of the object in it.
  objectBox->Event_OnObjectBoxClick.Add(this, [this](const ObjectInfo&) { Event_selfAssistanceClick.Raise(Index()); });
}

void ChatSelfAssistanceItem::SetData(int objectId) {
  id_ = objectId;
  // Three states: -1 shows the lock, 1 or more shows the object, and 0 shows neither, an open but
  // empty place.
  lockTransfom->SetActive(objectId == -1);
  objectBox->SetActive(objectId >= 1);
  if (objectId >= 1) objectBox->RefreshWithLevel(objectId, true, false);
}
