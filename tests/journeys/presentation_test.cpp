// What holds on every map: the fit of the interface to the screen, and the music.
#include "base/format.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/visit_others_model.h"
#include "game/weather/weather_model.h"
#include "platform/device.h"
#include "sound/sound_mgr.h"
#include "support/journey/world.h"

namespace {

// Runs one session through four screen shapes, the last with a notch of 70 at the left edge, and
// checks a button of the HUD against the part of the screen left free.
TEST(Presentation, TheHudFitsEveryShapeOfScreenAndKeepsClearOfANotch) {
  World{Account::PastTutorial().AtLevel(5)}.Play([](Player& player) {
    const struct {
      int width, height, notch;
    } shapes[] = {{1280, 720, 0}, {1000, 750, 0}, {1330, 570, 0}, {1300, 600, 70}};
    for (const auto& [width, height, notch] : shapes) {
      // The notch is set before the size, so that the layout made for the new size can already
      // take it into account. The second that follows lets it settle before it is measured.
      Device::Facts().safeArea.left = notch;
      Screen::SetSize(width, height);
      player.RunFor(1s);
      player.Shot(Format("hud_{0}x{1}", width, height));
      for (const char* button : {"chapterButton", "shopButton"}) {
        const Rect area = player.Find(button)->GetComponent<RectTransform>()->ScreenRect();
        // A rectangle equals its intersection with the free area only if it lies wholly inside. At
        // 1300 by 600 with the notch of 70, a button that began at 60 would be cut to 70 and fail.
        EXPECT_EQ(area.Intersection({Vec2(notch, 0), Vec2(width, height)}), area) << button << " at " << width;
      }
    }
  });
}

TEST(Presentation, EachGameStateSoundsAsItsOwn) {
  World world{Account::PastTutorial().AtLevel(12)};
  const TestUser ann = world.AddPlayer("tablet", Account::PastTutorial().AtLevel(10));
  world.Play([&](Player& player) {
    // Gives an empty name when nothing plays, which is how the tour below writes a state without
    // music.
    const auto music = [] {
      const Handle<AudioSource> source = SoundMgr::BgAudioSource();
      return source->IsPlaying() ? source->Clip()->Name() : "";
    };
    // Counts the sources playing on the child nodes of SoundMgr. A child without a source adds 0.
    // The music is not among them, as states with music but no rain expect 0.
    const auto effects = [] {
      int playing = 0;
      for (const Handle<Node>& node : Scene::Find("SoundMgr")->Children()) {
        const Handle<AudioSource> source = node->GetComponent<AudioSource>();
        playing += source && source->IsPlaying();
      }
      return playing;
    };
    // The state alone is not enough: the map may still be loading after it has changed, and the
    // sounds are to be read on a finished map.
    const auto arrive = [&](GameState state) {
      player.WaitUntil([state] { return GameMgr::GetGameState() == state && !MapMgr::loadingMap; }, 60s);
    };
    EXPECT_EQ(music(), "music_camp");
    WeatherModel::PrayingDerviceRain(WeatherEnum::RainyDay, 600, {}, false);
    player.RunFor(3s);
    EXPECT_TRUE(Scene::Find("weather_rain")) << "no rain is heard in the camp";
    EXPECT_EQ(SoundMgr::BgAudioSource()->Volume(), 0.3f);

    // The rain of the camp is its own: it is heard again, and lowers the music, whenever the camp is back.
    const struct {
      // The order of the rows matters. InFriendFightDef names no player, so it has to follow the
      // visit to ann's camp. The camp comes up twice, after the visit and after the battle, to
      // show that the rain returns each time.
      std::function<void()> enter;
      GameState state;
      std::string music;
      bool rain;
    } tour[] = {
        {[&] { VisitOthersModel::RequestVisitOthersBaseCamp(ann.Id(), [] {}); }, GameState::VisitOthersBaseCamp, "",
         false},
        {GameMgr::InFriendFightDef, GameState::VisitOthersFightDef, "", false},
        {GameMgr::InMainScene, GameState::MainScene, "music_camp", true},
        {GameMgr::InFightDefScene, GameState::FightDefMap, "music_defence", false},
        {[] { GameMgr::InChapterState(1, ChapterType::General); }, GameState::ChapterScene, "", false},
        {[] { GameMgr::InPVEFightingScene(1001); }, GameState::FightingScene, "music_battle", false},
        {GameMgr::InMainScene, GameState::MainScene, "music_camp", true},
    };
    for (const auto& [enter, state, expected, rain] : tour) {
      enter();
      arrive(state);
      player.RunFor(1s);
      SCOPED_TRACE(Format("in state {0}", static_cast<int>(state)));
      EXPECT_EQ(music(), expected);
      EXPECT_EQ(effects(), rain ? 1 : 0);
      EXPECT_EQ(static_cast<bool>(Scene::Find("weather_rain")), rain);
      // The volume must go back to full wherever the rain is absent, so a map entered from the
      // rainy camp may not keep the 0.3.
      EXPECT_EQ(SoundMgr::BgAudioSource()->Volume(), rain ? 0.3f : 1);
    }
  });
}
}  // namespace
