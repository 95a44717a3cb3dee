// Reminds a player who has left the app of what is ready. Coming back cancels every reminder.

#include "base/clock.h"
#include "base/debug.h"
#include "engine/scene/component.h"
#include "game/account/action_points/action_point_model.h"
#include "game/app/game_mgr.h"
#include "game/companion/vuzi_model.h"
#include "game/creatures/fixed_output.h"
#include "game/shop/lottery_model.h"
#include "l10n/l10_mgr.h"
#include "platform/services/services.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"

namespace {

// The id ties a notification to its registered channel, so both take it from the same constant.
// The title names the channel and also heads each notification sent on it.
struct Channel {
  const char* id;
  TextId title;
};

constexpr Channel kActionChannel{"channel_action", 209000040};
constexpr Channel kOutputChannel{"channel_hangUp", 209000041};
constexpr Channel kComeBackChannel{"channel_notOnline", 209000042};

constexpr TextId kActionPointsText = 209000035;
constexpr TextId kComeBackText = 209000039;
constexpr TextId kFreeDrawText = 209000043;
// Buildings of other kinds get no reminder. The two gold kinds share one text.
constexpr std::pair<int, TextId> kMineTexts[] = {{ObjectKind::kGoldMine, 209000036},
                                                 {ObjectKind::kSecondGoldMine, 209000036},
                                                 {ObjectKind::kDiamondMine, 209000037},
                                                 {ObjectKind::kLotteryMine, 209000038}};

// A week, 604800 seconds, which a float holds exactly.
constexpr float kComeBackSeconds = 7 * 24 * 60 * 60;

void LogReceived(int id, const Notification& notification) {
  Debug::Log(
      Format("Notification received : {0}\n\n Notification received: \n .Title: {1}\n .Body: {2}\n .Channel: {3}", id,
             notification.title, notification.text, notification.channelId));
}

void ApplyNotificationCenter() {
  for (const Channel& channel : {kActionChannel, kOutputChannel, kComeBackChannel}) {
    const std::string name = L10Mgr::GetText(channel.title);
    Services::Notifications().RegisterChannel({channel.id, name, NotificationChannel::Importance::High, name});
  }
  Services::Notifications().onReceived = LogReceived;
}

// Leaving the app schedules the reminders and coming back cancels them. Waking up cancels as well,
// since reminders from an earlier run may still be pending and their ids are not in `scheduled_`.
class NotificationMgr : public Component {
  void OnAwake() override {
    Debug::LogWarning("Registering notifications");
    ApplyNotificationCenter();
    RemoveAllNotification();
  }

  void OnPause(bool paused) override {
    // Only leaving is skipped during login; a return is handled in every state, so pending
    // reminders are still cancelled.
    if (paused && GameMgr::GetGameState() == GameState::Login) return;
    Debug::LogWarning(Format("Notifications: paused = {0}", paused));
    if (paused) return SendReminders();
    StopAllNotification();
    RemoveAllNotification();
  }

  void SendReminders() {
    for (const ProCollectData& mines : MapMgr::GetDefensiveSenceResBuildingDataList()) {
      const int objectType = TableDataMgr::GetSingleMapObjectTableData(mines.id)->objectType;
      for (const auto& [kind, text] : kMineTexts) {
        // Each matching mine is scheduled by itself, so two gold mines with time remaining give
        // two reminders with the same text.
        if (kind == objectType) SendNotification(kOutputChannel, text, mines.remainTime);
      }
    }
    SendNotification(kOutputChannel, kFreeDrawText, LotteryModel::GetRemainingTime(data::VariableLottery));
    SendNotification(kActionChannel, kActionPointsText, ActionPointModel::GetActionPointToFullNeedTime());
    SendNotification(kComeBackChannel, kComeBackText, kComeBackSeconds);
  }

  void SendNotification(const Channel& channel, TextId text, float delaySeconds) {
    // Whatever has no time left when the player leaves gets no reminder.
    if (delaySeconds <= 0) return;
    const std::string companion = VuziModel::SelfVuziName();
    // The platform takes a point in time and not a delay: 90 seconds become the present Unix time
    // plus 90000 milliseconds. The returned id is kept for `StopAllNotification`.
    scheduled_.push_back(Services::Notifications().Schedule({channel.id, L10Mgr::GetText(channel.title, companion),
                                                             L10Mgr::GetText(text, companion),
                                                             Clock::UnixMs() + std::llround(delaySeconds * 1000.0)}));
  }

  void StopAllNotification() {
    // The list is emptied before the first cancel while the loop walks the old ids, so each id is
    // cancelled once and a second call finds none.
    for (const int id : std::exchange(scheduled_, {})) Services::Notifications().Cancel(id);
  }

  // Reaches further than `StopAllNotification`, as it does not depend on the ids in `scheduled_`.
  // The list is cleared too, so that it holds no ids of cancelled reminders.
  void RemoveAllNotification() {
    Services::Notifications().CancelAll();
    scheduled_.clear();
  }

  std::vector<int> scheduled_;
};

}  // namespace

REGISTER_COMPONENT(NotificationMgr)
