#pragma once
// The root of a screen-space UI tree. Layout is authored for a 1280 x 720 reference window and
// scaled to the real one by blending the width and height ratios (matchWidthOrHeight 0.5: the
// geometric mean of the two ratios, so a wider or taller window neither crops nor shrinks the UI
// more than halfway). Canvases draw in sortingOrder (ties in creation order); inside one canvas
// children draw depth-first, later siblings on top. Nested canvases are plain rectangles of their
// root canvas: their own sortingOrder is ignored.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/vec2.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_rect.h"

namespace furrow {

class World;

class Canvas : public Component {
 public:
  /// The window size the layout is authored for.
  Vec2 referenceResolution{1280, 720};
  /// 0 scales by width alone, 1 by height alone; blended logarithmically in between.
  float matchWidthOrHeight = 0.5f;
  /// Higher draws later (on top) and is hit first.
  int sortingOrder = 0;
  /// Lays the children out clear of the world's reserved strips (ScreenReserve); off for the
  /// overlay that keeps them and for pictures meant to fill the window.
  bool layoutAroundReserve = true;
  /// The least room, in reference units, the layout needs besides the reserved strips (0: no
  /// minimum). On a window too narrow or too short for it at the blended scale, the UI is
  /// scaled down until it fits instead of running into itself.
  Vec2 minimumSize{0, 0};

  /// Pixels per reference unit for a window of `screen` pixels (the blended scale, or less
  /// where minimumSize asks for it).
  float ScaleFactor(Vec2 screen) const;
  /// The same for the world's screen size.
  float scaleFactor() const;
  /// The scale rule itself, for elements outside any canvas too.
  static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);
  /// This canvas's extent in reference units (1280 x 720 at 16:9, wider or taller otherwise).
  Vec2 CanvasSize(Vec2 screen) const;
  /// The window-pixel rectangle this canvas's children are laid out in: the whole window less
  /// the reserved strips when it lays out around them.
  ScreenRect ContentRect(Vec2 screen) const;
  /// Window pixels the reserved strips take from this canvas's height.
  float ReservedPixels(Vec2 screen) const;
  /// True when no canvas sits above this one.
  bool isRootCanvas() const;

  /// The enabled root canvases of `world` in draw order (bottom first). Reuses `out`'s storage.
  static void SortedRoots(const World& world, std::vector<Canvas*>& out);

  /// Calls f(GameObject&, const ScreenRect&) for this canvas's object and then every active
  /// object below it in draw order, with its window-pixel rectangle (an object without a
  /// RectTransform gets its parent's). Allocates nothing.
  template <class F>
  void VisitInDrawOrder(Vec2 screen, F&& f) const {
    const ScreenRect full{0, 0, screen.x, screen.y};
    GameObject& root = *gameObject();
    if (!root.activeInHierarchy()) return;
    f(root, full);
    VisitBelow(root, ContentRect(screen), ScaleFactor(screen), f);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class F>
  static void VisitBelow(GameObject& o, const ScreenRect& parentRect, float scale, F& f) {
    // Index loop over the live child list; callers do not restructure the tree while visiting.
    const auto& kids = o.children();
    for (size_t i = 0; i < kids.size(); ++i) {
      GameObject* c = kids[i];
      if (!c->activeInHierarchy()) continue;
      const RectTransform* rt = c->GetComponent<RectTransform>();
      const ScreenRect r = rt ? rt->RectIn(parentRect, scale) : parentRect;
      f(*c, r);
      VisitBelow(*c, r, scale, f);
    }
  }

  // Enabled canvases of every world, so finding them costs what the UI holds, not the scene.
  struct Enabled {
    std::vector<Canvas*> canvases;
  };
};

}  // namespace furrow
