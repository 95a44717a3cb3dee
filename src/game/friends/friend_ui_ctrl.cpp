/*
 * Runs the friend screen with its four tabs and their rows. FriendUICtrl loads the friend data
 * when shown, then ShowTab switches one sub view on and has its Init refill the list from
 * FriendModel. A row keeps a copy of its record, and its buttons hand that copy to FriendModel or
 * raise a row event. Model changes come back as Event_DataRefresh, on which Refresh rebuilds the
 * open tab. The open tab is kept in friendUIWindowsType, which the model also reads to decide
 * whether a redraw is due.
 */
#include "game/friends/friend_ui_ctrl.h"

#include "base/debug.h"
#include "engine/tween/widget_tweens.h"
#include "framework/time_util.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/chat/chat_model.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/chat/player_card.h"
#include "game/hud/tips.h"
#include "game/map/model/visit_others_model.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "l10n/time_texts.h"
#include "platform/device.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MyFriendItemView)
REGISTER_COMPONENT(MyFriendItemCtrl)
REGISTER_COMPONENT(SearchItemView)
REGISTER_COMPONENT(SearchItemViewCtrl)
REGISTER_COMPONENT(FriendApplyItem)
REGISTER_COMPONENT(BlackListItem)
REGISTER_COMPONENT(MyFriendSubViewCtrl)
REGISTER_COMPONENT(FriendSearchSubViewCtrl)
REGISTER_COMPONENT(FriendApplySubViewCtrl)
REGISTER_COMPONENT(FriendBlackListSubViewCtrl)
REGISTER_COMPONENT(FriendView)
REGISTER_COMPONENT(FriendUICtrl)

using FriendModel::friendData;
using GameAnalysisMgr::GameAnalysisMethod;

namespace {

constexpr TextId kFriendsTabText{204000001}, kSearchTabText{204000002}, kApplyTabCountText{204000003};
constexpr TextId kApplyTabText{204000004}, kBlackListTabText{204000005}, kSearchHintText{204000007};
constexpr TextId kSearchButtonText{204000008}, kNoResultText{204000009}, kRefuseAllSwitchText{204000012};
constexpr TextId kRefuseAllText{204000013}, kNoApplicationText{204000015}, kNoFriendText{204000021};
constexpr TextId kNoBlockedText{204000022}, kFriendsFullText{204000023}, kOnlineText{201000006};
constexpr TextId kAddFriendText{201000011}, kRequestSentText{208000054};
constexpr int kBlackListTabEvent = 1605, kSearchEvents[] = {1602, 11503}, kRefuseSwitchEvent = 1603;
constexpr int kRefuseAllEvent = 1604, kApplyEvent = 11502, kRejectEvent = 11505, kVisitEvent = 11501;
/// A friend row's card offers to delete the friend; the others offer a visit.
constexpr int kFriendCard = 0, kOtherCard = -1;

struct TabStyle {
  Color content, label;
};
constexpr TabStyle kNormal{Color::FromHex(0xB29976), Color::FromHex(0x89653B)};
constexpr TabStyle kSelected{Color::FromHex(0xDBCDB7), Color::FromHex(0x7D5526)};

void ShowFrame(KDAvatarComponent& avatar, bool superCard) {
  // The frame is the image two levels above the picture.
  const auto frame = avatar.avatarIcon->GetNode().Parent()->GetComponent<Image>();
  if (frame) frame->SetSprite(SpriteAtlasUtil::LoadSprite(superCard ? "bg_avatar_frame_2" : "bg_avatar_frame_1"));
}

}  // namespace

// Recycles the open cards first, so that at most one shows; oneComponent then holds it.
void FriendRow::OpenCard(const data::PlayerData& player, bool isFriend, const KDAvatarComponent& avatar) {
  PoolMgr_ClickPlayerAvatarResponseComponent::RecycleAllClickPlayerAvatarResponseComponent();
  oneComponent = PoolMgr_ClickPlayerAvatarResponseComponent::GetClickPlayerAvatarResponseComponent(player, 1);
  oneComponent->PlaceAt(avatar.GetNode().Position());
  oneComponent->Init(player, 1, isFriend ? kFriendCard : kOtherCard);
}

