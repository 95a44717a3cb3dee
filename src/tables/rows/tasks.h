// Tasks and the steps of the tutorial.
#pragma once

#include "tables/table_row.h"

/// A task of a base-camp chain (id / 1000 is the chain) or of a chapter.
struct TaskTableData : TableDataBase {
  int name = 0;                     // not read by the client
  int level = 0;                    // above 0: locked until its NPC is purified
  int showPos = 0;                  // the chain's slot, or the object id of the chapter's NPC
  int gamerLevel = 0;               // lowest player level
  NullableText npcReplace;          // weighted output list of what stands in for a finished NPC
  int index = 0;                    // position in the chain, from 1
  int nextTask = 0;                 // 0 ends the chain
  int targetType = 0;               // TaskType
  int targetIndex = 0;              // object that counts
  int targetTag = 0;                // object tag that counts
  int tagText = 0;                  // text id of the tag's name
  NullableList<int> targetUpgrade;  // object kind, lowest level
  int count = 0;
  int skipNeed = 0;  // above 0: may be skipped
  Nullable<Article> reward;
  int expReward = 0;
  NullableText taskIcon;  // sprite in the atlas "Task"; empty: the target's icon
  int describe = 0;       // text id
};
DECLARE_TABLE(Task);

/// An objective of a fight level's guide. Table order is their order.
struct TutorialLevelTaskTableData : TableDataBase {
  int level = 0;      // the fight level
  int nextTask = 0;   // not read by the client
  int taskType = 0;   // 1 select, 2 deploy one, 3 deploy the last, 4 deploy everything
  int taskIndex = 0;  // the monster
  int describe = 0;   // text id
};
DECLARE_TABLE(TutorialLevelTask);

/// A step of the tutorial. Ids rise within a section.
struct TutorialTableData : TableDataBase {
  int section = 0;
  int correctId = 0;                     // step to resume from at login; -1 completes the section
  int nextStepId = 0;                    // -1 ends the section; 0: none follows by itself
  int nextSectionId = 0;                 // section that this step unlocks
  int nextStepUnlockType = 0;            // finished by 2 a tap on the mask, 3 a button, otherwise code
  NullableText nextStepUnlockCondition;  // path of that button
  int lastStepId = 0;                    // not read by the client
  NullableText uiName;                   // overlay template
  NullableText uiAttachTo;               // path of the overlay's parent
  int title = 0;                         // not read by the client
  int describe = 0;                      // text id
  int button = 0;                        // text id
  NullableText avatar;                   // sprite in the atlas "NoviceGuide"
  NullableText extraData;
  int GameAnlysisId = 0;  // event reported when the step ends
};
DECLARE_TABLE(Tutorial);
