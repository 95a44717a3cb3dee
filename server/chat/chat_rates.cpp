#include "server/chat/chat_rates.h"

#include <array>
#include <unordered_map>

#include "base/debug.h"
#include "base/format.h"
#include "server/core/registry.h"
#include "server/core/server_time.h"
#include "tables/game_constants.h"

namespace ChatRates {
namespace {

constexpr int64_t kMsPerSecond = 1000, kMsPerMinute = 60 * kMsPerSecond;
/// Of the bursts that a sender may be refused in a row before he is cut off.
constexpr int64_t kFloodBursts = 3;
/// Below this many senders, nobody's count is forgotten.
constexpr size_t kFewSenders = 1024;

/// Of each sender and channel, the time by which all that he has sent would have come at the channel's pace. A line
/// is taken while that lies no more than the burst, less one line, ahead.
struct Sender {
  int64_t due = 0;
  int refusedInARow = 0;
};
/// By the sender's id and the channel, one number: a look-up costs a hash rather than a walk.
std::unordered_map<uint64_t, Sender> paced;
size_t nextSweep = kFewSenders;

uint64_t KeyOf(uint32_t sender, data::ChatChannel channel) {
  return uint64_t{sender} << 32 | static_cast<uint32_t>(channel);
}

int64_t WorkOutPaceMs(data::ChatChannel channel) {
  const auto cooling = [](GameConst row) { return int64_t{ConstValue(row)} * kMsPerSecond; };
  int64_t pace = 0;
  switch (channel) {
    case data::ChatChannelWorld:
      pace = cooling(GameConst::kWorldChatCoolingSeconds);
      break;
    case data::ChatChannelCountry:
      pace = cooling(GameConst::kCountryChatCoolingSeconds);
      break;
    case data::ChatChannelGuild:
      pace = cooling(GameConst::kGuildChatCoolingSeconds);
      break;
    case data::ChatChannelGuildRecruit:
      pace = cooling(GameConst::kGuildRecruitSeconds);
      break;
    default:
      break;
  }
  // A channel that the client does not cool down is typed at most at a private line's pace.
  return pace > 0 ? pace : kMsPerMinute / std::max(Registry::Get().limits.privateLinesPerMinute, 1);
}

/// The tables and the settings are read as the server starts and never change while it runs, so each channel's pace is
/// worked out at its first line: looking it up in the table at every line was most of what taking a line cost.
int64_t PaceMs(data::ChatChannel channel) {
  static std::array<int64_t, data::ChatChannel_ARRAYSIZE> known{};
  const auto index = static_cast<size_t>(channel);
  if (index >= known.size()) return WorkOutPaceMs(channel);
  int64_t& pace = known[index];
  if (pace == 0) pace = WorkOutPaceMs(channel);
  return pace;
}

/// Forgets the senders who are back at the pace, whenever they have doubled.
void Sweep(int64_t now) {
  if (paced.size() < nextSweep) return;
  std::erase_if(paced, [now](const auto& sender) { return sender.second.due <= now; });
  nextSweep = std::max(kFewSenders, paced.size() * 2);
}

}  // namespace

Verdict Take(const User& user, data::ChatChannel channel) {
  const int64_t now = ServerTime::NowMs();
  Sweep(now);
  const int64_t pace = PaceMs(channel);
  const int64_t burst = std::max(Registry::Get().limits.chatBurst, 1);
  Sender& sender = paced[KeyOf(user.Id(), channel)];
  sender.due = std::max(sender.due, now);
  if (sender.due - now <= (burst - 1) * pace) {
    sender.refusedInARow = 0;
    sender.due += pace;
    return Verdict::Taken;
  }
  if (sender.refusedInARow++ == 0) {
    Debug::LogI(Format("Refused the lines of {0} in channel {1} beyond its pace", user.Id(), static_cast<int>(channel)),
                "Server");
  }
  // A client keeps the pace, so one that is refused a burst's worth of lines thrice over is no client.
  if (sender.refusedInARow < kFloodBursts * burst) return Verdict::Refused;
  Debug::LogW(Format("Cut off {0}, who sent {1} lines in a row beyond the pace", user.Id(), sender.refusedInARow),
              "Server");
  sender.refusedInARow = 0;
  return Verdict::Flooding;
}

}  // namespace ChatRates
