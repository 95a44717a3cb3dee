// The names of the sprite atlases.
#pragma once

namespace AtlasDef {

// Other code should take these names from the constants and not retype them, since a value can
// differ from its identifier. As inline variables they have one definition in the whole program,
// however many files include the header.
inline constexpr char BaseCamp[] = "BaseCamp";
inline constexpr char Login[] = "Login";
inline constexpr char MapObject[] = "MapObject_";  ///< A prefix.
inline constexpr char Share[] = "Share";
inline constexpr char DefensiveScene[] = "DefensiveScene";
inline constexpr char MonsterAvatar[] = "MonsterAvatar";
// The value ends in `_New`, which the identifier does not show. `NoviceBenefits` and `VuziAtlas`
// do the same.
inline constexpr char Museum[] = "Museum_New";
inline constexpr char BiologicalNest[] = "BiologicalNest";
inline constexpr char NoviceGuide[] = "NoviceGuide";
inline constexpr char Tower[] = "Tower";
inline constexpr char Task[] = "Task";
inline constexpr char Guild[] = "Guild";
inline constexpr char GloryActivity[] = "GloryActivity";
inline constexpr char NoviceBenefits[] = "NoviceBenefits_New";
inline constexpr char Leaderboard[] = "Leaderboard";
inline constexpr char LuckyTreeActivity[] = "LuckyTreeActivity";
inline constexpr char TerrainEditor1[] = "TerrainEditor1";
inline constexpr char DefensiveEditor1[] = "DefensiveEditor1";
// The value is spelled differently from the identifier, and the value is what a lookup by name
// receives.
inline constexpr char VuziAtlas[] = "VuziAtals_New";
inline constexpr char CustomMadeActivity[] = "CustomMadeActivity";
inline constexpr char Chat[] = "Chat";
inline constexpr char Shop[] = "Shop";

}  // namespace AtlasDef
