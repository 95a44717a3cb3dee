/*
 * Builds widgets from snippets of layout text and checks lists, bars, badges, atlas lookups and
 * generated meshes. Make wraps a snippet in a screen and returns the component to test; MakeList
 * and Number add a list whose cells show their own index, so a reused cell with old content gives
 * itself away. Expected error logs are declared with ExpectError. The numbers for lists follow
 * from a viewport of 400 x 300.
 */
#include "support/ui/interface_test.h"
#include "ui/atlas_components.h"
#include "ui/kd_scroll_view.h"
#include "ui/kd_slider.h"
#include "ui/mesh_util.h"
#include "ui/red_dot_component.h"
#include "ui/sprite_atlas_util.h"
#include "ui/text_effects.h"
#include "ui/ui_sprite_atlas_mgr.h"

namespace {

class Widgets : public InterfaceTest {
 protected:
  template <class T>
  static Handle<T> Make(const std::string& xml) {
    // Inactive nodes are searched too, because some snippets start with active="false".
    return Templates::InstantiateText("<Screen>" + xml + "</Screen>")->GetComponentInChildren<T>(Inactive::Include);
  }

  /// 400 x 300, filled with numbered cells.
  static Handle<KDScrollView> MakeList(const std::string& settings, const std::string& cellSize, int count) {
    const auto list = Make<KDScrollView>(Format(
        R"(<List size="400 300" style="inset" {0}><Row script="KDScrollViewItem" style="card" {1}><Label/></Row></List>)",
        settings, cellSize));
    Number(*list, count);
    return list;
  }

