// The random player's campaign: seeded runs, each in a child process of its own so a crash or a
// hang is caught and named by its seed. A run passes when the automated player finished the level
// after the random play (or the random player closed the game); anything else is a failure,
// printed with its seed, what happened, and a replay file and log kept for it.
//
//   furrow_random_player --runs N [--first-seed S] [--jobs J] [--dir FOLDER] [--timeout SECONDS]
// Status 0 when every run passed, 1 when one did not.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "platform/services/advert_worker.h"
#include "platform/services/game_settings.h"
#include "random/random_run.h"
#include "scenes/game_data.h"

namespace fs = std::filesystem;
using namespace furrow;
using namespace furrow::campaign;

namespace {

struct Running {
  uint32_t seed;
  int fd;  // the child's one-line verdict
};

struct Totals {
  int finished = 0, quit = 0, failed = 0;
};

fs::path ReplayOf(const fs::path& dir, uint32_t seed) { return dir / ("seed-" + std::to_string(seed) + ".replay"); }
fs::path LogOf(const fs::path& dir, uint32_t seed) { return dir / ("seed-" + std::to_string(seed) + ".log"); }

// In the child: plays the run and writes "F|Q|X message" to `fd`.
int Child(const std::shared_ptr<const GameData>& data, uint32_t seed, const fs::path& dir, int fd, int timeout) {
  alarm(static_cast<unsigned>(timeout));  // a hang ends in SIGALRM, which the parent reports
  const int log = open(LogOf(dir, seed).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log >= 0) {
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
  }
  const RandomRunResult r = PlayRandomRun(data, seed, ReplayOf(dir, seed));
  const char kind = r.outcome == RandomRunResult::Outcome::Finished ? 'F'
                    : r.outcome == RandomRunResult::Outcome::Quit   ? 'Q'
                                                                    : 'X';
  const std::string line = std::string(1, kind) + " " + r.message + "\n";
  if (write(fd, line.data(), line.size()) < 0) return 3;
  return 0;
}

std::string ReadAll(int fd) {
  std::string s;
  char buf[1024];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
  return s;
}

void Report(const Running& r, int status, const fs::path& dir, Totals& totals) {
  std::string verdict = ReadAll(r.fd);
  close(r.fd);
  if (!verdict.empty() && verdict.back() == '\n') verdict.pop_back();
  std::string failure;
  if (WIFSIGNALED(status))
    failure = WTERMSIG(status) == SIGALRM ? "hung (the run went past its time limit)"
                                          : "crashed with signal " + std::to_string(WTERMSIG(status)) + " (" +
                                                strsignal(WTERMSIG(status)) + ")";
  else if (WEXITSTATUS(status) != 0 || verdict.size() < 2)
    failure = "ended with status " + std::to_string(WEXITSTATUS(status)) + " and no verdict (a sanitizer report?)";
  else if (verdict[0] == 'X')
    failure = verdict.substr(2);
  if (failure.empty()) {
    (verdict[0] == 'Q' ? totals.quit : totals.finished)++;
    fs::remove(ReplayOf(dir, r.seed));
    fs::remove(LogOf(dir, r.seed));
    return;
  }
  ++totals.failed;
  const fs::path replay = ReplayOf(dir, r.seed);
  const fs::path file = fs::exists(replay) ? replay : fs::path(replay.string() + ".part");
  std::cout << "random run seed " << r.seed << ": FAILED: " << failure << "\n  replay: " << file.string()
            << " (furrow --headless --replay " << file.string() << ")\n  log: " << LogOf(dir, r.seed).string()
            << std::endl;
}

int Usage() {
  std::cerr << "usage: furrow_random_player --runs N [--first-seed S] [--jobs J] [--dir FOLDER] [--timeout SECONDS]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 10, jobs = 1, timeout = 300;
  uint32_t first = 1;
  fs::path dir = fs::temp_directory_path() / "furrow_random_player";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* v = argv[++i];
    if (a == "--runs") runs = std::atoi(v);
    else if (a == "--first-seed") first = static_cast<uint32_t>(std::strtoul(v, nullptr, 10));
    else if (a == "--jobs") jobs = std::max(1, std::atoi(v));
    else if (a == "--dir") dir = v;
    else if (a == "--timeout") timeout = std::max(1, std::atoi(v));
    else return Usage();
  }
  if (runs < 0) return Usage();
  fs::create_directories(dir);
  // Read once; every run's child shares it.
  std::shared_ptr<const GameData> data;
  try {
    data = GameData::LoadShipped();
  } catch (const std::exception& e) {
    std::cerr << "furrow_random_player: " << e.what() << "\n";
    return 2;
  }

  const auto start = std::chrono::steady_clock::now();
  Totals totals;
  std::map<pid_t, Running> running;
  uint32_t next = first;
  const uint32_t end = first + static_cast<uint32_t>(runs);
  while (next < end || !running.empty()) {
    while (next < end && static_cast<int>(running.size()) < jobs) {
      int fds[2];
      if (pipe(fds) != 0) return 2;
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid < 0) return 2;
      if (pid == 0) {
        close(fds[0]);
        // exit, not _exit: the leak check of a sanitizer build runs at exit.
        std::exit(Child(data, next, dir, fds[1], timeout));
      }
      close(fds[1]);
      running[pid] = {next, fds[0]};
      ++next;
    }
    int status = 0;
    const pid_t done = wait(&status);
    if (done < 0) break;
    auto it = running.find(done);
    if (it == running.end()) continue;
    Report(it->second, status, dir, totals);
    running.erase(it);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "random player: " << runs << " runs from seed " << first << ": " << totals.finished
            << " levels finished after random play, " << totals.quit << " closed the game, " << totals.failed
            << " failed (" << static_cast<int>(seconds) << " s)\n";
  return totals.failed == 0 ? 0 : 1;
}
