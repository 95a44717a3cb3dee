#include "server/chat/line_senders.h"

#include "server/core/store.h"

namespace LineSenders {

void Sign(data::ChatBroadcastData& line, const User& sender) {
  // Only looks, so that the transaction writes none of his records out again.
  line.set_country(Store::Read<server::AccountData>(sender.Id()).country());
  std::optional<data::PlayerData> card = Users::CardOf(sender.Id());
  *line.mutable_playerdata() = card ? std::move(*card) : sender.Card();
}

}  // namespace LineSenders
