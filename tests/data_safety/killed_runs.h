// What the kill tests share: the real velmdb started on a data folder of
// its own (headless on a key script, or with command-line parameters), its
// end waited for, and the records read back from the data file and from
// the export.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace killed_runs {

namespace fs = std::filesystem;

// Records as last name -> city (the names are unique in the tests).
using State = std::map<std::string, std::string>;

std::string ReadAll(const fs::path& p);
void WriteAll(const fs::path& p, const std::string& text);

// The records in use in the data file; names seen twice are counted in
// `doubled`.
State InUse(const fs::path& dat, int& doubled);
// The export's records ("title","first","last","company",...,"city",...),
// and each whole line under its last name in `lines` when given.
State Exported(const fs::path& asc, int& doubled,
               std::map<std::string, std::string>* lines = nullptr);

// velmdb started in `dir` on the data folder `dir`, on the key script `keys`
// (written to dir/keys; the screen goes to dir/screen) and with `args`;
// standard error to `err` (nothing kept when empty).
pid_t Start(const std::string& velmdb, const fs::path& dir, const std::string& keys,
            const std::vector<std::string>& args = {}, const fs::path& err = {});
// The wait status.
int Wait(pid_t pid);

}  // namespace killed_runs
