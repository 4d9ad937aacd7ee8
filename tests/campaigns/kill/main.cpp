// The kill test: a child plays the real game on a save file (levels finished, tractors bought and
// selected, levels chosen, counters bumped) and is killed with SIGKILL at a random moment; the
// file must pass SQLite's integrity check, the game must open it as it is, and every value the
// child was told was committed must be there. Then a full disk and a read-only folder: each
// refusal is a message naming the file, and the values already saved stay.
//
//   furrow_kill_test --trials N [--seed S] [--dir FOLDER]
// Prints its figures; status 0 when every trial held, 1 when one did not (with its seed).

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "kill/store_file.h"
#include "kill/store_writer.h"
#include "kill/write_log.h"
#include "platform/services/diagnostics.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_error.h"

namespace fs = std::filesystem;
using namespace furrow;
using namespace furrow::campaign;

namespace {

using Clock = std::chrono::steady_clock;

// Where the last child's stderr went.
fs::path& ErrorFile() {
  static fs::path file = "/dev/null";
  return file;
}

// The first lines of what the last child wrote to stderr, for a failure's report.
std::string ChildStderr() {
  std::ifstream in(ErrorFile());
  std::string line, out;
  for (int n = 0; n < 5 && std::getline(in, line); ++n) out += "\n    " + line;
  return out.empty() ? std::string() : "; its stderr:" + out;
}

struct Child {
  pid_t pid = -1;
  int fd = -1;  // the read end of its report pipe
};

// Starts `writer` in a child with its report going to a pipe and its own output to /dev/null.
template <class Writer>
Child Spawn(Writer&& writer) {
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("furrow_kill_test: pipe");
    std::exit(2);
  }
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("furrow_kill_test: fork");
    std::exit(2);
  }
  if (pid == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    // Its stderr is kept for a failure's report (a sanitizer speaks there).
    const int err = open(ErrorFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err >= 0 ? err : null, STDERR_FILENO);
    _exit(writer(fds[1]));
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// Feeds whole lines from the child's pipe to the log until `until` (or the pipe's end when it is
// empty). Returns false when the pipe has ended.
bool Drain(int fd, std::string& partial, WriteLog& log, std::string& garbled,
           std::optional<Clock::time_point> until) {
  char buf[4096];
  for (;;) {
    int timeout = -1;
    if (until) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*until - Clock::now()).count();
      if (left <= 0) return true;
      timeout = static_cast<int>(left);
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeout) == 0) return true;
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    partial.append(buf, static_cast<size_t>(n));
    for (size_t nl; (nl = partial.find('\n')) != std::string::npos; partial.erase(0, nl + 1))
      if (!log.Take(std::string_view(partial).substr(0, nl)) && garbled.empty()) garbled = partial.substr(0, nl);
  }
}

// Runs a child to its own end (or to a kill after `killAfter`) and collects what it reported.
template <class Writer>
int Collect(Writer&& writer, WriteLog& log, std::string& garbled, std::optional<Clock::duration> killAfter,
            bool& killed) {
  Child c = Spawn(writer);
  std::string partial;
  killed = false;
  if (killAfter && Drain(c.fd, partial, log, garbled, Clock::now() + *killAfter)) {
    kill(c.pid, SIGKILL);
    killed = true;
  }
  Drain(c.fd, partial, log, garbled, std::nullopt);
  if (!partial.empty() && garbled.empty()) garbled = "a line cut short: " + partial;
  close(c.fd);
  int status = 0;
  waitpid(c.pid, &status, 0);
  return status;
}

// The file passes the integrity check, the game opens it without moving it aside, and it holds
// what the log allows. Empty when all holds.
std::string Verify(const fs::path& path, const WriteLog& log, StoreFile& file, bool openWithGame) {
  file = ReadStoreFile(path);
  if (!file.problem.empty()) return file.problem;
  if (std::string wrong = log.Check(file.values); !wrong.empty()) return wrong;
  if (!openWithGame) return {};
  try {
    DiagnosticsRecord said;
    auto store = SqliteStore::Open(path, said);
    if (!store->MovedAsidePath().empty()) return "the game moved the file aside: " + said.lines.at(0);
    for (const auto& [key, value] : file.values)
      if (store->GetInt(key) != value) return "the game reads \"" + key + "\" as " + std::to_string(store->GetInt(key));
  } catch (const StoreError& e) {
    return std::string("the game cannot open it: ") + e.what();
  }
  return {};
}

int KillTrials(const fs::path& dir, int trials, uint32_t seed) {
  const fs::path path = dir / "kill.db";
  fs::remove(path);
  std::mt19937 rng(seed);
  std::map<std::string, int32_t> known;
  long commits = 0;
  int killedCount = 0;
  for (int t = 0; t < trials; ++t) {
    const uint32_t trialSeed = seed + static_cast<uint32_t>(t);
    WriteLog log(known);
    std::string garbled;
    bool killed = false;
    // Up to half a second: from before the store is open to well into the flows.
    const auto after = std::chrono::microseconds(rng() % 500000);
    const int status = Collect([&](int fd) { return RunStoreWriter(path, fd, trialSeed); }, log, garbled, after,
                               killed);
    StoreFile file;
    std::string wrong = garbled.empty() ? Verify(path, log, file, t % 10 == 9) : "garbled report: " + garbled;
    if (wrong.empty() && !killed) wrong = "the writer ended by itself (status " + std::to_string(status) + ")";
    if (wrong.empty() && !log.failure().empty()) wrong = "the writer failed: " + log.failure();
    if (!wrong.empty()) {
      std::cout << "kill trial " << t << " (seed " << trialSeed << ", killed after "
                << std::chrono::duration_cast<std::chrono::milliseconds>(after).count() << " ms): FAILED: " << wrong
                << ChildStderr() << "\n";
      return 1;
    }
    killedCount += killed;
    commits += log.commits();
    known = file.values;
  }
  std::cout << "kill: " << killedCount << " of " << trials << " trials killed mid-run, " << commits
            << " reported commits, every one found; integrity_check ok after each (seed " << seed << ")\n";
  return 0;
}

