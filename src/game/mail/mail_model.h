// The player's mail. The server keeps only what still needs the player; read and claimed mails stay on the device
// until the player deletes them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "network.pb.h"
#include "tables/records/social_records.h"

namespace MailModel {

/// The titles and texts of text ids are looked up now, in the current language.
MailData FromServer(const data::MailItem& mail);
inline bool HasReward(const MailData& mail) { return !mail.rewardList.empty(); }
/// "yyyy-MM-dd" in the server's zone.
std::string TimeText(const MailData& mail);

/// By `onlyId`, in the order in which the mails came.
inline OrderedMap<std::string, Ref<MailData>> mailDataDict;
/// The list that the mail tab shows.
inline std::vector<Ref<MailData>> mailDataList;
inline Event<int> Event_MailUnReadCountChange;
inline Event<const Ref<MailData>&> Event_MailDataStateChange;

bool HasMail();
int UnReadMailCount();
/// Raises the event even when the count stays.
void SetUnReadMailCount(int count);
/// Unread first, then unclaimed, then read and claimed; the table's order within each.
void GetMailDataList(const std::function<void()>& callback = {});
void MailDataSelected(const Ref<MailData>& mail);
void MailStateChange(const std::string& onlyId, MailStatus state);
void ReceiveOneMail(const Ref<MailData>& mail);
void ReceiveAllMail();
/// Only read and claimed mails go; the others stay, with an error line.
void DeleteOneMailData(const Ref<MailData>& mail);
void DeleteAllMailData();
void SaveLocalCacheData();
void LoadLocalCacheData();
void RequestMailList();
void Callback_PushAddMail(const network::PushAddMailResponse& push);

}  // namespace MailModel
