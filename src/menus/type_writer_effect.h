#pragma once
// A plain typewriter for a fixed text: when its object starts it reveals the text in growing
// prefixes, one 16-bit unit a step, into the text control on its own object.

#include <string>

#include "platform/core/behaviour.h"

namespace furrow {

class TypeWriterEffect : public Behaviour {
 public:
  /// Wait after each step, seconds.
  float delay = 0.1f;
  /// The text to reveal.
  std::string fullText;
  /// The prefix shown so far.
  std::string currentText = "";

  void Start() override;

 private:
  Routine ShowText();
};

}  // namespace furrow
