// The codex's entries as the login data leaves them, and the defence levels that its chains grant.

#include "game/collection/museum_model.h"
#include "game/app/model_mgr.h"
#include "network.pb.h"
#include "support/ui/interface_test.h"

void RegisterMuseumModel();

namespace {

/// A chain of wonders that grants the levels of the repair tower: its items 2 to 6 map onto the tower's levels 1
/// to 5, and its seventh maps onto none.
constexpr int kLogs = 2002;
constexpr int kFirstLog = 200201;
constexpr int kTopLog = 200207;
constexpr int kTower = MuseumModel::kTutorialTowerType;
constexpr int kFirstTowerLevel = 410101;

class Codex : public InterfaceTest {
 protected:
  Codex() {
    ModelMgr::Reset();
    RegisterMuseumModel();
    ModelMgr::Initialize();
  }
  ~Codex() override { ModelMgr::Reset(); }

  /// From an object to whether its diamonds have been taken.
  static void Login(const std::map<int, bool>& entries) {
    network::GetLoginDataResponse login;
    for (const auto& [id, taken] : entries) (*login.mutable_game()->mutable_sign()->mutable_signdata())[id] = taken;
    ModelMgr::LoadGameDataFromServer(login);
  }

  static int Log(int level) { return kFirstLog + level - 1; }

  static int TypeIndexOfLogs() {
    const auto types = MuseumModel::GetMuseumTypeData(MuseumModel::MuseumKey_Miracle);
    for (int i = 0; i < std::ssize(types); ++i) {
      if (types[i]->TableData->id == kLogs) return i;
    }
    return -1;
  }
};

TEST_F(Codex, TheHighestDiscoveryOfAChainFixesTheBuildingLevel) {
  struct Case {
    std::map<int, bool> discovered;
    int building;  ///< 0 for none.
    int level;
    int mappedId;
  };
  const std::vector<Case> cases{
      {{}, 0, 0, 0},
      {{{Log(1), true}}, 0, 0, 0},
      {{{Log(2), true}}, kFirstTowerLevel, 2, Log(2)},
      // A waiting entry counts as discovered; the highest counts, not the last in the list.
      {{{Log(5), false}, {Log(3), true}}, kFirstTowerLevel + 3, 5, Log(5)},
      // The top of the chain maps onto nothing, so the item below it decides although it is not discovered.
      {{{kTopLog, true}}, kFirstTowerLevel + 4, 6, 0},
  };
  for (const Case& each : cases) {
    Login(each.discovered);
    const auto building = MuseumModel::GetMappingLevelByTypeForDefensive(kTower);
    EXPECT_EQ(building ? building->id : 0, each.building) << each.discovered.size();
    EXPECT_EQ(MuseumModel::GetMappingLevelByType(kTower), each.level);
    EXPECT_EQ(MuseumModel::GetMappingIdByType(kTower), each.mappedId);
  }
  EXPECT_TRUE(MuseumModel::ExistMapping(kTower));
  EXPECT_FALSE(MuseumModel::ExistMapping(kLogs));
  EXPECT_EQ(MuseumModel::MappingObjectLevelDicDB().at(kFirstTowerLevel), Log(2));
}

TEST_F(Codex, ALoginSetsWhatWaitsForItsRevealAndWhereTheScreenOpens) {
  Login({});
  EXPECT_EQ(MuseumModel::NeedPlayAnimation(), 0);
  const MuseumPosition overview = MuseumModel::GetShowMuseumUIData();
  EXPECT_EQ(std::tuple(overview.tab, overview.typeIndex, overview.itemIndex),
            std::tuple(MuseumModel::MuseumKey_Monster, MuseumPosition::kAllTypes, 0));

  Login({{Log(2), true}, {Log(3), false}});
  EXPECT_TRUE(MuseumModel::IsUnlocked(Log(2)));
  EXPECT_TRUE(MuseumModel::IsUnlocked(Log(3)));
  EXPECT_FALSE(MuseumModel::IsUnlocked(Log(4)));
  EXPECT_EQ(MuseumModel::NeedPlayAnimation(), 1);
  ASSERT_GE(TypeIndexOfLogs(), 0);
  const MuseumPosition waiting = MuseumModel::GetShowMuseumUIData();
  EXPECT_EQ(std::tuple(waiting.tab, waiting.typeIndex, waiting.itemIndex),
            std::tuple(MuseumModel::MuseumKey_Miracle, TypeIndexOfLogs(), 2));

  const MuseumPosition found = MuseumModel::GetTypeAndItemIndexByItemId(kLogs, Log(4));
  EXPECT_EQ(std::tuple(found.tab, found.typeIndex, found.itemIndex),
            std::tuple(MuseumModel::MuseumKey_Miracle, TypeIndexOfLogs(), 3));
  const MuseumPosition unknown = MuseumModel::GetTypeAndItemIndexByItemId(9999, Log(4));
  EXPECT_EQ(std::tuple(unknown.tab, unknown.typeIndex, unknown.itemIndex),
            std::tuple(MuseumModel::MuseumKey_Miracle, 0, 0));
  EXPECT_TRUE(MuseumModel::HaveTheMuseum(kLogs));
  EXPECT_FALSE(MuseumModel::HaveTheMuseum(9999));

  // A reveal takes the entry out of the count once.
  int heard = 0;
  const ListenerId listener = MuseumModel::Event_MuseumNeedPlayAnimationCountChanged.Add([&] { ++heard; });
  MuseumUI_ObjectData& entry =
      *MuseumModel::GetMuseumTypeData(MuseumModel::MuseumKey_Miracle)[TypeIndexOfLogs()]->itemDataList[2];
  MuseumModel::PlayUnLockAnimation(entry);
  MuseumModel::PlayUnLockAnimation(entry);
  EXPECT_EQ(MuseumModel::NeedPlayAnimation(), 0);
  EXPECT_EQ(heard, 1);
  MuseumModel::Event_MuseumNeedPlayAnimationCountChanged.Remove(listener);
}

}  // namespace
