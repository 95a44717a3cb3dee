/*
 * Shows a small menu of actions beside an avatar in a list. Show keeps a copy of the player, then
 * places and animates the menu; the four buttons, wired once in OnAwake, act on whichever player
 * is kept at the moment of the press. Each of them goes through OnPress, which ends in Close.
 */
#include "game/pvp/screens/record_avatar_menu.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/animation/interface_animations.h"
#include "game/chat/report_ui_ctrl.h"
#include "game/friends/friend_model.h"
#include "game/map/model/visit_others_model.h"

REGISTER_COMPONENT(RecordAvatarMenu)

namespace {

/// Smaller ids are the server's own opponents.
constexpr uint32_t kFirstPlayerId = 1000001;
constexpr Vec3 kBesideAvatar{0.55f, 0, 0};
constexpr float kLargestShift = 110;

constexpr int kAddFriendEvent = 2706;
constexpr int kVisitEvent = 2707;
constexpr int kReportEvent = 2708;
constexpr int kBlockEvent = 2709;

}  // namespace

void RecordAvatarMenu::OnAwake() {
  trigger->onClick.Add(this, &RecordAvatarMenu::Close);
  OnPress(*addFriendButton, kAddFriendEvent, [this] { FriendModel::RequestAddFriend(player_.userid()); });
  OnPress(*visitButton, kVisitEvent, [this] { VisitOthersModel::RequestVisitOthersBaseCamp(player_.userid()); });
  OnPress(*reportButton, kReportEvent, [this] { UIMgr::ShowUI<ReportUICtrl>(player_); });
  OnPress(*blockButton, kBlockEvent, [this] { FriendModel::AddBlackList(player_); });
}

void RecordAvatarMenu::OnPress(Button& button, int analyticsEvent, Action action) {
  button.onClick.Add(this, [this, analyticsEvent, action] {
    GameAnalysisMgr::GameAnalysisMethod(analyticsEvent);
    action();
    Close();
  });
}

void RecordAvatarMenu::Show(const data::PlayerData& player, Vec3 avatarPosition, float listHeight) {
  // Refused before anything changes, so a menu already open keeps its player and place.
  if (player.userid() < kFirstPlayerId) return;
  player_ = player;
  SetActive(true);
  GetNode().SetPosition(avatarPosition + kBesideAvatar);
  // Read after SetPosition, whose result it measures. In a list 800 high, an anchored y of 200
  // gives 0.5 and shifts the content by -55; a y of -400 shifts it by the full 110.
  const float height = GetComponent<RectTransform>()->AnchoredPosition().y / (listHeight / 2);
  menuContent->SetAnchoredPosition({menuContent->AnchoredPosition().x, -height * kLargestShift});
  AnimMgr::PlayDialogAnimation_Show(GetNode());
}

void RecordAvatarMenu::Close() {
  if (ActiveSelf()) AnimMgr::PlayDialogAnimation_Hide(GetNode());
}
