#include "tests/data_safety/killed_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "records/address_record.h"
#include "records/trim_right.h"

extern char** environ;

namespace killed_runs {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

State InUse(const fs::path& dat, int& doubled) {
  State s;
  const std::string bytes = ReadAll(dat);
  for (std::size_t pos = records::kAddressRecordSize;
       pos + records::kAddressRecordSize <= bytes.size(); pos += records::kAddressRecordSize) {
    records::AddressRecordBytes b{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), b.size(), b.begin());
    const records::AddressRecord r = records::AddressRecord::Parse(b);
    if (r.Status != 0) continue;
    const std::string name = records::TrimRight(r.LastName.str());
    if (!s.emplace(name, records::TrimRight(r.City.str())).second) ++doubled;
  }
  return s;
}

State Exported(const fs::path& asc, int& doubled, std::map<std::string, std::string>* lines) {
  State s;
  std::istringstream in(ReadAll(asc));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while ((pos = line.find('"', pos)) != std::string::npos) {
      const std::size_t end = line.find('"', pos + 1);
      if (end == std::string::npos) break;
      fields.push_back(line.substr(pos + 1, end - pos - 1));
      pos = end + 1;
    }
    if (fields.size() < 7) continue;
    const std::string name = records::TrimRight(fields[2]);
    if (!s.emplace(name, records::TrimRight(fields[6])).second) ++doubled;
    if (lines) (*lines)[name] = line;
  }
  return s;
}

pid_t Start(const std::string& velmdb, const fs::path& dir, const std::string& keys,
            const std::vector<std::string>& args, const fs::path& err) {
  WriteAll(dir / "keys", keys);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("VELMDB_", 0) != 0) env.push_back(v);
  }
  env.push_back("VELMDB_HOME=" + dir.string());
  env.push_back("VELMDB_KEYS=" + (dir / "keys").string());
  env.push_back("VELMDB_SCREEN=" + (dir / "screen").string());
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = {velmdb};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, err.empty() ? "/dev/null" : err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());  // files are found here
  pid_t pid = 0;
  if (posix_spawn(&pid, velmdb.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
    std::perror("posix_spawn");
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

}  // namespace killed_runs
