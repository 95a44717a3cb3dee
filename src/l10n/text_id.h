// Names a text of content/texts.
#pragma once

using TextId = int;
