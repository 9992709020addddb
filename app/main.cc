#include <filesystem>
#include <string>
#include <vector>

#include "app/velmdb.h"
#include "platform/program_dir.h"
#include "platform/runner.h"
#include "screen/output.h"

int main(int argc, char** argv) {
  app::VelmdbOptions options;
  options.parameters.assign(argv + 1, argv + argc);
  // The ZIP directory stand-in is resident when its table lies beside the
  // program file (an installed copy of VELMDB keeps it there, whatever
  // VELMDB_HOME says).
  const std::string table = platform::ProgramFileDirectory() + "zipcodes.tsv";
  if (std::filesystem::is_regular_file(table)) options.zip_table_path = table;
  return platform::RunOnFrontEnd({"velmdb", platform::ProgramDirectory(),
                               platform::ProgramFileDirectory()},
                              [&](platform::Machine& machine) {
                                app::Velmdb velmdb(machine, options);
                                velmdb.Run();
                              });
}
