#pragma once
// A small UI for input tests: canvases, 200 x 100 buttons centred an offset from the middle of
// the screen that log what reaches them ("click Ok", "down Go", "up Go"), and full-screen covers.

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace furrow::testing {

class LoggingButtons {
 public:
  explicit LoggingButtons(World& world) : world_(world) {}

  GameObject* MakeCanvas(const char* name, int order = 0) {
    GameObject* o = world_.CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  }
  Button* MakeButton(const char* name, GameObject* parent, Vec2 offset = {0, 0}, Shortcut s = Shortcut::None) {
    GameObject* o = world_.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, offset, {200, 100});
    o->AddComponent<Image>();
    Button* b = o->AddComponent<Button>();
    b->shortcut = s;
    const std::string n = name;
    b->AddOnClick(n, [this, n] { log.push_back("click " + n); });
    b->AddOnPointerDown(n, [this, n] { log.push_back("down " + n); });
    b->AddOnPointerUp(n, [this, n] { log.push_back("up " + n); });
    return b;
  }
  // A full-screen panel on its own canvas that catches the pointer (a loading screen).
  GameObject* Cover(const char* name, int order) {
    GameObject* c = MakeCanvas(name, order);
    GameObject* o = world_.CreateObject(std::string(name) + "Image", c);
    o->AddComponent<RectTransform>()->Stretch();
    o->AddComponent<Image>();
    return o;
  }

  std::vector<std::string> log;

 private:
  World& world_;
};

}  // namespace furrow::testing
