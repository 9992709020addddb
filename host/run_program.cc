#include "host/run_program.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "host/dos_error.h"

extern char** environ;

namespace host {
namespace {

// This environment with the given variables set or replaced.
std::vector<std::string> ChildEnvironment(
    const std::vector<std::pair<std::string, std::string>>& overrides) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view entry(*e);
    bool replaced = false;
    for (const auto& [name, value] : overrides)
      if (entry.size() > name.size() && entry.substr(0, name.size()) == name &&
          entry[name.size()] == '=')
        replaced = true;
    if (!replaced) env.emplace_back(entry);
  }
  for (const auto& [name, value] : overrides) env.push_back(name + "=" + value);
  return env;
}

std::vector<char*> PointerList(std::vector<std::string>& words) {
  std::vector<char*> list;
  for (std::string& w : words) list.push_back(w.data());
  list.push_back(nullptr);
  return list;
}

// Closes the descriptors it holds on every way out.
struct Pipe {
  int read_end = -1, write_end = -1;
  bool Open() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    read_end = fds[0], write_end = fds[1];
    return true;
  }
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  ~Pipe() { Close(read_end), Close(write_end); }
};

// Saves a signal's disposition, ignores the signal, and puts it back.
class IgnoredSignal {
 public:
  explicit IgnoredSignal(int sig) : sig_(sig) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(sig_, &ignore, &saved_);
  }
  ~IgnoredSignal() { sigaction(sig_, &saved_, nullptr); }
  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

 private:
  int sig_;
  struct sigaction saved_ {};
};

// Feeds the input and hands on the output until the child has closed both.
void Converse(Pipe& in, Pipe& out, const std::string& input,
              const std::function<void(std::string_view)>& output) {
  std::size_t written = 0;
  if (in.write_end >= 0) fcntl(in.write_end, F_SETFL, O_NONBLOCK);
  while (in.write_end >= 0 || out.read_end >= 0) {
    std::array<pollfd, 2> fds{};
    nfds_t n = 0;
    if (in.write_end >= 0) fds[n++] = {in.write_end, POLLOUT, 0};
    if (out.read_end >= 0) fds[n++] = {out.read_end, POLLIN, 0};
    if (poll(fds.data(), n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (nfds_t i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in.write_end) {
        const ssize_t w = write(in.write_end, input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
          Pipe::Close(in.write_end);
      } else {
        char buf[4096];
        const ssize_t r = read(out.read_end, buf, sizeof buf);
        if (r > 0) {
          output(std::string_view(buf, static_cast<std::size_t>(r)));
        } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
          Pipe::Close(out.read_end);
        }
      }
    }
  }
  Pipe::Close(in.write_end);
  Pipe::Close(out.read_end);
}

// The child's exit code as the shell reports it, and its peak memory.
int WaitFor(pid_t pid, long& peak_memory_kb) {
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0)
    if (errno != EINTR) return 128;
  peak_memory_kb = usage.ru_maxrss;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 128;
}

}  // namespace

ExecResult RunProgram(const ProgramRun& run) {
  ExecResult result;
  if (run.argv.empty()) {
    result.error = dos_error::kFileNotFound;
    return result;
  }
  Pipe in, out;
  const bool output_wanted = run.capture_output || run.console;
  if ((run.input && !in.Open()) || (output_wanted && !out.Open())) {
    result.error = DosErrorOf(errno);
    return result;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (run.input) posix_spawn_file_actions_adddup2(&actions, in.read_end, STDIN_FILENO);
  if (output_wanted) posix_spawn_file_actions_adddup2(&actions, out.write_end, STDOUT_FILENO);
  if (run.console) posix_spawn_file_actions_adddup2(&actions, out.write_end, STDERR_FILENO);
  // The child starts with the usual signal dispositions whatever this
  // program ignores while it waits.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGPIPE);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<std::string> argv = run.argv;
  std::vector<std::string> env = ChildEnvironment(run.env);
  std::vector<char*> argv_list = PointerList(argv), env_list = PointerList(env);
  pid_t pid = 0;
  const int err =
      posix_spawnp(&pid, argv_list[0], &actions, &attr, argv_list.data(), env_list.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  Pipe::Close(in.read_end);
  Pipe::Close(out.write_end);
  if (err != 0) {
    result.error = DosErrorOf(err);
    return result;
  }
  std::optional<IgnoredSignal> interrupt, quit;
  if (run.ignore_interrupts) interrupt.emplace(SIGINT), quit.emplace(SIGQUIT);
  {
    // A child that stops reading must not end this program.
    IgnoredSignal pipe_signal(SIGPIPE);
    Converse(in, out, run.input ? *run.input : std::string(), [&](std::string_view bytes) {
      if (run.capture_output) result.output.append(bytes);
      if (run.console) run.console(bytes);
    });
  }
  result.exit_code = WaitFor(pid, result.peak_memory_kb);
  return result;
}

std::string ShellQuote(std::string_view word) {
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += '\'';
  return quoted;
}

std::string BuildCommandLine(const std::string& program_path,
                             const std::vector<std::string>& args) {
  std::string line = ShellQuote(program_path);
  for (const std::string& a : args) line += " " + ShellQuote(a);
  return line;
}

TemporaryFile::TemporaryFile(const std::string& prefix, std::string_view bytes) {
  const char* tmp = std::getenv("TMPDIR");
  path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  const int fd = mkstemp(path_.data());
  if (fd < 0) {
    error_ = errno;
    path_.clear();
    return;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      error_ = w < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(w);
  }
  if (close(fd) != 0 && error_ == 0) error_ = errno;
  if (error_ != 0) {
    unlink(path_.c_str());
    path_.clear();
  }
}

TemporaryFile::~TemporaryFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

}  // namespace host
