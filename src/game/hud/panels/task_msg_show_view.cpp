/*
 * Fills a speech bubble with a character's task and its reward, and stands it one unit right of
 * and one below the top of that character. The map object's id is the key to its task.
 */
#include "game/hud/panels/task_msg_show_view.h"

#include "game/chapters/chapter_model.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tasks/task_data.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(TaskMsgShowView)

namespace {

constexpr TextId kRewardText{211000001};

}  // namespace

void TaskMsgShowView::InitUI(Loan<MapObject> mapObject) {
  constexpr Vec3 kBesideHead{1, -1, 0};
  OpenOn(mapObject);
  GetNode().SetPosition(mapObject->topTransform->Position() + kBesideHead);

  // The character must have a task in the dictionary and that task a reward, since neither is
  // tested here.
  const TaskData& task = *ChapterModel::TaskDataDict().at(mapObject->Data()->Id());
  const Article reward = *task.TableData()->reward;
  TextExpansion::SetText(rewardDesText, kRewardText);
  rewardIconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(reward.id));
  rewardAmountText->SetText(Format("x{0}", reward.count));
  dialogueText->SetText(task.TaskDes());
}
