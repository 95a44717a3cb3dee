/*
 * Shows the card of actions for a player, such as visit, report, block and add or delete a friend,
 * and sizes a second panel whose buttons are picked by bit flags. Cards are borrowed from one
 * pool, filled by InitChat or Init, and go back when Close has played the hiding animation. The
 * chat layout keeps its player in `data` and the friend layout in `playerData`; the button
 * handlers read these when pressed, so a card must be filled before it is used. A caller places
 * the card and subscribes to its report event after filling it.
 */
#include "game/chat/player_card.h"

#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/chat/chat_lines.h"
#include "game/chat/chat_model.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/friends/friend_model.h"
#include "game/friends/friend_ui_ctrl.h"
#include "game/map/model/visit_others_model.h"
#include "game/ranking/leaderboard_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "ui/dialogs/confirm_ui_ctrl.h"

REGISTER_COMPONENT(ClickPlayerAvatarResponseComponent)
REGISTER_COMPONENT(PlayerMoreMsgView)
REGISTER_COMPONENT(PlayerMoreMsgCtrl)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;

// The deletion's buttons have texts of their own: their ids in the friend series hold the countdowns' forms.
constexpr TextId kBlackListText{201000013}, kReportText{201000012}, kVisitText{201000014}, kAddFriendText{201000011},
    kDeleteText{208000072}, kDeleteTitle{204000016}, kDeleteQuestion{204000017}, kCancelText{208000075};
constexpr int kVisitEvent = 1712, kVisitEvent2 = 11606, kReportEvent = 1713, kAddFriendEvent = 1711,
              kAddFriendEvent2 = 11607, kDeleteEvent = 1601, kDeleteEvent2 = 11504;
constexpr float kButtonHeight = 65, kDetailsFrame = 45, kDetailsWidth = 190;

// Cards are reused, so one may still carry the buttons, scale and player of its last use. Whatever
// differs between players has to be set again on filling.
ViewPool<ClickPlayerAvatarResponseComponent> pool{"ClickPlayerAvatarResponseComponent", PoolMgr::TipCanvas};

// Outside these two states the chat layout offers a visit only in private chat.
bool OnOwnMap() {
  const GameState state = GameMgr::GetGameState();
  return state == GameState::MainScene || state == GameState::FightDefMap;
}

}  // namespace

void ClickPlayerAvatarResponseComponent::OnAwake() {
  TextExpansion::SetText(pullBlackButtonText, kBlackListText);
  TextExpansion::SetText(reportButtonText, kReportText);
  TextExpansion::SetText(visitButtonText, kVisitText);
  TextExpansion::SetText(addFriendButtonText, kAddFriendText);
  TextExpansion::SetText(deleteButtonText, kDeleteText);
  TextExpansion::SetText(visitFriendButtonText, kVisitText);
  TextExpansion::SetText(isFriendButtonText, kAddFriendText);
  // Wraps a button's work so that the card closes after it. The work is captured by copy because
  // the handler outlives this function.
  const auto then = [this](auto work) {
    return [this, work] {
      work();
      Close();
    };
  };
  // The event is raised only while the leaderboard exists; the visit itself is requested from any
  // screen.
  visitButton->onClick.Add(this, then([this] {
                             if (UIMgr::GetUI<LeaderboardUICtrl>()) Event_OnVisitButtonClick.Raise(data);
                             GameAnalysisMethod(kVisitEvent);
                             GameAnalysisMethod(kVisitEvent2);
                             VisitOthersModel::RequestVisitOthersBaseCamp(static_cast<int>(data.userid()));
                           }));
  pullBlackButton->onClick.Add(this, then([this] {
                                 if (UIMgr::GetUI<LeaderboardUICtrl>()) Event_PullBlackButtonClick.Raise(data);
                                 FriendModel::AddBlackList(data);
                               }));
  // The card sends no report itself: it raises the event whichever screen is open and leaves the
  // rest to the subscriber. Only the analytics call depends on the chat.
  reportButton->onClick.Add(this, then([this] {
                              Event_OnReportButtonClick.Raise(data);
                              if (UIMgr::GetUI<ChatUICtrl>()) GameAnalysisMethod(kReportEvent);
                            }));
  addFriendButton->onClick.Add(this, then([this] {
                                 if (UIMgr::GetUI<LeaderboardUICtrl>()) Event_OnAddFriendButtonClick.Raise(data);
                                 if (UIMgr::GetUI<ChatUICtrl>()) {
                                   GameAnalysisMethod(kAddFriendEvent);
                                   GameAnalysisMethod(kAddFriendEvent2);
                                 }
                                 FriendModel::RequestAddFriend(static_cast<int>(data.userid()));
                               }));
  // Belongs to the friend layout and so reads `playerData`. Nothing is deleted here: the press
  // only opens a question, and the card closes while the dialog stays up.
  deleteButton->onClick.Add(this, then([this] {
                              if (UIMgr::GetUI<FriendUICtrl>()) {
                                GameAnalysisMethod(kDeleteEvent);
                                GameAnalysisMethod(kDeleteEvent2);
                              }
                              auto dialog = UIMgr::ShowUI<ConfirmUICtrl>();
                              dialog->SetTitle(L10Mgr::GetText(kDeleteTitle))
                                  .SetDes(L10Mgr::GetText(kDeleteQuestion, playerData.nickname()))
                                  .SetOkAndCancelButtonText(L10Mgr::GetText(kDeleteText), L10Mgr::GetText(kCancelText),
                                                            "button_red")
                                  .SetParams(playerData);
                              // The answer goes to FriendModel and not to the card, which may
                              // already be serving another player by then.
                              dialog->Event_ConfirmUIResponse = FriendModel::Event_ConfirmUIDeleteResponseHandler;
                            }));
  visitFriendButton->onClick.Add(
      this, then([this] { VisitOthersModel::RequestVisitOthersBaseCamp(static_cast<int>(playerData.userid())); }));
}

