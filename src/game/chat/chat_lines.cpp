/*
 * Runs a line's translation and a channel's send cooling. A line goes from untranslated through
 * Translating to success or failure; an arrived translation raises Event_Translated, and asking
 * for it again raises the event once more without a new request. A failed line is tried afresh by
 * the next StartTranslate. Cooling runs on a timer whose id the ChatConfiguration keeps.
 */
#include "game/chat/chat_lines.h"

#include "framework/com_util/constants.h"
#include "framework/timer_mgr.h"
#include "game/chat/chat_model.h"
#include "game/chat/translator.h"
#include "tables/game_constants.h"

void ChatBaseData::SetCurrentString(std::string_view text) {
  currentString_.clear();
  for (const char c : text) {
    if (c == ' ') {
      currentString_ += ChatModel::No_Breaking_Space;
    } else {
      currentString_ += c;
    }
  }
  showTranslation_ = false;
}

void ChatBaseData::SetShowTranslation(bool on) {
  showTranslation_ = on;
  if (on) StartTranslate();
}

void ChatBaseData::StartTranslate() {
  if (translteState == TranslateState::TranslateSucceed) return Event_Translated.Raise();
  if (translteState == TranslateState::Translating) return;
  if (msgAttributes == data::ChatMessageTypeNil || msgAttributes == data::ChatMessageTypeImg) return;
  if (currentString_.empty()) {
    translteState = TranslateState::TranslateSucceed;
    return;
  }
  // Set before the call, so that an answer given inside Translate itself is not overwritten, and a
  // second request meanwhile stops at the check above.
  translteState = TranslateState::Translating;
  // The line may be gone from every list by the time the answer comes; it still takes it.
  Translator::Translate(
      currentString_, ComUtil::DEVICE_LANGUAGE,
      [line = shared_from_this()](bool success, const std::string& source, const std::string& result) {
        line->TranslateCallback(success, source, result);
      });
}

void ChatBaseData::TranslateCallback(bool success, const std::string&, const std::string& result) {
  if (!success) {
    translteState = TranslateState::TranslateFailed;
    return;
  }
  translteState = TranslateState::TranslateSucceed;
  translateString = result;
  Event_Translated.Raise();
}

PlayerChatDataGroup::PlayerChatDataGroup(int partnerId) : userID(partnerId) {
  // A channel's list, with partner 0, keeps -1 until ApplyLimits gives it a cap.
  if (partnerId != 0) MaxMsgAmount = ConstValue(GameConst::kPrivateChatKept);
}

float ChatConfiguration::RemianCoolingTime() const {
  if (TimerMgr::GetTimerStatus(coolingTimer) == TimerStatus::Closed) return 0;
  return TimerMgr::GetRemainTimeToSecond(coolingTimer);
}

void ChatConfiguration::OpenCoolingTimer() {
  if (coolingTime < 1) return;
  TimerMgr::CloseIfOpen(coolingTimer);
  // The callback holds copies of the channel and the handler, so it does not need this object to
  // outlive the timer.
  coolingTimer = TimerMgr::StartOneTimerWithSecond(
      static_cast<float>(coolingTime),
      [channel = type, end = OnCoolingTimeEnd] {
        if (end) end(channel);
      },
      true);
}
