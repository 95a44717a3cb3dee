// The "+n" that rises from where something was gained.
#pragma once

#include "engine/tween/tween.h"
#include "resources/view_pool.h"
#include "ui/bindable_view.h"

class TextLabel : public BindableView {
 public:
  /// At a position of the tip canvas. The label goes back to its pool by itself.
  void Init(const std::string& text, Vec2 position);
  void Clear();

 private:
  Tween rise_;
  int timer_ = 0;
};

inline ViewPool<TextLabel> PoolMgr_TextLabel{
    "TextLabel", PoolMgr::TipCanvas, {.beforeOne = &TextLabel::Clear, .beforeAll = &TextLabel::Clear}};
