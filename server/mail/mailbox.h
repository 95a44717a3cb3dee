// Each user's mailbox: the mails that the server keeps until they have been read or claimed.
#pragma once

#include <string>
#include <vector>

#include "server/core/user.h"
#include "tables/article.h"

namespace Mailbox {

/// A mail dated now, which the user finds in his next list.
data::MailItem& Add(const User& user, data::MailType type, const std::string& title, const std::string& content,
                    const std::vector<Article>& reward = {});
/// The same, and pushed to him at once when he is online.
data::MailItem& Send(const User& user, data::MailType type, const std::string& title, const std::string& content,
                     const std::vector<Article>& reward = {});

}  // namespace Mailbox
