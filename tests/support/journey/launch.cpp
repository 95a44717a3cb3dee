/*
 * Moves the player through login, reconnection and logout by polling the game's launch state and
 * tapping the button it waits for. EnterGame is the common end of the ways in: Reconnect finishes
 * with it, and AwaitReturnToPlay reaches it through Reconnect when needed. The caller's source
 * location is handed down to the waits and most taps.
 */
#include "support/journey/launch.h"

#include "engine/scene/time.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/map_mgr.h"
#include "net/net_mgr.h"
#include "platform/device.h"

namespace {

// Each wait gets this whole limit for itself; it is not shared by a sequence.
constexpr auto kPatience = 60s;
constexpr auto kReconnectLock = 5100ms;

/// The button that the launch is waiting for, if it is one of those on the way of every player.
const char* AwaitedButton() {
  switch (LaunchMgr::CurrentProgress()) {
    case LaunchProgress::RegisterAccount:
      return "touristButton";
    case LaunchProgress::ShowNormalAnnouncement:
      return "closeNormalAnnouncementButton";
    default:
      return nullptr;
  }
}

}  // namespace

bool IsPlaying() {
  return GameMgr::LaunchType() == LaunchTypeEnum::None && GameMgr::GetGameState() != GameState::Login &&
         !MapMgr::loadingMap;
}

void EnterGame(Player& player, Player::Where where) {
  // A game that is already playing ends this wait too, and then no button is tapped.
  player.WaitUntil([] { return IsPlaying() || AwaitedButton(); }, kPatience, where);
  if (const char* button = AwaitedButton()) {
    player.RunFor(500ms);  // its panel pops in
    player.Tap(button, where);
  }
  player.WaitUntil(IsPlaying, kPatience, where);
  player.WaitUntil([] { return !ScreenGestureTool::IsCameraMoving(); }, kPatience, where);
}

void Reconnect(Player& player, Player::Where where) {
  player.WaitUntil([&] { return player.CanTap("reconnectButton"); }, kPatience, where);
  // The button can be tapped by the player's measure before this time is over, so the wait comes
  // between finding and pressing it.
  player.RunFor(kReconnectLock);
  player.Tap("reconnectButton", where);
  EnterGame(player, where);
}

bool LoseTheConnectionAsItEnds(Player& player, int timer, Player::Where where) {
  // The game looks at the network once in this many frames, and drops the connection when it has changed.
  constexpr int kFramesPerNetworkCheck = 32;
  // Integer division makes this 16.
  constexpr std::int64_t kMsPerFrame = 1000 / 60;
  // Waits until at most 2 * 32 * 16 = 1024 ms remain. Reaching the right frame below takes up to
  // about half of that, so the timer is still running then.
  player.WaitUntil(
      [&] { return TimerMgr::GetRemainTimeToMillsecond(timer) <= 2 * kFramesPerNetworkCheck * kMsPerFrame; }, kPatience,
      where);
  // Stops one frame short of a multiple of 32, so that the long frame is the one with the network
  // check.
  player.WaitUntil([] { return (Time::FrameCount() + 1) % kFramesPerNetworkCheck == 0; }, kPatience, where);
  // One frame's length more than the timer has left: 500 ms remaining give a frame of 0.516 s,
  // which is sure to pass the timer's end.
  const auto frame = Player::Seconds((TimerMgr::GetRemainTimeToMillsecond(timer) + kMsPerFrame) / 1000.0);
  // Whatever the present value is, the new one differs from it, which the check needs to see a
  // change.
  Device::Facts().reachability = Device::Facts().reachability == NetworkReachability::CarrierData
                                     ? NetworkReachability::LocalAreaNetwork
                                     : NetworkReachability::CarrierData;
  player.RunFor(frame, frame);
  return !GameMgr::GameNetMgr().IsConnected();
}

void AwaitReturnToPlay(Player& player, Player::Where where) {
  // Without this wait, the next one would be met at once by the play that has not ended yet.
  player.WaitUntil([] { return !IsPlaying(); }, kPatience, where);
  player.WaitUntil([&] { return IsPlaying() || player.CanTap("reconnectButton"); }, kPatience, where);
  if (!IsPlaying()) Reconnect(player, where);
}

void WaitForStep(Player& player, LaunchProgress step, Player::Where where) {
  player.WaitUntil([step] { return LaunchMgr::CurrentProgress() == step; }, kPatience, where);
}

void LogOut(Player& player, Player::Where where) {
  // A log-out button that can be tapped means the settings are open, so the avatar is skipped.
  if (!player.CanTap("logOutButton")) player.Tap("BaseCampUI/avatarButton", where);
  player.Tap("logOutButton", where);
  player.Tap("ConfirmUI/okButton", where);
  WaitForStep(player, LaunchProgress::RegisterAccount, where);
}
