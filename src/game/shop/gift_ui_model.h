// What the gift centre offers. It owns no activity: the features that do add their entries to one list, and their
// badge counts make the count of the HUD's gift button.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/event.h"
#include "base/ref.h"

/// The kind of a gift-centre entry; also the `activityType` of an ActivityTemplate row.
enum class GiftType {
  Level = 1,
  BaseCamp = 2,
  YuanPaid = 4,
  Monster = 5,
  LongTimeUnPaid = 6,
  OldPlayersReturn = 7,
  Glory = 30,
  Bind = 31,
};

/// In declaration order, which is the order of the list.
inline constexpr std::array kGiftTypes{
    GiftType::Level,          GiftType::BaseCamp,         GiftType::YuanPaid, GiftType::Monster,
    GiftType::LongTimeUnPaid, GiftType::OldPlayersReturn, GiftType::Glory,    GiftType::Bind};

/// One entry of its list.
struct GiftActivityData {
  int onlyId = 0;
  GiftType type{};
  std::string activityName;        ///< A format, with the player's level as {0}.
  std::int64_t overTimeStamp = 0;  ///< 0 without an end.
  bool showNew = false;

  /// Whether its seen key is not yet stored; also kept in `showNew`.
  bool ShowNew();
  bool HasReward() const;
  int SeenKey() const { return static_cast<int>(type) + onlyId * 1000; }
};

namespace GiftUIModel {

inline Event<int> Event_RefreshPackRedDot;
/// Each source appends its entries of that kind.
inline Event<GiftType, std::vector<Ref<GiftActivityData>>&> Event_OnGetActivityData;
/// The entries changed.
inline Event<> Event_RefreshPack;

/// By rarity 1 to 5.
inline constexpr std::array<Color, 5> normolTextColor{Color::FromBytes(128, 128, 128), Color::FromBytes(22, 126, 108),
                                                      Color::FromBytes(35, 107, 167), Color::FromBytes(146, 63, 168),
                                                      Color::FromBytes(149, 100, 52)};
inline constexpr std::array<Color, 5> normolTextColor1{Color::FromBytes(103, 103, 103), Color::FromBytes(7, 105, 88),
                                                       Color::FromBytes(17, 84, 147), Color::FromBytes(121, 41, 142),
                                                       Color::FromBytes(117, 59, 30)};
inline constexpr std::array<Color, 5> normolTextColor3{Color::FromBytes(116, 116, 116), Color::FromBytes(80, 105, 23),
                                                       Color::FromBytes(32, 110, 147), Color::FromBytes(172, 82, 16),
                                                       Color::FromBytes(67, 45, 151)};

/// Collects the entries anew: new objects, in the order of the kinds.
std::vector<Ref<GiftActivityData>>& GetAllGiftData();
std::vector<Ref<GiftActivityData>>& DataList();
/// The glory rewards waiting and the packages not looked at.
int BadgeCount();

}  // namespace GiftUIModel
