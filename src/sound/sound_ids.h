// The ids of the rows of the Sound table.
#pragma once

// clang-format off
enum class SDEnum {
  // No enumerator has an explicit value, so its position makes it: `S_0` is 0 and `S_97` is 97.
  // `SoundMgr` casts these to `int` and looks the number up among the row ids, so an entry put in
  // or taken out before the end would shift every later sound.
  S_0, S_1, S_2, S_3, S_4, S_5, S_6, S_7, S_8, S_9, S_10, S_11, S_12, S_13, S_14, S_15,
  S_16, S_17, S_18, S_19, S_20, S_21, S_22, S_23, S_24, S_25, S_26, S_27, S_28, S_29, S_30, S_31,
  S_32, S_33, S_34, S_35, S_36, S_37, S_38, S_39, S_40, S_41, S_42, S_43, S_44, S_45, S_46, S_47,
  S_48, S_49, S_50, S_51, S_52, S_53, S_54, S_55, S_56, S_57, S_58, S_59, S_60, S_61, S_62, S_63,
  S_64, S_65, S_66, S_67, S_68, S_69, S_70, S_71, S_72, S_73, S_74, S_75, S_76, S_77, S_78, S_79,
  S_80, S_81, S_82, S_83, S_84, S_85, S_86, S_87, S_88, S_89, S_90, S_91, S_92, S_93, S_94, S_95,
  // A table id above 97 can be played without an entry here: `PlayGameVioce(int)` casts a positive
  // id to `SDEnum`, whose underlying type is `int`, and the number comes out unchanged for the
  // lookup.
  S_96, S_97,
};
// clang-format on

/// The sounds that code plays by itself; the others are named by table rows.
namespace Sounds {

// `PlayBGMForSence` picks one of these three by scene. The table row of each needs `bgm` set, as
// `PlayBG` refuses a record of another type and returns an empty handle.
inline constexpr SDEnum kBattleMusic = SDEnum::S_1;
inline constexpr SDEnum kDefenceMusic = SDEnum::S_2;
inline constexpr SDEnum kCampMusic = SDEnum::S_3;
// The weather sounds, paired with their weather in `kAmbiences`. They start without the recycling
// timer, so the row's `loop` decides whether they go on.
inline constexpr SDEnum kNight = SDEnum::S_4;
inline constexpr SDEnum kRain = SDEnum::S_5;
inline constexpr SDEnum kWind = SDEnum::S_6;
// The numbers have gaps, such as 27, 30 and 43; an id without a constant can still be played by
// number.
inline constexpr SDEnum kClick = SDEnum::S_8;
inline constexpr SDEnum kPanelHide = SDEnum::S_9;
inline constexpr SDEnum kGold = SDEnum::S_10;
inline constexpr SDEnum kStone = SDEnum::S_11;
inline constexpr SDEnum kDiamond = SDEnum::S_12;
inline constexpr SDEnum kReward = SDEnum::S_13;
inline constexpr SDEnum kGiftCentre = SDEnum::S_14;
inline constexpr SDEnum kLevelUpShow = SDEnum::S_15;
inline constexpr SDEnum kRevealA = SDEnum::S_16;
inline constexpr SDEnum kRevealB = SDEnum::S_17;
inline constexpr SDEnum kRevealC = SDEnum::S_18;
inline constexpr SDEnum kRevealS = SDEnum::S_19;
inline constexpr SDEnum kUnlock = SDEnum::S_20;
inline constexpr SDEnum kPanelShow = SDEnum::S_21;
inline constexpr SDEnum kDiscover = SDEnum::S_22;
inline constexpr SDEnum kBuy = SDEnum::S_23;
inline constexpr SDEnum kRemove = SDEnum::S_24;
inline constexpr SDEnum kCollect = SDEnum::S_25;
inline constexpr SDEnum kPurify = SDEnum::S_26;
inline constexpr SDEnum kMerge = SDEnum::S_28;
inline constexpr SDEnum kChest = SDEnum::S_29;
inline constexpr SDEnum kSpecialBall = SDEnum::S_31;
inline constexpr SDEnum kTap = SDEnum::S_32;
inline constexpr SDEnum kTapWater = SDEnum::S_33;
inline constexpr SDEnum kSealBreak = SDEnum::S_34;
inline constexpr SDEnum kSealVanish = SDEnum::S_35;
inline constexpr SDEnum kBuildingLevelUp = SDEnum::S_36;
inline constexpr SDEnum kRepair = SDEnum::S_37;
inline constexpr SDEnum kDiamondReward = SDEnum::S_38;
inline constexpr SDEnum kGoldReward = SDEnum::S_39;
inline constexpr SDEnum kTapDefence = SDEnum::S_40;
inline constexpr SDEnum kDefenceSealVanish = SDEnum::S_41;
inline constexpr SDEnum kBlockLands = SDEnum::S_42;
inline constexpr SDEnum kDefeat = SDEnum::S_44;
inline constexpr SDEnum kStar = SDEnum::S_45;
inline constexpr SDEnum kReplay = SDEnum::S_46;
inline constexpr SDEnum kVictory = SDEnum::S_49;
inline constexpr SDEnum kTapLeaf = SDEnum::S_92;
inline constexpr SDEnum kTaskDone = SDEnum::S_93;
inline constexpr SDEnum kPutDown = SDEnum::S_94;
inline constexpr SDEnum kLottery = SDEnum::S_96;
inline constexpr SDEnum kLotteryMany = SDEnum::S_97;

}  // namespace Sounds
