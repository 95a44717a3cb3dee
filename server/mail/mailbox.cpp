#include "server/mail/mailbox.h"

#include <algorithm>

#include "cmd.pb.h"
#include "network.pb.h"
#include "server/core/server_time.h"
#include "server/core/store.h"

namespace Mailbox {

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

bool Holds(const User& user, data::MailType type) {
  const auto& list = Store::Read<data::MailData>(user.Id()).list();
  return std::ranges::any_of(list, [type](const data::MailItem& mail) { return mail.type() == type; });
}

data::MailItem& Send(const User& user, data::MailType type, const Line& title, const Line& content,
                     const std::vector<Article>& reward) {
  data::MailItem& mail = Add(user, type, title, content, reward);
  network::PushAddMailResponse push;
  *push.mutable_mail() = mail;
  user.Push(cmd::PushAddMailResponse, push);
  return mail;
}

}  // namespace Mailbox
