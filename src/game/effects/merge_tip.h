// The bubble over a dragged object that counts the objects which would merge.
#pragma once

#include "engine/scene/attributes.h"
#include "engine/text/world_label.h"
#include "resources/view_pool.h"

class MergeTip : public Component {
 public:
  void Refresh(const std::string& content);

 private:
  Handle<WorldLabel> msgText;
  BINDINGS(MergeTip, msgText)
};

class MergeTipPool : public ViewPool<MergeTip> {
 public:
  using ViewPool::ViewPool;

  Loan<MergeTip> GetMergeTip(Vec3 postion, const std::string& tipText);
};

inline MergeTipPool PoolMgr_MergeTip{"MergeTip"};