void MyFriendItemCtrl::OnAwake() {
  // The handlers are added once and read data_ when tapped, so a row that Show gives to another
  // player acts on the new one.
  view->chatButton->onClick.Add(this, [this] { Event_EnterPrivateChat.Raise(data_); });
  view->enterHomeButton->onClick.Add(this, &MyFriendItemCtrl::Visit);
  view->apAvatar->Event_OnAvatarClick.Add(this, [this] { OpenCard(data_, true, *view->apAvatar); });
}

void MyFriendItemCtrl::Show(const data::PlayerData& player) {
  data_ = player;
  view->nameText->SetText(player.nickname());
  view->levelText->SetText(Format("{0}", player.level()));
  view->trophyText->SetText(std::to_string(player.trophy()));
  view->maskImage->SetActive(!player.isonline());
  if (player.isonline()) {
    TextExpansion::SetText(view->timeText, kOnlineText);
  } else {
    // Subtracted before the cast: floats near 1.7 billion are 128 apart, so casting each time
    // first would blur the difference. Offline at 1000 and now 4600 gives 3600 seconds.
    view->timeText->SetText(
        ComUtil::GetTimeStr3(static_cast<float>(TimerMgr::TimestampSecond() - player.offlinetime())));
  }
}

void MyFriendItemCtrl::Visit() {
  GameAnalysisMethod(kVisitEvent);
  Event_EnterPlayerHome.Raise(data_);
  // Off until the answer comes, so that repeated taps do not send the request again.
  view->enterHomeButton->SetInteractable(false);
  VisitOthersModel::RequestVisitOthersBaseCamp(static_cast<int>(data_.userid()), Guarded(this, [this] {
                                                 Debug::Log("参观成员大本营");
                                                 view->enterHomeButton->SetInteractable(true);
                                               }));
}

void SearchItemViewCtrl::OnAwake() {
  view->applyButton->onClick.Add(this, [this] {
    GameAnalysisMethod(kApplyEvent);
    FriendModel::RequestAddFriend(static_cast<int>(data_.userid()));
    // RequestAddFriend marks the user pending before it returns, so the button turns grey without
    // waiting for the reply. With a full friend list no mark is set, and the button stays as it
    // was.
    ShowRequest();
  });
  view->apAvatar->Event_OnAvatarClick.Add(this, [this] { OpenCard(data_, false, *view->apAvatar); });
}

void SearchItemViewCtrl::Show(const data::PlayerData& player) {
  data_ = player;
  view->apAvatar->ShowAvatar(player.avatarurl(), static_cast<int>(player.level()), true);
  ShowFrame(*view->apAvatar, player.supermonthcardflag());
  view->nameText->SetText(player.nickname());
  view->trophyText->SetText(std::to_string(player.trophy()));
  ShowRequest();
}

// Only the looks change: the grey button still takes taps, and RequestAddFriend answers them with
// a tip. Both states are written out, so a row filled again loses its old grey.
void SearchItemViewCtrl::ShowRequest() {
  const bool sent = FriendModel::IsAddFriendPending(static_cast<int>(data_.userid()));
  view->applyButton->GetImage()->SetGrey(sent);
  const Handle<Label> label = view->applyButton->GetNode().GetComponentInChildren<Label>(Inactive::Include);
  label->SetGrey(sent);  // its outline too
  TextExpansion::SetText(label, sent ? kRequestSentText : kAddFriendText);
}

void FriendApplyItem::OnAwake() {
  agressButton->onClick.Add(this, [this] {
    // Tested here because RequestAgreeApplyFriend sends without looking at the cap.
    if (friendData.friendlist_size() >= FriendModel::FriendCap()) {
      return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kFriendsFullText));
    }
    FriendModel::RequestAgreeApplyFriend(data_.player());
  });
  delButton->onClick.Add(this, [this] {
    GameAnalysisMethod(kRejectEvent);
    // The pointer into data_ is needed only during the call, which copies the player into the
    // request.
    FriendModel::RequestRemoveApplyFriend(&data_.player(), false);
  });
  apAvatar->Event_OnAvatarClick.Add(this, [this] { OpenCard(data_.player(), false, *apAvatar); });
}

