// What holds on every map: the fit of the interface to the screen, and the music.
#include "base/format.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "game/app/game_mgr.h"
#include "game/map/manager/map_mgr.h"
#include "platform/device.h"
#include "sound/sound_mgr.h"
#include "support/journey/world.h"

namespace {

TEST(Presentation, TheHudFitsEveryShapeOfScreenAndKeepsClearOfANotch) {
  World{Account::PastTutorial().AtLevel(5)}.Play([](Player& player) {
    const struct {
      int width, height, notch;
    } shapes[] = {{1280, 720, 0}, {1000, 750, 0}, {1330, 570, 0}, {1300, 600, 70}};
    for (const auto& [width, height, notch] : shapes) {
      Device::Facts().safeArea.left = notch;
      Screen::SetSize(width, height);
      player.RunFor(1s);
      player.Shot(Format("hud_{0}x{1}", width, height));
      for (const char* button : {"chapterButton", "shopButton"}) {
        const Rect area = player.Find(button)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_EQ(area.Intersection({Vec2(notch, 0), Vec2(width, height)}), area) << button << " at " << width;
      }
    }
  });
}

TEST(Presentation, EachMapPlaysItsOwnMusic) {
  World{Account::PastTutorial().AtLevel(5)}.Play([](Player& player) {
    const auto music = [] { return SoundMgr::BgAudioSource()->Clip()->Name(); };
    EXPECT_EQ(music(), "music_camp");
    GameMgr::InFightDefScene();
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    EXPECT_EQ(music(), "music_defence");
    EXPECT_TRUE(SoundMgr::BgAudioSource()->IsPlaying());
  });
}

}  // namespace
