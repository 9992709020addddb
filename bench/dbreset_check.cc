// dbreset --check on a large data base: 1,000,000 addresses (one in ten free) written to a
// scratch folder, then checked through the files on disk as the program does, and repaired.
// Usage: dbreset_check [RECORDS]

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "reset/data_base_builder.h"
#include "reset/db_check.h"
#include "reset/db_reset.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 1000000;
  std::string dir = std::filesystem::temp_directory_path().string() + "/dbreset-bench-XXXXXX";
  if (mkdtemp(dir.data()) == nullptr) return 1;

  auto start = std::chrono::steady_clock::now();
  std::vector<reset::BuiltRecord> list;
  list.reserve(static_cast<size_t>(records));
  for (int i = 1; i <= records; ++i) {
    // Names spread over the key space, with repeats (duplicate keys) as real books have.
    const unsigned h = static_cast<unsigned>(i) * 2654435761u;
    list.push_back({i % 10 != 0, "Name" + std::to_string(h % 400000),
                    "First" + std::to_string(h % 97), i % 13 == 0 ? "Company" : ""});
  }
  reset::DataBaseImage db = reset::DataBaseBuilder::Build(list);
  Write(dir + "/VELMDB.DAT", db.data);
  Write(dir + "/VELMDB.IXN", db.index);
  std::printf("made %d records: %.1f MB data, %.1f MB index in %.2f s\n", records,
              static_cast<double>(db.data.size()) / 1e6, static_cast<double>(db.index.size()) / 1e6,
              Seconds(start));
  db = {};

  std::ostringstream out, err;
  for (int run = 1; run <= 3; ++run) {
    out.str("");
    start = std::chrono::steady_clock::now();
    const int code = reset::RunDbCheck(dir, out, err);
    std::printf("dbreset --check, run %d: %.2f s, exit %d: %s", run, Seconds(start), code,
                out.str().c_str());
  }
  start = std::chrono::steady_clock::now();
  out.str("");
  const int code = reset::RunDbReset(dir, out, err);
  std::printf("dbreset (repair): %.2f s, exit %d\n", Seconds(start), code);

  std::filesystem::remove_all(dir);
  return 0;
}