void FriendApplyItem::Show(const data::FriendApplicationItem& application) {
  data_ = application;
  apAvatar->ShowAvatar(application.player().avatarurl(), static_cast<int>(application.player().level()), true);
  nameText->SetText(application.player().nickname());
  trophyText->SetText(std::to_string(application.player().trophy()));
}

void BlackListItem::OnAwake() {
  // The id goes by value: RemoveBlackList raises the redraw, which can give this row another entry
  // before the call returns.
  delButton->onClick.Add(this, [this] { FriendModel::RemoveBlackList(data_.userID); });
  apAvatar->Event_OnAvatarClick.Add(this, [this] {
    // The stored entry is not a player record, so the card gets one with the id alone; the other
    // fields keep their defaults.
    data::PlayerData player;
    player.set_userid(data_.userID);
    OpenCard(player, false, *apAvatar);
  });
}

void BlackListItem::Show(const BlackPlayerData& entry) {
  data_ = entry;
  apAvatar->ShowAvatar(entry.avatarURL, entry.level, true);
  nameText->SetText(entry.nickName);
  const DateTime blocked = TimeUtil::ConvertTimestampToDateTime(entry.blackTime, TimerMgr::CurrentTimeZone());
  timeText->SetText(Device::ShortDate(blocked.Year(), blocked.Month(), blocked.Day()));
}

void MyFriendSubViewCtrl::OnAwake() {
  TextExpansion::SetText(noFriendText, kNoFriendText);
  myFriendScrollView->Initialize(true);
  // Subscribes when a cell is made; doing it at every Fill would pile up handlers on rows that are
  // used again.
  myFriendScrollView->OnNewCell<MyFriendItemCtrl>([this](MyFriendItemCtrl& row) {
    row.Event_EnterPlayerHome.Add(this, [](const data::PlayerData&) {});
    row.Event_EnterPrivateChat.Add(this, [](const data::PlayerData& player) {
      UIMgr::HideUI<FriendUICtrl>();
      ChatModel::StartPrivateChat(player);
      ChatModel::chatTypeEnum = data::ChatChannelPrivateChat;
      UIMgr::ShowUI<ChatUICtrl>(data::ChatChannelPrivateChat);
    });
  });
}

void MyFriendSubViewCtrl::Init(bool playAnimation) {
  const auto& friends = friendData.friendlist();
  const bool empty = friends.empty();
  noPanel->SetActive(empty);
  myFriendScrollView->SetActive(!empty);
  myFriendScrollView->Fill<MyFriendItemCtrl>(
      std::vector<data::PlayerData>(friends.begin(), friends.end()),
      [](MyFriendItemCtrl& row, const data::PlayerData& player) { row.Show(player); });
  // Has to follow Fill, as PlayEntry walks the rows of the filled list.
  if (playAnimation && !empty) PlayEntry();
}

void MyFriendSubViewCtrl::PlayEntry() {
  // Numbers the rows for a staggered start: with a delayTime of 0.05, the third row has k = 2 and
  // waits 0.1 seconds.
  int k = 0;
  for (const auto& row : myFriendScrollView->ItemList<MyFriendItemCtrl>()) {
    const Vec2 at = row->view->panel->GetComponent<RectTransform>()->AnchoredPosition();
    // The row is put at startY and made transparent now and not by the tween, whose delay would
    // otherwise show it in its final place first.
    row->view->panel->GetComponent<RectTransform>()->SetAnchoredPosition({at.x, startY});
    row->view->canvasGroup->SetAlpha(0);
    Sequence()
        .Append(Tweens::AnchoredMoveY(row->view->panel, 0, moveTime))
        .Join(Tweens::Fade(row->view->canvasGroup, 1, moveTime))
        .SetDelay(delayTime * static_cast<float>(k++));
  }
}

void FriendSearchSubViewCtrl::OnAwake() {
  searchScrollView->Initialize(true);
  TextExpansion::SetText(searchButtonText, kSearchButtonText);
  TextExpansion::SetText(noResultText, kNoResultText);
  inputField->SetText("");
  searchButton->onClick.Add(this, &FriendSearchSubViewCtrl::Search);
}

