#pragma once
// Scenario scripts: one command a line ('#' starts a comment outside quotes). The whole script
// is parsed before anything runs, so a line that cannot be parsed stops the run at once with its
// line number. Then the commands run against the headless game: object names are looked up with
// World::Find (active objects; with two of one name the newest scene wins), buttons with
// Button::Find (the active button of that name, else the one bound to that operation).

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_command.h"

namespace furrow {

class GameBootstrap;
class GameObject;
class HeadlessRunner;

class ScriptRunner {
 public:
  /// Exit statuses of a run.
  static constexpr int kPassed = 0;
  static constexpr int kFailed = 1;       // an expect or a command failed
  static constexpr int kUnparsable = 2;   // the script cannot be read or parsed

  struct ParseError {
    int line = 0;  // from 1; 0 when the script as a whole is at fault
    std::string message;
  };

  /// Parses a whole script. On failure returns false with the first bad line in `error`.
  static bool Parse(std::string_view text, std::vector<ScriptCommand>& out, ParseError& error);
  /// Parses one line (without its line break); a blank or comment line gives `blank`.
  static bool ParseLine(std::string_view line, int lineNumber, ScriptCommand& out, bool& blank,
                        std::string& error);

  /// `firstScene` is where the run starts when no `scene` command comes first.
  ScriptRunner(GameBootstrap& game, HeadlessRunner& runner, std::string firstScene, std::ostream& out,
               std::ostream& err);

  /// Runs the commands in order; stops at the first failure. Returns the exit status.
  int Run(const std::vector<ScriptCommand>& commands);

 private:
  bool Execute(const ScriptCommand& c);
  bool EnsureStarted(const ScriptCommand& c);
  bool Fail(const ScriptCommand& c, const std::string& what);
  GameObject* FindObject(std::string_view name) const;
  bool RunFrames(int frames);
  void Dump() const;

  GameBootstrap& game_;
  HeadlessRunner& runner_;
  std::string firstScene_;
  std::ostream& out_;
  std::ostream& err_;
  bool started_ = false;
};

}  // namespace furrow
