// Each user's mailbox: the mails that the server keeps until they have been read or claimed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/core/user.h"
#include "tables/article.h"

namespace Mailbox {

/// A line of a mail: a text id, which the client shows in the language that the player reads, or else a finished
/// text, as a person writes it.
struct Line {
  Line(uint64_t textId) : id(textId) {}
  Line(std::string finished) : text(std::move(finished)) {}
  Line(const char* finished) : text(finished) {}

  uint64_t id = 0;
  std::string text;
};

/// A mail dated now, which the user finds in his next list.
data::MailItem& Add(const User& user, data::MailType type, const Line& title, const Line& content,
                    const std::vector<Article>& reward = {});
/// Whether a mail of that type waits in the user's mailbox.
bool Holds(const User& user, data::MailType type);

/// The same, and pushed to him at once when he is online.
data::MailItem& Send(const User& user, data::MailType type, const Line& title, const Line& content,
                     const std::vector<Article>& reward = {});

/// The mail of today's diamonds of each month card that the user holds, once a day: at the day's first login, and as
/// soon as a card starts, pushed to him then, so that the first day's diamonds need no login to come.
void PayMonthCards(const User& user, bool push);

}  // namespace Mailbox