void FriendSearchSubViewCtrl::Init() {
  const auto& found = FriendModel::searchUserData.list();
  // Tells an empty answer from no search yet: with searching false and no results, neither the
  // text nor the list shows.
  noResultText->SetActive(searching && found.empty());
  searchScrollView->SetActive(!found.empty());
  TextExpansion::SetText(inputFieldText, kSearchHintText);
  searchScrollView->Fill<SearchItemViewCtrl>(
      std::vector<data::PlayerData>(found.begin(), found.end()),
      [](SearchItemViewCtrl& row, const data::PlayerData& player) { row.Show(player); });
}

void FriendSearchSubViewCtrl::Search() {
  // Counted even when the field is empty and nothing is sent.
  for (const int event : kSearchEvents) GameAnalysisMethod(event);
  if (inputField->Text().empty()) return;
  FriendModel::RequestSearchUser(inputField->Text());
  // Nothing is redrawn here; the reply raises Event_DataRefresh, and Init then reads the flag.
  searching = true;
}

void FriendApplySubViewCtrl::OnAwake() {
  applyScrollView->Initialize(true);
  TextExpansion::SetText(applyDeleteButtonText, kRefuseAllText);
  TextExpansion::SetText(applySetDesText, kRefuseAllSwitchText);
  TextExpansion::SetText(noApplyText, kNoApplicationText);
  switchButton->InitState(friendData.refuseapply());
  switchButton->Event_SwitchButtonClick.Add(this, [](bool on) {
    if (on) GameAnalysisMethod(kRefuseSwitchEvent);
    // The state of the switch serves the analysis only; the model flips its own flag.
    FriendModel::RequestOpenOrCloseApplySet();
  });
  applyDeleteButton->onClick.Add(this, [] {
    GameAnalysisMethod(kRefuseAllEvent);
    FriendModel::RequestRemoveApplyFriend(nullptr, true);
  });
}

void FriendApplySubViewCtrl::Init() {
  const auto& applications = friendData.applicationlist();
  const bool empty = applications.empty();
  noPanel->SetActive(empty);
  applyScrollView->SetActive(!empty);
  // Hidden with nothing to refuse, in line with RequestRemoveApplyFriend, which sends nothing for
  // an empty list.
  applyDeleteButton->SetActive(!empty);
  applyScrollView->Fill<FriendApplyItem>(
      std::vector<data::FriendApplicationItem>(applications.begin(), applications.end()),
      [](FriendApplyItem& row, const data::FriendApplicationItem& application) { row.Show(application); });
}

void FriendBlackListSubViewCtrl::OnAwake() {
  blackListScrollView->Initialize(true);
  TextExpansion::SetText(noBlockedText, kNoBlockedText);
}

void FriendBlackListSubViewCtrl::Init() {
  SetActive(true);
  noPanel->SetActive(FriendModel::blackDataList.empty());
  blackListScrollView->Fill<BlackListItem>(FriendModel::blackDataList,
                                           [](BlackListItem& row, const BlackPlayerData& entry) { row.Show(entry); });
}

void FriendUICtrl::OnCreate() {
  TextExpansion::SetText(view->myFriendTapButtonText, kFriendsTabText);
  TextExpansion::SetText(view->searchFriendTapButtonText, kSearchTabText);
  TextExpansion::SetText(view->applyTapButtonText, kApplyTabText);
  TextExpansion::SetText(view->blackListTapButtonText, kBlackListTabText);
  view->myFriendTapButton->onClick.Add(this, [this] {
    // Going to another tab drops the results, so the search tab starts empty the next time.
    FriendModel::searchUserData.Clear();
    ShowTab(FriendUIWindowsEnum::MyFriend);
  });
  view->searchFriendTapButton->onClick.Add(this, [this] {
    // With no results and the flag off, the tab opens without the text for an empty answer.
    // Results are not cleared here, so tapping the open search tab again keeps them.
    friendSearchSubView->searching = false;
    ShowTab(FriendUIWindowsEnum::SearchFriend);
  });
  view->applyTapButton->onClick.Add(this, [this] {
    FriendModel::searchUserData.Clear();
    ShowTab(FriendUIWindowsEnum::ApplyFriend);
  });
  view->blackListTapButton->onClick.Add(this, [this] {
    FriendModel::searchUserData.Clear();
    GameAnalysisMethod(kBlackListTabEvent);
    ShowTab(FriendUIWindowsEnum::BlackList);
  });
  FriendModel::Event_ApplyCountChange.Add(this, [this](int) { SetApplyTabText(); });
}

