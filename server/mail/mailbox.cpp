/*
 * Appends mails to a user's stored mail record and, where asked, pushes them to him as well.
 * Sending is adding followed by a push of a copy, so both ways store the same mail. The month
 * cards' payment chooses between the two and keeps a stored number for each card, which stops a
 * second mail on the same day.
 */
#include "server/mail/mailbox.h"

#include <algorithm>

#include "cmd.pb.h"
#include "network.pb.h"
#include "server/core/server_time.h"
#include "server/core/store.h"
#include "tables/purchase_terms.h"
#include "tables/table_data_mgr.h"

namespace Mailbox {
namespace {

// A card's daily letter is titled with the card's name as the shop shows it, so that the two cards' letters differ.
constexpr uint64_t kSuperCardTitle = 220000017, kNormalCardTitle = 220000018, kMonthCardContent = 209000096;

/// The day up to whose end a card's diamonds have been sent.
std::string PaidUntil(config::MonthCardType type) { return "month card paid until " + std::to_string(type); }

}  // namespace

// The reference returned points into the user's record, so what a caller changes through it
// changes the stored mail.
data::MailItem& Add(const User& user, data::MailType type, const Line& title, const Line& content,
                    const std::vector<Article>& reward) {
  data::MailItem& mail = *user.Record<data::MailData>().add_list();
  mail.set_onlyid("mail-" + std::to_string(Store::NextId("mail")));
  mail.set_type(type);
  mail.set_title(title.text);
  mail.set_titleid(title.id);
  mail.set_content(content.text);
  mail.set_contentid(content.id);
  mail.set_status(data::MailStatusNotRead);
  mail.set_time(ServerTime::Now());
  for (const Article& item : reward) {
    auto& entry = *mail.add_reward();
    entry.set_id(item.id);
    entry.set_count(item.count);
  }
  return mail;
}

// The status is not looked at, so a mail already read counts for as long as it is in the list.
bool Holds(const User& user, data::MailType type) {
  const auto& list = Store::Read<data::MailData>(user.Id()).list();
  return std::ranges::any_of(list, [type](const data::MailItem& mail) { return mail.type() == type; });
}

data::MailItem& Send(const User& user, data::MailType type, const Line& title, const Line& content,
                     const std::vector<Article>& reward) {
  data::MailItem& mail = Add(user, type, title, content, reward);
  // The push holds a copy, so changes made through the returned reference come too late for it.
  network::PushAddMailResponse push;
  *push.mutable_mail() = mail;
  user.Push(cmd::PushAddMailResponse, push);
  return mail;
}

void PayMonthCards(const User& user, bool push) {
  for (const auto& row : TableDataMgr::GetAllPurchaseTableData()) {
    if (row->type != PurchaseKind::kMonthCard || row->dailyReward.empty()) continue;
    const auto type = row->id == config::MonthCardTypeNormal ? config::MonthCardTypeNormal : config::MonthCardTypeSuper;
    if (!user.HasMonthCard(type)) continue;
    // A reference to the stored number, under a key that differs by card, so the assignment below
    // is what records the payment.
    int64_t& paidUntil = user.Number(PaidUntil(type));
    // If today ends at 172800 and the number is 86400 from the day before, the card is paid and
    // the number becomes 172800, so a second call today stops here. Days missed in between bring
    // no mails of their own.
    if (paidUntil >= ServerTime::EndOfDay()) continue;
    paidUntil = ServerTime::EndOfDay();
    const uint64_t title = type == config::MonthCardTypeNormal ? kNormalCardTitle : kSuperCardTitle;
    const std::vector<Article> reward{row->dailyReward.begin(), row->dailyReward.end()};
    push ? Send(user, data::MailTypeMonthCard, title, kMonthCardContent, reward)
         : Add(user, data::MailTypeMonthCard, title, kMonthCardContent, reward);
  }
}

}  // namespace Mailbox
