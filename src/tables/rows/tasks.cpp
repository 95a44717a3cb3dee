/*
 * Ties the fields of tasks, fight guides and tutorial steps to their JSON form.
 */
#include "tables/rows/tasks.h"

#include "base/json_form.h"

// A field added to the struct has to be named here too, or the JSON form does not cover it.
JSON_FORM(TaskTableData, name, level, showPos, gamerLevel, npcReplace, index, nextTask, targetType, targetIndex,
          targetTag, tagText, targetUpgrade, count, skipNeed, reward, expReward, taskIcon, describe, id)

JSON_FORM(TutorialLevelTaskTableData, level, nextTask, taskType, taskIndex, describe, id)

JSON_FORM(TutorialTableData, section, correctId, nextStepId, nextSectionId, nextStepUnlockType, nextStepUnlockCondition,
          lastStepId, uiName, uiAttachTo, title, describe, button, avatar, extraData, GameAnlysisId, id)
