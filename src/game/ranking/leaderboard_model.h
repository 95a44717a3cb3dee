// The two leaderboards, players by trophies and guilds, with the places each entry has moved since the player last
// looked. What was last seen is kept in the user's database, so that the changes outlast a restart.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/color.h"
#include "base/event.h"
#include "base/ref.h"
#include "data.pb.h"
#include "network.pb.h"

enum class LeaderboardEnum { Self, Alliance };

/// One board. `T` is the entry: a player's card or a guild's row.
template <class T>
class LeaderboardBaseData {
 public:
  virtual ~LeaderboardBaseData() { CloseTimers(); }

  Event<> Event_RefreshTimeUp;
  std::vector<std::string> lastList;     ///< The ids as last seen, in rank order.
  std::vector<std::string> currentList;  ///< The ids now, in display order.
  std::vector<std::string> rankChangeList;
  /// The change of each current entry, by the entry itself.
  std::unordered_map<Ref<T>, int> sortDic;
  int refreshTimer = 0;

  /// With the cache: the ranking last seen and its changes.
  virtual std::vector<std::string> InitBaseData(std::vector<std::string> last, std::vector<std::string> current,
                                                const std::vector<Ref<T>>& entries, std::function<void()> refresh,
                                                std::vector<std::string> cachedChanges);
  /// Without the cache.
  virtual std::vector<std::string> InitBaseData(std::vector<std::string> current, const std::vector<Ref<T>>& entries,
                                                std::function<void()> refresh);
  void CallBack();
  /// Empty when the entry has no change.
  std::optional<int> ChangeOf(const Ref<T>& entry) const;
  virtual void CloseTimers();

 protected:
  std::vector<std::string> Changes(const std::vector<Ref<T>>& entries);
  void ArmRefreshTimer(std::function<void()> refresh);
};

class PersonLeaderboardData : public LeaderboardBaseData<data::PlayerData> {
 public:
  /// In display order. The player's own row may be appended when he is not on the board.
  std::vector<Ref<data::PlayerData>> rankingPersonList;
  std::vector<Ref<data::PlayerData>>* newUsingList = &rankingPersonList;
  std::int64_t startPersonTime = 0;
  std::int64_t endPersonTime = 0;
  int startPersonTimer = 0;
  int endPersonTimer = 0;

  /// The player's place from 0; -1 until he is first found.
  static inline int userIndex = -1;
  static inline bool isHasUser = false;

  void CloseTimers() override;
};

class GuildLeaderboardData : public LeaderboardBaseData<network::GuildRankItem> {
 public:
  std::vector<Ref<network::GuildRankItem>> rankingGuildList;
};

namespace LeaderboardModel {

inline Ref<PersonLeaderboardData> personData = MakeRef<PersonLeaderboardData>();
inline Ref<GuildLeaderboardData> guildData = MakeRef<GuildLeaderboardData>();
/// After each timed refresh has asked for a board again.
inline Event<> Event_RefreshLeaderbeard;

inline constexpr Color OneImageColor = Color::FromBytes(255, 200, 114);
inline constexpr Color TwoImageColor = Color::FromBytes(255, 217, 121);
inline constexpr Color ThreeImageColor = Color::FromBytes(250, 220, 144);
inline constexpr Color NormolImageColor = Color::FromBytes(240, 226, 205);
inline constexpr Color SelfImageColor = Color::FromBytes(221, 235, 237);
inline constexpr Color SelfTextColor = Color::FromBytes(85, 122, 145);
inline constexpr Color NormolTextColor = Color::FromBytes(125, 85, 38);
inline constexpr Color ChangeUpColor = Color::FromBytes(19, 154, 90);
inline constexpr Color ChangeDownColor = Color::FromBytes(223, 44, 62);

void Server_GetPersonRankEvent();
void Server_GetAllianceRankEvent();
/// From 1; 0 when the user is not on the personal board.
int GetPlayerRanking(int userId);
/// Remembers the board as just drawn.
void SaveCacheData(LeaderboardEnum board);

}  // namespace LeaderboardModel