// Private chat offers only the visit. Elsewhere, a stranger's card on the player's own map shows
// visit, block, report and add friend; for a friend, isFriendButton takes the place of
// addFriendButton.
void ClickPlayerAvatarResponseComponent::InitChat(const data::PlayerData& player, int direction) {
  panelAnimation = chatPanelAnimation;
  chatPanelAnimation->SetActive(true);
  friendPanelAnimation->SetActive(false);
  visitButton->SetActive(true);
  const bool privateChat = ChatModel::chatTypeEnum == data::ChatChannelPrivateChat;
  const bool offerAll = !privateChat;
  visitButton->SetActive(privateChat || OnOwnMap());
  pullBlackButton->SetActive(offerAll);
  reportButton->SetActive(offerAll);
  const bool isFriend = static_cast<bool>(FriendModel::GetPlayerData(static_cast<int>(player.userid())));
  addFriendButton->SetActive(offerAll && !isFriend);
  isFriendButton->SetActive(offerAll && isFriend);
  // The chat layout's handlers act on this copy; `playerData` keeps its earlier value.
  data = player;
  Mirror(direction, {addFriendButton->GetNode(), reportButton->GetNode(), pullBlackButton->GetNode(),
                     visitButton->GetNode(), isFriendButton->GetNode()});
  // Without a mask nothing behind the card catches a press outside it, which is why OnUpdate
  // watches for one.
  TransformExpansion::PlayUIAnimation(panelAnimation, UIAnimationEnum::Appear).SetMaskEnable(false);
  // Drops the subscribers of the card's earlier use, so a report does not reach them too.
  // Subscribing before this call would be lost.
  Event_OnReportButtonClick.Clear();
}

// Exactly one button shows: visit when `type` is -1, delete for any other value. Only `playerData`
// is set, which is what both of their handlers read.
void ClickPlayerAvatarResponseComponent::Init(const data::PlayerData& player, int direction, int type) {
  playerData = player;
  panelAnimation = friendPanelAnimation;
  friendPanelAnimation->SetActive(true);
  chatPanelAnimation->SetActive(false);
  visitFriendButton->SetActive(type == -1);
  deleteButton->SetActive(type != -1);
  Mirror(direction, {deleteButton->GetNode(), visitFriendButton->GetNode()});
  TransformExpansion::PlayUIAnimation(panelAnimation, UIAnimationEnum::Appear).SetMaskEnable(false);
  Event_OnReportButtonClick.Clear();
}

// A `direction` of 1 opens downwards; any other value opens upwards.
void ClickPlayerAvatarResponseComponent::Mirror(int direction, const std::vector<Handle<Node>>& buttons) {
  // Opening upwards, the panel is flipped and each button flipped back, so that the order reads the same.
  const Vec3 flip = direction == 1 ? Vec3{1} : Vec3{1, -1, 1};
  panel->SetLocalScale(flip);
  for (const Handle<Node>& button : buttons) {
    // The panel's -1 times the button's own -1 gives 1, so the button's text stays upright.
    button->SetLocalScale(flip);
    if (direction == 1) {
      button->SetAsLastSibling();
    }
  }
  if (direction != 1) {
    // Runs backwards because each button goes to the very front: for A, B, C the moves are C, B,
    // A, which leaves A, B, C.
    for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) (*button)->SetAsFirstSibling();
  }
}

