// Mail: the server keeps a mail until it has been read, or until its rewards have been claimed.

#include <algorithm>

#include "server/feature.h"

namespace {

constexpr int64_t kDaySeconds = 86400;

struct Letter {
  data::MailType type;
  const char* title;
  const char* content;
  std::vector<Article> reward;
  int64_t daysAgo;
};

/// What a new player finds in the mailbox: one of each kind.
const Letter kWelcome[] = {
    {data::MailTypeNormal,
     "Welcome to Vuzi's Isle!",
     "Merge three or more of a kind to make something better. Vuzi will show you around.",
     {},
     0},
    {data::MailTypeGroup,
     "A gift for every gardener",
     "Thank you for playing! Here is a little help to get going.",
     {{data::VariableDiamond, 50}, {data::VariableGuildCurrency, 100}},
     0},
    {data::MailTypeMonthCard, "Month card", "Today's diamonds of your month card.", {{data::VariableDiamond, 30}}, 1},
    {data::MailTypeFeedback,
     "About your message",
     "Thank you for telling us. The fix comes with the next update.",
     {},
     2},
    {data::MailTypeRecharge,
     "Your purchase",
     "Your purchase is complete. Here is what it brought.",
     {{data::VariableMoney, 500}},
     3},
};

data::MailData& MailOf(const User& user) { return user.Record<data::MailData>(); }

data::MailItem& NewMail(const User& user, data::MailType type, const std::string& title, const std::string& content,
                        const std::vector<Article>& reward, int64_t time) {
  data::MailItem& mail = *MailOf(user).add_list();
  mail.set_onlyid("mail-" + std::to_string(Store::NextId("mail")));
  mail.set_type(type);
  mail.set_title(title);
  mail.set_content(content);
  mail.set_status(data::MailStatusNotRead);
  mail.set_time(time);
  for (const Article& item : reward) {
    auto& entry = *mail.add_reward();
    entry.set_id(item.id);
    entry.set_count(item.count);
  }
  return mail;
}

/// Refuses a mail that the user does not have.
data::MailItem& Find(const User& user, const std::string& id) {
  auto& list = *MailOf(user).mutable_list();
  const auto found = std::ranges::find_if(list, [&](const auto& mail) { return mail.onlyid() == id; });
  Require(found != list.end(), network::StatusIdNotExist);
  return *found;
}

void Erase(const User& user, const std::string& id) {
  auto& list = *MailOf(user).mutable_list();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& mail) { return mail.onlyid() == id; }),
             list.end());
}

data::MailData GetList(User& user) { return MailOf(user); }

/// An unread mail with rewards has been opened.
void MarkOpened(User& user, const network::UpdateMailStateEvent& event) {
  data::MailItem& mail = Find(user, event.onlyid());
  Require(mail.reward_size() > 0, network::StatusIdError);
  if (mail.status() == data::MailStatusNotRead) mail.set_status(data::MailStatusNotReceived);
}

/// Pays each mail once: a claimed mail is gone.
network::CommonRewardResponse Claim(User& user, const network::GetMailRewardAndDeleteEvent& event) {
  std::vector<Article> reward;
  for (const std::string& id : event.list()) {
    const data::MailItem& mail = Find(user, id);
    for (const auto& item : mail.reward())
      reward.push_back({static_cast<int>(item.id()), static_cast<int>(item.count())});
    Erase(user, id);
  }
  network::CommonRewardResponse reply;
  *reply.mutable_reward() = user.Grant(reward);
  return reply;
}

/// An unread mail without rewards has been opened; the client keeps it from now on.
void Delete(User& user, const network::DeleteMailWithoutRewardEvent& event) {
  Require(Find(user, event.onlyid()).reward_size() == 0, network::StatusIdError);
  Erase(user, event.onlyid());
}

/// Sends the user a mail now: "type", "title", "content", and "reward" as a list of [id, count].
void SendMail(User& user, const Json& arguments) {
  std::vector<Article> reward;
  if (const Json* items = arguments.Find("reward")) {
    for (const Json& item : items->AsArray())
      reward.push_back({item.AsArray().at(0).AsInt(), item.AsArray().at(1).AsInt()});
  }
  const Json* type = arguments.Find("type");
  network::PushAddMailResponse push;
  *push.mutable_mail() =
      NewMail(user, static_cast<data::MailType>(type ? type->AsInt() : 0), arguments["title"].AsString(),
              arguments["content"].AsString(), reward, ServerTime::Now());
  user.Push(cmd::PushAddMailResponse, push);
}

}  // namespace

SERVER_FEATURE(Mail) {
  OnNewUser([](User& user) {
    for (const Letter& letter : kWelcome) {
      NewMail(user, letter.type, letter.title, letter.content, letter.reward,
              ServerTime::Now() - letter.daysAgo * kDaySeconds);
    }
  });
  OnCommand(cmd::GetMailList, GetList);
  OnCommand(cmd::UpdateMailState, MarkOpened);
  OnCommand(cmd::GetMailReward, Claim);
  OnCommand(cmd::DeleteMail, Delete);
  if (IsDeveloperServer()) OnUserControl("mail", SendMail);
}
