// Mail: the server keeps a mail until it has been read, or until its rewards have been claimed.

#include <algorithm>

#include "server/core/paces.h"
#include "server/feature.h"
#include "server/mail/mailbox.h"

namespace {

// The server's own mails carry text ids, so that each reads in the language that its player reads.
constexpr uint64_t kWelcomeTitle = 209000090, kWelcomeContent = 209000091;
constexpr uint64_t kGiftTitle = 209000092, kGiftContent = 209000093;

struct Letter {
  data::MailType type;
  uint64_t title;
  uint64_t content;
  std::vector<Article> reward;
};

/// What a new player finds in the mailbox, sent in this order so that the greeting, the last, heads the list.
/// Everything else comes with what happens to the account.
const Letter kWelcome[] = {
    {data::MailTypeGroup, kGiftTitle, kGiftContent, {{data::VariableDiamond, 50}, {data::VariableGuildCurrency, 100}}},
    {data::MailTypeNormal, kWelcomeTitle, kWelcomeContent, {}},
};

data::MailData& MailOf(const User& user) { return user.Record<data::MailData>(); }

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

/// The newest first; of mails sent in one second, the one sent last. The client asks once each sign-in, with its login
/// data.
data::MailData GetList(User& user) {
  Require(Paces::TakeLoad(user.Id(), cmd::GetMailList), network::StatusRequestError);
  data::MailData list = MailOf(user);
  auto& mails = *list.mutable_list();
  std::reverse(mails.begin(), mails.end());
  std::stable_sort(mails.begin(), mails.end(), [](const auto& a, const auto& b) { return a.time() > b.time(); });
  return list;
}

/// An unread mail with rewards has been opened, by a tap on it.
void MarkOpened(User& user, const network::UpdateMailStateEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::UpdateMailState), network::StatusRequestError);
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

/// An unread mail without rewards has been opened, by a tap on it; the client keeps it from now on.
void Delete(User& user, const network::DeleteMailWithoutRewardEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::DeleteMail), network::StatusRequestError);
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
  Mailbox::Send(user, static_cast<data::MailType>(type ? type->AsInt() : 0), arguments["title"].AsString(),
                arguments["content"].AsString(), reward);
}

}  // namespace

SERVER_FEATURE(Mail) {
  OnNewUser([](User& user) {
    for (const Letter& letter : kWelcome) Mailbox::Add(user, letter.type, letter.title, letter.content, letter.reward);
  });
  OnLoginData([](User& user) { Mailbox::PayMonthCards(user, /*push=*/false); });
  OnCommand(cmd::GetMailList, GetList);
  OnCommand(cmd::UpdateMailState, MarkOpened);
  OnCommand(cmd::GetMailReward, Claim);
  OnCommand(cmd::DeleteMail, Delete);
  if (IsDeveloperServer()) OnUserControl("mail", SendMail);
}