// Values saved by the game before a refusal: a level played through on a store that works.
std::map<std::string, int32_t> SeedValues(const fs::path& path) {
  fs::remove(path);
  {
    auto store = SqliteStore::Open(path);
    store->SetInt("Earning", 1234);
    store->SetInt("TOTALUNLOCKEDLEVELS", 3);
    store->SetInt("Car1", 1);
  }
  return ReadStoreFile(path).values;
}

int FullDisk(const fs::path& dir, uint32_t seed) {
  const fs::path path = dir / "full.db";
  const auto before = SeedValues(path);
  WriteLog log(before);
  std::string garbled;
  bool killed = false;
  // Room for the write-ahead log's header and a few pages: the game gets going, then the disk is full.
  const long limit = 20000;
  const int status = Collect([&](int fd) { return RunStoreWriterOnFullDisk(path, fd, seed, limit); }, log, garbled,
                             std::chrono::seconds(60), killed);
  StoreFile file;
  std::string wrong = killed ? "the writer did not stop on a full disk within a minute" : "";
  if (wrong.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 1))
    wrong = "the writer ended with status " + std::to_string(status) + " instead of 1";
  const std::string& said = log.failure();
  if (wrong.empty() && (said.find(path.string()) == std::string::npos || said.find("cannot write") == std::string::npos))
    wrong = "the message does not name the file and the refused write: \"" + said + "\"";
  if (wrong.empty()) wrong = Verify(path, log, file, true);
  if (wrong.empty())
    for (const auto& [key, value] : before)
      if (!file.values.count(key)) wrong = "\"" + key + "\" saved before the disk filled is gone";
  if (!wrong.empty()) {
    std::cout << "full disk: FAILED: " << wrong << ChildStderr() << "\n";
    return 1;
  }
  std::cout << "full disk: after " << log.commits() << " commits: \"" << said << "\"; every saved value kept\n";
  return 0;
}

int ReadOnlyFolder(const fs::path& dir, uint32_t seed) {
  const fs::path folder = dir / "read-only";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const fs::path path = folder / "save.db";
  const auto before = SeedValues(path);
  // Both cases a player meets: the folder alone read-only, and the file too.
  int result = 0;
  for (const bool fileToo : {false, true}) {
    WriteLog log(before);
    std::string garbled;
    bool killed = false;
    if (geteuid() == 0) {
      // Permissions do not stop root: the writer drops to another user, who owns the file.
      chown(path.c_str(), 65534, 65534);
    }
    chmod(path.c_str(), fileToo ? 0444 : 0644);
    chmod(folder.c_str(), 0555);
    const int status = Collect(
        [&](int fd) {
          if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 5;
          return RunStoreWriter(path, fd, seed);
        },
        log, garbled, std::chrono::seconds(30), killed);
    chmod(folder.c_str(), 0755);
    StoreFile file;
    const std::string& said = log.failure();
    std::string wrong;
    if (killed || !WIFEXITED(status) || WEXITSTATUS(status) != 1)
      wrong = "the writer was not refused (status " + std::to_string(status) + ")";
    else if (said.find(path.string()) == std::string::npos || said.find("read-only") == std::string::npos)
      wrong = "the message does not say the save is read-only: \"" + said + "\"";
    else if (log.commits() != 0)
      wrong = std::to_string(log.commits()) + " writes were reported committed";
    else
      wrong = Verify(path, log, file, false);
    if (wrong.empty() && file.values != before) wrong = "the values changed";
    const char* what = fileToo ? "read-only folder and file" : "read-only folder";
    if (!wrong.empty()) {
      std::cout << what << ": FAILED: " << wrong << ChildStderr() << "\n";
      result = 1;
    } else {
      std::cout << what << ": \"" << said << "\"; every saved value kept\n";
    }
  }
  chmod(path.c_str(), 0644);
  return result;
}

int Usage() {
  std::cerr << "usage: furrow_kill_test --trials N [--seed S] [--dir FOLDER]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int trials = 50;
  uint32_t seed = 1;
  fs::path dir = fs::temp_directory_path() / ("furrow_kill_" + std::to_string(getpid()));
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    if (a == "--trials") trials = std::atoi(argv[++i]);
    else if (a == "--seed") seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--dir") dir = argv[++i];
    else return Usage();
  }
  if (trials < 0) return Usage();
  fs::create_directories(dir);
  ErrorFile() = dir / "writer.err";
  const auto start = Clock::now();
  int status = KillTrials(dir, trials, seed);
  status |= FullDisk(dir, seed);
  status |= ReadOnlyFolder(dir, seed);
  std::cout << "kill test: " << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()
            << " ms\n";
  return status;
}
