// The kinds that every part of the map editor shares: modes, layers, edit flags and seal-lock edits.
#pragma once

#include <array>
#include <string>

#include "base/point.h"

/// Which map is edited.
enum class EditorModeEnum { 大本营 = 0, 防守 = 1, 普通关卡 = 2, PVE关卡 = 3 };
inline constexpr std::array<const char*, 4> kEditorModeNames{"大本营", "防守", "普通关卡", "PVE关卡"};

/// The eight layers of an edited map, in the order of their values.
enum class EditorGridEnum { 沙地 = 0, 地面 = 1, 物件 = 2, 遮罩 = 3, 锁定 = 4, 装饰 = 5, 入口 = 6, 海平面 = 7 };
inline constexpr std::array<const char*, 8> kEditorGridNames{"沙地", "地面", "物件", "遮罩",
                                                             "锁定", "装饰", "入口", "海平面"};
inline constexpr int kEditorGridCount = 8;

/// Bit flags of the panel's mode. The toggles combine them into preview (4), edit (1), copy (3) and cut (9) only.
enum CurrentOperationEnum { Editor = 1, EditorCopy = 2, Preview = 4, EditorCut = 8 };

/// How a stroke paints: each cell it passes, or the rectangle between its first and last cell.
enum class BrushStyle { None = 0, BoxUp = 1 };

enum class EditSeallockType { Move = 0, Change = 1 };

/// A locked cell that was erased (`Move`) or painted with another id (`Change`) while the helper collected.
struct EditSeallock {
  Point point;
  EditSeallockType editType = EditSeallockType::Move;
};

/// Values of a brush: -1 erases; an object brush value above this is an object id, and at most this a palette position.
inline constexpr int kLargestPalettePosition = 9998;
inline constexpr int kErase = -1;