  static Label& LabelOf(const KDScrollViewItem& cell) { return *cell.GetNode().GetComponentInChildren<Label>(); }
  static void Number(KDScrollView& list, int count) {
    list.Fill<KDScrollViewItem>(count, [](auto& cell, int index) { LabelOf(cell).SetText(std::to_string(index)); });
  }
};

TEST_F(Widgets, ALongListGlidesWithAViewportOfCells) {
  const auto list = MakeList(R"(spacing="10" padding="10")", R"(height="50")", 1000);
  // The width is what the padding leaves: 400 - 2 * 10 = 380.
  EXPECT_EQ(list->GetItem(0)->ItemRect().Size(), Vec2(380, 50));
  Fling({667, 260}, {667, 480});
  const float released = list->ContentOffset().y;
  RunFor(1s);
  // The list must go on by itself after the release, by more than 200 within a second.
  EXPECT_GT(list->ContentOffset().y, released + 200);
  // A cell and its spacing take 60, so about six cells touch the 300 of the viewport. The bound
  // shows that cells are reused and not made for all 1000 rows.
  EXPECT_LE(list->Content()->GetNode().ChildCount(), 8);
  for (const auto& cell : list->ItemList()) EXPECT_EQ(LabelOf(*cell).Text(), std::to_string(cell->Index()));

  list->MoveTargetToCenter(500);
  // 375 is the middle of a screen 750 high.
  EXPECT_NEAR(list->GetItem(500)->ItemRect().ScreenRect().Center().y, 375, 0.1f);
  Number(*list, 3);
  EXPECT_EQ(list->ItemList().size(), 3u);
  // Three cells need only 3 * 50 + 2 * 10 + 2 * 10 = 190, less than the viewport, so the old
  // offset must go.
  EXPECT_EQ(list->ContentOffset().y, 0);
  Number(*list, 0);
  EXPECT_TRUE(list->ItemList().empty());
  EXPECT_FALSE(list->MoveToTargetPositionAnimated(0));
}

TEST_F(Widgets, GridsRunInEveryDirectionAndMovePastTheLastItemToTheEnd) {
  // 19 cells, three to a line, make 7 lines or 700 units. That leaves 700 - 300 = 400 to scroll
  // vertically and 700 - 400 = 300 horizontally; the content moves against the direction of the
  // list.
  const std::tuple<const char*, Vec2, Vec2> cases[] = {
      {R"(direction="TopToBottom" column="3")", {0, -100}, {0, 400}},
      {R"(direction="BottomToTop" column="3")", {0, 100}, {0, -400}},
      {R"(direction="LeftToRight" row="3")", {100, 0}, {-300, 0}},
      {R"(direction="RightToLeft" row="3")", {-100, 0}, {300, 0}},
  };
  for (const auto& [settings, nextLine, end] : cases) {
    SCOPED_TRACE(settings);
    const auto list = MakeList(settings, R"(size="100")", 19);
    EXPECT_EQ(list->GetItem(3)->Position() - list->GetItem(0)->Position(), nextLine);
    // Indices out of range are clamped: -1 goes to the start and 99 to the end.
    EXPECT_EQ(list->MoveToTargetPosition(-1), Vec2(0));
    EXPECT_EQ(list->MoveToTargetPosition(99, false), end);
    EXPECT_TRUE(list->GetItem(18));
    // The first line is out of view at the end, so its cells are no longer held.
    EXPECT_FALSE(list->GetItem(0));
  }
}

TEST_F(Widgets, RowsOfTheirOwnHeightsDoNotOverlapAndAFillMayRefresh) {
  // Starts empty, so that the size callback is in place before any cell is laid out.
  const auto list = MakeList("", R"(height="50")", 0);
  list->Event_OnCalculateItemSize = [](int index) { return Vec2(0, 40 + 30 * index); };
  list->Fill<KDScrollViewItem>(9, [&](auto&, int index) {
    // Refreshes the list from inside its own fill. The check of the count stops the recursion: the
    // inner pass sees 3 and not 9.
    if (index == 2 && list->DataCount() == 9) list->Refresh(3);
  });
  ASSERT_EQ(list->ItemList().size(), 3u);
  // 40 + 70 + 100 = 210 for the three rows that remain.
  EXPECT_EQ(list->Content()->Height(), 210);
  // The lower edge of row 1 meets the upper edge of row 2, as y grows upwards.
  EXPECT_NEAR(list->GetItem(1)->ItemRect().ScreenRect().min.y, list->GetItem(2)->ItemRect().ScreenRect().max.y, 0.01f);
}

TEST_F(Widgets, AGalleryShrinksCellsAwayFromItsMiddle) {
  const auto list =
      MakeList(R"(direction="LeftToRight" useGalleryMode="true" galleryItemScaleCurve="1 0.5")", R"(size="100")", 20);
  list->MoveTargetToCenter(10);
  list->ForceRefreshItemForGallery();
  // The curve falls from 1 to 0.5 with the distance from the middle, so the centred cell stays
  // near full size and the first one, at the edge, comes close to half.
  EXPECT_GT(list->GetItem(10)->GetNode().LocalScale().x, 0.8f);
  EXPECT_LT(list->ItemList().front()->GetNode().LocalScale().x, 0.7f);
}

TEST_F(Widgets, ABarWrapsAtEachLevel) {
  const auto bar = Make<KDSlider>(R"(<Bar script="KDSlider" isDynamic="true"/>)");
  std::string events;
  bar->Event_OnValueReachMax.Add([&](float value) { events += std::to_string(TruncToInt(value)); });
  bar->Event_OnAnimationCompleted.Add([&] { events += " done"; });
  bar->SetValueWithOutAnimation(0.8f);
  // From 0.8 to 2.3 the bar fills up at 1 and at 2, and each time starts again from empty.
  bar->SetValue(2.3f);
  RunFor(700ms);
  // The bar stands at 1.5 here, 0.7 further after 700 ms. The other 0.8 fits into the next second
  // and leaves a fill of 2.3 - 2 = 0.3.
  EXPECT_NEAR(bar->foreground->FillAmount(), 0.5f, 0.03f);
  RunFor(1s);
  EXPECT_EQ(events, "12 done");
  EXPECT_NEAR(bar->foreground->FillAmount(), 0.3f, 0.001f);
}

TEST_F(Widgets, ABadgeFollowsItsCountAndAMasterAddsItsSlaves) {
  const auto master = Make<RedDotComponent>("<RedDot/>");
  const auto slave = Make<RedDotComponent>("<RedDot/>");
  Event<int> mails;
  master->RegisterMaster("menu");
  slave->RegisterSlave("menu", 0, mails);
  EXPECT_FALSE(slave->ActiveSelf());
  mails.Raise(5);
  // The badge is active at once but grows from nothing, so its scale is checked again later.
  EXPECT_EQ(slave->GetNode().LocalScale().x, 0);
  RunFor(600ms);
  EXPECT_EQ(slave->GetNode().LocalScale().x, 1);
  master->ShowRedDotText(2);
  // The master adds its own 2 to the 5 of its slave. When the slave drops to 0, only the 2
  // remains.
  EXPECT_EQ(master->tipCountText->Text(), "7");
  mails.Raise(0);
  EXPECT_FALSE(slave->ActiveSelf());
  EXPECT_EQ(master->tipCountText->Text(), "2");
  master->ShowRedDotText(0);
  EXPECT_FALSE(master->ActiveSelf());
  mails.Raise(1);
  // The master was hidden, and the count of a slave alone is enough to give it a text again.
  EXPECT_EQ(master->tipCountText->Text(), "1");

  // A name has one master while it lives; once its badge is gone, the name is free again.
  const auto rival = Make<RedDotComponent>("<RedDot/>");
  rival->RegisterMaster("menu");
  ExpectError("已经是 master 不需要再次注册");
  master->GetNode().Destroy();
  // Gives the destroyed node time to go, which frees the name.
  RunFor(100ms);
  rival->RegisterMaster("menu");
  // The second argument is the count to start with: 4 here and 3 of the new master make 7. The
  // slave's earlier count of 1 is replaced, not added.
  slave->RegisterSlave("menu", 4, mails);
  rival->ShowRedDotText(3);
  EXPECT_EQ(rival->tipCountText->Text(), "7");
  Event<int> unknown;
  Make<RedDotComponent>("<RedDot/>")->RegisterSlave("nobody", 1, unknown);
  ExpectError("master nobody 不存在 , 请确认代码!");
}

TEST_F(Widgets, EveryIdOfTheTablesHasItsIcon) {
  using namespace SpriteAtlasUtil;
  for (const auto& row : TableDataMgr::GetAllVariableTableData()) EXPECT_TRUE(GetObjectIcon(row->id));
  for (const auto& row : TableDataMgr::GetAllRankTableData()) {
    // The lower bound of a rank must already fall into that rank.
    EXPECT_TRUE(GetRankIconByTrophy(TruncToInt(row->needTrophy->min)));
  }
  for (const auto& row : TableDataMgr::GetAllMonsterTableData()) {
    EXPECT_TRUE(GetMonsterClassfication(row->id));
    EXPECT_NE(GetObjectIcon(row->id, true), GetObjectIcon(row->id, false));
  }
  EXPECT_TRUE(GetGuildIcon(0) && GetGuildIcon(1) && GetRankIconByRanking(3));
  // No icon has the id 2, so the lookup reports it and returns nothing.
  ExpectError("Resource下的MapObject_图集中没有图片：2");
  EXPECT_FALSE(GetObjectIcon(2));
}

TEST_F(Widgets, AnAtlasThatIsNowhereIsReportedAtEachLookup) {
  // One lookup gives two errors, first for the atlas and then for the sprite.
  ExpectError("Resource中不存在此图集:Nowhere_");
  ExpectError("Resource下的Nowhere_图集中没有图片：icon_guild_no_1");
  EXPECT_FALSE(UiSpriteAtlasMgr::LoadSprite("icon_guild_no_1", "Nowhere_"));
  EXPECT_FALSE(UiSpriteAtlasMgr::GetOneSpriteAtlas("Nowhere_"));
  EXPECT_TRUE(UiSpriteAtlasMgr::GetOneSpriteAtlas("Share"));
  // A name without an underscore is never a group, though "MapObject_..." atlases contain it.
  ExpectError("Resource中不存在此图集:MapObject");
  // The message stops before the sprite's name, because the id is taken from the table at run
  // time.
  ExpectError("Resource下的MapObject图集中没有图片：");
  EXPECT_FALSE(
      UiSpriteAtlasMgr::LoadSprite(std::to_string(TableDataMgr::GetAllVariableTableData()[0]->id), "MapObject"));
}

TEST_F(Widgets, AtlasSetsListTheirNamesAndTheMakerOnlyThoseWithAnAtlas) {
  const auto set = Make<DefaultAtlasSet>(R"(<Node script="DefaultAtlasSet" atlasFormationList="Share;NoSuchAtlas"/>)");
  const auto maker = Make<SpriteAtlasMakerPrefabAndTile>(
      R"(<Node script="SpriteAtlasMakerPrefabAndTile" atlasFormationList="NoSuchAtlas;Share"/>)");
  EXPECT_THAT(set->AtlasNameList(), testing::ElementsAre("Share", "NoSuchAtlas"));
  EXPECT_THAT(maker->AtlasNameList(), testing::ElementsAre("Share"));
  // The maker's own list keeps both entries, so "Share" is at index 1 there, while AtlasNameList
  // leaves out the name without an atlas.
  EXPECT_EQ(maker->atlasFormationList[1].atlas(), UiSpriteAtlasMgr::GetOneSpriteAtlas("Share"));
  EXPECT_EQ(set->GetChoiceIndex("NoSuchAtlas"), 1);
  // An unknown name gives 0, the same as the first entry, so 0 does not prove that a name is
  // listed.
  EXPECT_EQ(set->GetChoiceIndex("Unlisted"), 0);
  set->AddAtlas("Later");
  maker->AddAtlas("Later");
  EXPECT_EQ(set->AtlasNameList().back(), "Later");
  EXPECT_THAT(maker->AtlasNameList(), testing::ElementsAre("Share"));

  // A named atlas gives its name to the entry.
  AtlasFormation formation{.mAtlasName = "old"};
  formation.SetAtlas(maker->atlasFormationList[1].atlas());
  EXPECT_EQ(formation.atlasName(), "Share");
}

TEST_F(Widgets, APolyImageEnablesItselfOnlyWhenItNamesAtlasAndSprite) {
  // The component is disabled while its node is inactive, so if it is enabled after the node
  // wakes, it has done that itself.
  const auto wake = [](std::string_view names) {
    const auto image = Make<SPolyImage>(Format(R"(<Node script="SPolyImage" active="false" {0}/>)", names));
    image->SetEnabled(false);
    image->GetNode().SetActive(true);
    return image;
  };
  const auto named = wake(R"(mAtlasName="Share" mSpriteName="icon_guild_no_1")");
  const auto bare = wake(R"(mAtlasName="Share")");
  EXPECT_TRUE(named->Enabled());
  // Being enabled does not mean that the sprite is loaded: the names are set, but the image holds
  // no sprite yet.
  EXPECT_FALSE(named->GetSprite());
  EXPECT_FALSE(bare->Enabled());
  bare->SetSpriteNamed(UiSpriteAtlasMgr::LoadSprite("icon_guild_no_1", "Share"));
  EXPECT_EQ(bare->spriteName(), "icon_guild_no_1");
  bare->SetAtlas(nullptr);
  EXPECT_EQ(bare->mAtlasName, "");
}

TEST(Meshes, APlaneAndAGradientWithoutExtentStayFinite) {
  // Three rows of two vertices, one unit apart, give a plane 1 wide and 2 high. With the pivot in
  // the middle its last corner is (0.5, 1).
  const Mesh plane = QVMeshUtil::CreatePlane(3, 2, 1, 1, Vec2(0.5f));
  EXPECT_EQ(plane.indices, (std::vector<std::uint32_t>{0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3}));
  EXPECT_EQ(plane.vertices.back().position, Vec2(0.5f, 1));

  // A single row of vertices has no height, so a plain share of the height would be 0 / 0, both
  // for v and for the gradient. v has to be 0, and the colour has to stay white although the
  // effect's colour is clear.
  Mesh line = QVMeshUtil::CreatePlane(1, 4, 1, 1, Vec2(0));
  EXPECT_EQ(line.vertices.back().uv, Vec2(1, 0));
  TextColorExt effect;
  effect.color = Colors::kClear;
  effect.isMid = false;
  effect.ModifyMesh(line);
  EXPECT_EQ(line.vertices.back().color, Colors::kWhite);
}

}  // namespace