// A press anywhere but on the card closes it, on the screen under it as on the map, so that the card never outlives
// the screen that opened it; its own buttons close it when they have done their work.
void ClickPlayerAvatarResponseComponent::OnUpdate() {
  // A card that was never filled has no panel to test against, so its presses are ignored.
  if (!panelAnimation || !Input::GetMouseButtonDown()) return;
  if (!panelAnimation->GetComponent<RectTransform>()->ContainsScreenPoint(Input::PointerPosition())) Close();
}

// Moves the panel within the card, not the card's own node.
void ClickPlayerAvatarResponseComponent::PlaceAt(Vec3 worldPosition) { panel->SetPosition(worldPosition); }

void ClickPlayerAvatarResponseComponent::Close() {
  if (!panelAnimation)
    return PoolMgr_ClickPlayerAvatarResponseComponent::RecycleOneClickPlayerAvatarResponseComponent(*this);
  // The card is recycled only once it has vanished; sooner, the pool could lend it out again in
  // the middle of the animation.
  TransformExpansion::PlayUIAnimation(panelAnimation, UIAnimationEnum::Hide).OnUIComplete(Guarded(this, [this] {
    PoolMgr_ClickPlayerAvatarResponseComponent::RecycleOneClickPlayerAvatarResponseComponent(*this);
  }));
}

namespace PoolMgr_ClickPlayerAvatarResponseComponent {

// Carries over only id, name, level and picture. The other fields, such as the guild, keep their
// protobuf defaults, and subscribers to the card's events see them that way.
Loan<ClickPlayerAvatarResponseComponent> GetClickPlayerAvatarResponseComponent(const PlayerChatData& line,
                                                                               int direction) {
  data::PlayerData player;
  player.set_userid(line.userId);
  player.set_nickname(line.playerName);
  player.set_level(line.level);
  player.set_avatarurl(line.AvatarURL());
  return GetClickPlayerAvatarResponseComponent(player, direction);
}

Loan<ClickPlayerAvatarResponseComponent> GetClickPlayerAvatarResponseComponent(const data::PlayerData& player,
                                                                               int direction) {
  Loan<ClickPlayerAvatarResponseComponent> card = pool.Get();
  // The last sibling is drawn on top, so a reused card is not hidden behind others under the same
  // parent.
  card->GetNode().SetAsLastSibling();
  card->InitChat(player, direction);
  return card;
}

void RecycleAllClickPlayerAvatarResponseComponent() { pool.RecycleAll(); }

void RecycleOneClickPlayerAvatarResponseComponent(Handle<ClickPlayerAvatarResponseComponent> card) {
  pool.RecycleOne(card);
}

}  // namespace PoolMgr_ClickPlayerAvatarResponseComponent

// Bits 0 to 3 of `flags` show pullBackButton, reportButton, visitButton and leaveButton. Higher
// bits show nothing but stay in `type`.
void PlayerMoreMsgCtrl::OnShow(int flags) {
  type = flags;
  TransformExpansion::PlayUIAnimation(playerMoreMsgView->panelImage, UIAnimationEnum::Appear)
      .SetMaskEnable(true)
      .SetMaskClickCallBack(Guarded(this, [this] {
        // Hide() waits for the animation's end, or the panel would disappear at once.
        TransformExpansion::PlayUIAnimation(playerMoreMsgView->panelImage, UIAnimationEnum::Hide)
            .OnUIComplete(Guarded(this, [this] { Hide(); }));
      }));
  int shown = 0;
  // The position in this list is the button's bit, so reordering it changes what callers' flags
  // mean.
  const std::vector<Handle<Button>> buttons{playerMoreMsgView->pullBackButton, playerMoreMsgView->reportButton,
                                            playerMoreMsgView->visitButton, playerMoreMsgView->leaveButton};
  for (size_t bit = 0; bit < buttons.size(); ++bit) {
    const bool on = (flags >> bit & 1) != 0;
    buttons[bit]->SetActive(on);
    shown += on;
  }
  // With flags 5, bits 0 and 2 show two buttons: 45 + 65 * 2 gives a height of 175. With no button
  // the frame's 45 remains.
  const Vec2 size{kDetailsWidth, kDetailsFrame + kButtonHeight * static_cast<float>(shown)};
  playerMoreMsgView->bgImage->GetRect().SetSize(size);
  playerMoreMsgView->panelImage->GetComponent<RectTransform>()->SetSize(size);
}
