#pragma once
// The objects that live for the whole run, made once before the first scene: the advertising
// manager, the analytics manager, the cross-promotion object and the menu music holder. They are marked to survive
// loads as they are built (not only when they start), because the first scene may replace the
// one they were built in before their first frame.

namespace furrow {

class World;

/// Builds "AdsManager", "AnalyticsManager", "CrossPromo" and "DontDestroy" (with the menu music
/// "MenuMusic").
void BuildSurvivors(World& world);

}  // namespace furrow
