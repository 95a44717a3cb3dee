/*
 * Keeps the player's mails in one table, filled from the server's list, from pushes and from the
 * device's cache, with an unread count beside it. Login or reconnection zeroes the count and asks
 * for the list; the reply rebuilds the table, records its account in `listOwner` and then adds the
 * cached mails that the server did not send. Selecting or claiming a mail changes its state
 * through MailStateChange, which adjusts the count and raises the events, while a request tells
 * the server.
 */
#include "game/mail/mail_model.h"

#include <algorithm>

#include "base/debug.h"
#include "base/json.h"
#include "framework/player_profile.h"
#include "framework/time_util.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/rewards.h"
#include "game/map/land/seal_locks.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "schema/member_name.h"

namespace {

constexpr int kPushEvent = 11813, kMonthCardEvent = 11814;
constexpr int kLongMonthCardDays = 31;

/// Text ids travel in 64 bits, of which the low 32 are the id.
std::string TextOf(std::uint64_t id, const std::string& text) {
  // Zero means that the server sent the text itself. An id of 4294967301, which is 2^32 + 5, looks
  // up text 5.
  return id != 0 ? L10Mgr::GetText(TextId{static_cast<int>(static_cast<std::uint32_t>(id))}) : text;
}

}  // namespace

namespace MailModel {

// Type and status are cast without a check, so both enums must keep the server's numbering.
MailData FromServer(const data::MailItem& mail) {
  MailData record{.onlyId = mail.onlyid(),
                  .title = TextOf(mail.titleid(), mail.title()),
                  .content = TextOf(mail.contentid(), mail.content()),
                  .type = static_cast<MailType>(mail.type()),
                  .state = static_cast<MailStatus>(mail.status()),
                  .time = mail.time()};
  for (const auto& item : mail.reward()) {
    record.rewardList.push_back({static_cast<int>(item.id()), static_cast<int>(item.count())});
  }
  return record;
}

std::string TimeText(const MailData& mail) {
  return TimeUtil::ConvertTimestampToDateTime(mail.time, TimerMgr::CurrentTimeZone()).ToString("yyyy-MM-dd");
}

namespace {

// Kept by hand rather than derived from the table, so code that adds an unread mail or changes a
// state must adjust it.
int unReadMailCount = 0;
/// The account whose list has arrived since its login; 0 before. Only then may its cache be written.
int listOwner = 0;

void AddUnread(int count) { SetUnReadMailCount(unReadMailCount + count); }

/// The newer copy of a repeated id replaces the older one in its place.
void Put(const Ref<MailData>& mail) {
  // Only the table's entry is swapped: `mailDataList` holds the older copy until GetMailDataList
  // builds it again.
  if (const auto held = mailDataDict.Find(mail->onlyId)) {
    *held = mail;
  } else {
    mailDataDict.Add(mail->onlyId, mail);
  }
}

void ReportMonthCard(const MailData& mail) {
  if (mail.type != MailType::MonthCard || mail.rewardList.empty()) return;
  // The first reward's count alone decides: 30 reports "101", 31 reports "102".
  GameAnalysisMgr::GameAnalysisMethod(kMonthCardEvent,
                                      std::string(mail.rewardList.front().count < kLongMonthCardDays ? "101" : "102"));
}

// The local state has already changed when the reply comes, so success needs no work and an error
// is only logged.
ServerCallback UpdateReply() {
  return OnReply([] {}).OnError([](int code) {
    Debug::LogErrorFormat("请求更新邮件 服务器返回错误码 : {0}",
                          Schema::MemberName(static_cast<network::Status>(code)));
  });
}

// Claims one or many mails in a single request. What the player gains comes from the server's
// reply, not from the mails' own `rewardList`.
void SendReward(const std::vector<std::string>& ids) {
  network::GetMailRewardAndDeleteEvent event;
  for (const std::string& id : ids) event.add_list(id);
  const auto onReward = OnReply<network::CommonRewardResponse>([](const network::CommonRewardResponse& reply) {
    ComUtil::ReceiveServerReward(reply.reward());
    ComUtil::ShowGainNewObjectUI(reply.reward());
  });
  GameMgr::GameNetMgr().Send(cmd::GetMailReward, event, onReward.OnError([](int code) {
    Debug::LogErrorFormat("请求更新邮件 服务器返回错误码 : {0}",
                          Schema::MemberName(static_cast<network::Status>(code)));
  }));
}

void RequestMailListCallback(int code, const data::MailData& reply) {
  if (code != network::StatusSuccess) {
    Debug::LogErrorFormat("请求所有邮件 服务器返回错误码 : {0}",
                          Schema::MemberName(static_cast<network::Status>(code)));
    return;
  }
  // Cleared only after a good reply; a failed one leaves the table as it was and `listOwner` at 0,
  // so nothing is saved.
  mailDataDict.clear();
  for (const data::MailItem& item : reply.list()) {
    const auto mail = MakeRef<MailData>(FromServer(item));
    Put(mail);
    if (mail->state == MailStatus::NotRead) AddUnread(1);
  }
  listOwner = PlayerModel::AccountData().userId;
  // Must come after the server's mails: only ids still absent are added, so the server's copy wins
  // over the cached one.
  LoadLocalCacheData();
}

void LoadFromLogin(const network::GetLoginDataResponse&) {
  // The mails of an account that was logged in before must neither show nor reach this account's cache.
  if (listOwner != PlayerModel::AccountData().userId) {
    mailDataDict.clear();
    mailDataList.clear();
  }
  // Closes saving until the new list is in. A save before that could overwrite the cache with a
  // table that lacks the cached mails.
  listOwner = 0;
  // The reply adds its unread mails to the count one by one, so it has to start from zero.
  SetUnReadMailCount(0);
  RequestMailList();
}

}  // namespace

bool HasMail() { return !mailDataDict.empty(); }

int UnReadMailCount() { return unReadMailCount; }

void SetUnReadMailCount(int count) {
  unReadMailCount = count;
  Event_MailUnReadCountChange.Raise(count);
}

// Three passes over the table give the three groups without a sort, which keeps the table's order
// inside each. The first pass also clears every selection. A mail in state Delete gets into no
// group.
void GetMailDataList(const std::function<void()>& callback) {
  mailDataList.clear();
  for (const auto& [id, mail] : mailDataDict) {
    mail->isSelect = false;
    if (mail->state == MailStatus::NotRead) mailDataList.push_back(mail);
  }
  for (const auto& [id, mail] : mailDataDict) {
    if (mail->state == MailStatus::NotReceived) mailDataList.push_back(mail);
  }
  for (const auto& [id, mail] : mailDataDict) {
    if (mail->state == MailStatus::Read || mail->state == MailStatus::Received) mailDataList.push_back(mail);
  }
  if (callback) callback();
}

void MailDataSelected(const Ref<MailData>& mail) {
  mail->isSelect = true;
  // Only the first opening reaches the server and lowers the count; selecting the mail again just
  // marks it.
  if (mail->state != MailStatus::NotRead) return;
  // With nothing to claim, the server can drop the mail at once, and the local copy lives on as
  // Read. A mail with a reward becomes NotReceived and stays on the server until it is claimed.
  if (!HasReward(*mail)) {
    network::DeleteMailWithoutRewardEvent event;
    event.set_onlyid(mail->onlyId);
    GameMgr::GameNetMgr().Send(cmd::DeleteMail, event, UpdateReply());
    MailStateChange(mail->onlyId, MailStatus::Read);
  } else {
    network::UpdateMailStateEvent event;
    event.set_onlyid(mail->onlyId);
    GameMgr::GameNetMgr().Send(cmd::UpdateMailState, event, UpdateReply());
    MailStateChange(mail->onlyId, MailStatus::NotReceived);
  }
}

void MailStateChange(const std::string& onlyId, MailStatus state) {
  const auto held = mailDataDict.Find(onlyId);
  if (!held) return;
  // A Ref of its own keeps the mail alive for the last event, whatever the handlers of the count
  // event do to the table.
  const Ref<MailData> mail = *held;
  const MailStatus old = std::exchange(mail->state, state);
  // A mail leaves the count once. NotRead to NotReceived takes one off, and the later step to
  // Received takes none; a direct claim from NotRead takes its one here. Read and NotReceived
  // lower the count whatever the old state was, so callers may pass them only for an unread mail.
  if (state == MailStatus::Read || state == MailStatus::NotReceived ||
      (state == MailStatus::Received && old == MailStatus::NotRead)) {
    AddUnread(-1);
  }
  Event_MailDataStateChange.Raise(mail);
}

// Expects a mail that is still to be claimed, since neither state nor reward is tested here. The
// state changes before the request goes out, so a ReceiveAllMail that follows passes this mail
// over.
void ReceiveOneMail(const Ref<MailData>& mail) {
  MailStateChange(mail->onlyId, MailStatus::Received);
  ReportMonthCard(*mail);
  SendReward({mail->onlyId});
}

void ReceiveAllMail() {
  std::vector<std::string> ids;
  for (const auto& [id, mail] : mailDataDict) {
    // Unread mails can be claimed without being opened; MailStateChange then takes them off the
    // count.
    const bool claimable =
        mail->state == MailStatus::NotRead || mail->state == MailStatus::Read || mail->state == MailStatus::NotReceived;
    if (!HasReward(*mail) || !claimable) continue;
    MailStateChange(id, MailStatus::Received);
    ReportMonthCard(*mail);
    ids.push_back(id);
  }
  if (!ids.empty()) SendReward(ids);
}

void DeleteOneMailData(const Ref<MailData>& mail) {
  switch (mail->state) {
    case MailStatus::NotRead:
    case MailStatus::NotReceived:
      Debug::LogError("未读/未领取 禁止被删除");
      break;
    case MailStatus::Read:
    case MailStatus::Received:
      mailDataDict.erase(mail->onlyId);
      break;
    case MailStatus::Delete:
      break;
  }
}

void DeleteAllMailData() {
  // The count is built anew from the unread mails that stay: with two unread and one read, it goes
  // 0, 1, 2 and the read one is erased.
  SetUnReadMailCount(0);
  std::vector<std::string> gone;
  for (const auto& [id, mail] : mailDataDict) {
    if (mail->state == MailStatus::NotReceived) continue;
    if (mail->state == MailStatus::NotRead) {
      AddUnread(1);
      continue;
    }
    // Ids are gathered first, because erasing here would change the table while the loop walks it.
    gone.push_back(id);
  }
  for (const std::string& id : gone) mailDataDict.erase(id);
}

void SaveLocalCacheData() {
  if (listOwner == 0 || listOwner != PlayerModel::AccountData().userId) return;
  std::vector<MailData> kept;
  for (const auto& [id, mail] : mailDataDict) {
    // Unread and unclaimed mails are left out, as the server sends them again. An empty list is
    // written too, so that deleted mails also leave the cache.
    if (mail->state == MailStatus::Read || mail->state == MailStatus::Received) kept.push_back(*mail);
  }
  PlayerProfile::SaveMailData(ToJson(kept));
}

void LoadLocalCacheData() {
  const std::string text = PlayerProfile::LoadMailData();
  if (text.empty()) return;
  const auto cached = TryFromJson<std::vector<MailData>>(text);
  if (!cached) return Debug::LogWarning("邮件缓存无法解析，按空缓存处理");
  for (const MailData& mail : *cached) {
    // The unread count needs no change, because SaveLocalCacheData writes only read and claimed
    // mails.
    if (!mailDataDict.Find(mail.onlyId)) mailDataDict.Add(mail.onlyId, MakeRef<MailData>(mail));
  }
}

void RequestMailList() {
  GameMgr::GameNetMgr().Send(cmd::GetMailList, OnAnyReply<data::MailData>([](int code, const data::MailData& reply) {
                               RequestMailListCallback(code, reply);
                               return true;
                             }));
}

void Callback_PushAddMail(const network::PushAddMailResponse& push) {
  GameAnalysisMgr::GameAnalysisMethod(kPushEvent);
  const auto mail = MakeRef<MailData>(FromServer(push.mail()));
  if (mail->type == MailType::Recharge && !MapMgr::isPayPalyer) {
    // Set before the refresh, and tested above so that only the first recharge mail triggers it.
    MapMgr::isPayPalyer = true;
    MapMgr::SeallockRefreshAutoUnlock();
  }
  Put(mail);
  // Counted after Put, so handlers of the count event already find the mail in the table.
  if (mail->state == MailStatus::NotRead) AddUnread(1);
}

}  // namespace MailModel

void RegisterMailModel() {
  ModelMgr::RegisterModel({.LoadGameDataFromServer = MailModel::LoadFromLogin});
  ModelMgr::RegisterDisconnect({.OnManualReconnection = MailModel::LoadFromLogin});
  // Logout clears nothing here; LoadFromLogin drops the old mails when another account comes in.
  ModelMgr::RegisterLogout({});
}