void FriendUICtrl::OnShow() {
  friendSearchSubView->inputField->SetText("");
  FriendModel::searchUserData.Clear();
  // The tab is chosen when the answer comes. Its flag is ignored: after a failed load the screen
  // opens on the data that the model already has.
  FriendModel::LoadGameDataFromServer(Guarded(this, [this](bool) { DataCallback(); }));
}

void FriendUICtrl::DataCallback() {
  // Waiting applications come first: with one or more the screen opens on their tab, otherwise on
  // the friends.
  FriendModel::friendUIWindowsType =
      FriendModel::ApplyCount() > 0 ? FriendUIWindowsEnum::ApplyFriend : FriendUIWindowsEnum::MyFriend;
  // Stays set while another tab is open, so the entry animation plays when the friends tab is
  // first shown.
  playAnimation = true;
  Refresh();
  // This runs at each opening, and the flag keeps the handler from being added again, which would
  // redraw several times per event.
  if (!std::exchange(listening_, true)) FriendModel::Event_DataRefresh.Add(this, &FriendUICtrl::Refresh);
  SetApplyTabText();
}

// The count stands on the tab button, so it is rewritten whichever tab is open.
void FriendUICtrl::Refresh() {
  SetFriendCount();
  ShowTab(FriendModel::friendUIWindowsType);
}

void FriendUICtrl::SetApplyTabText() {
  const int count = FriendModel::ApplyCount();
  count == 0 ? TextExpansion::SetText(view->applyTapButtonText, kApplyTabText)
             : TextExpansion::SetText(view->applyTapButtonText, kApplyTabCountText, count);
}

void FriendUICtrl::SetFriendCount() {
  // Twelve friends with a cap of 50 read (12/50).
  view->myFriendHasButtonText->SetText(Format("({0}/{1})", friendData.friendlist_size(), FriendModel::FriendCap()));
}

void FriendUICtrl::ApplyStyles() {
  // The order must follow FriendUIWindowsEnum, whose value is the index below: ApplyFriend is 2
  // and picks the third pair.
  const std::pair<Handle<Button>, Handle<Label>> tabs[] = {
      {view->myFriendTapButton, view->myFriendTapButtonText},
      {view->searchFriendTapButton, view->searchFriendTapButtonText},
      {view->applyTapButton, view->applyTapButtonText},
      {view->blackListTapButton, view->blackListTapButtonText}};
  // Resets all four first, so the tab that was selected before needs no tracking.
  for (const auto& [button, label] : tabs) {
    button->GetImage()->SetColor(kNormal.content);
    label->SetColor(kNormal.label);
  }
  view->myFriendHasButtonText->SetColor(kNormal.label);
  const auto& [button, label] = tabs[static_cast<int>(FriendModel::friendUIWindowsType)];
  button->GetImage()->SetColor(kSelected.content);
  label->SetColor(kSelected.label);
  if (FriendModel::friendUIWindowsType == FriendUIWindowsEnum::MyFriend)
    view->myFriendHasButtonText->SetColor(kSelected.label);
}

void FriendUICtrl::ShowTab(FriendUIWindowsEnum tab) {
  // Stored first, because ApplyStyles reads the tab from there and not from the parameter.
  FriendModel::friendUIWindowsType = tab;
  ApplyStyles();
  myFriendSubView->SetActive(tab == FriendUIWindowsEnum::MyFriend);
  friendSearchSubView->SetActive(tab == FriendUIWindowsEnum::SearchFriend);
  friendApplySubView->SetActive(tab == FriendUIWindowsEnum::ApplyFriend);
  friendBlackListSubView->SetActive(tab == FriendUIWindowsEnum::BlackList);
  switch (tab) {
    case FriendUIWindowsEnum::MyFriend:
      // Takes the flag and clears it, so that later redraws fill the list without the animation.
      myFriendSubView->Init(std::exchange(playAnimation, false));
      break;
    case FriendUIWindowsEnum::SearchFriend:
      friendSearchSubView->Init();
      break;
    case FriendUIWindowsEnum::ApplyFriend:
      friendApplySubView->Init();
      break;
    case FriendUIWindowsEnum::BlackList:
      friendBlackListSubView->Init();
      break;
  }
}
