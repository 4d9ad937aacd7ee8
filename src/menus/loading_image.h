#pragma once
// A row of dots on a loading panel that appear one by one, every 0.5 s, then start over.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class LoadingImage : public Behaviour {
 public:
  /// The dots, in display order.
  std::vector<Ref<GameObject>> Dots;

  void Start() override;

 private:
  void HideDots();
  Routine Animate();
};

}  // namespace furrow
