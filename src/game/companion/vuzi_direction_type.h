// Where on the screen the companion looks.
#pragma once

enum class VuziDirectionType { LeftUp, RightUp, LeftDown, RightDown };
