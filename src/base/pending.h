// Marks the neutral body of a function whose feature is not built yet.
#pragma once

/// Used only in a feature's `pending.cpp`. The real definition wins as soon as there is one.
#define PENDING [[gnu::weak]]
