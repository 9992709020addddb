#include <iostream>
#include <string>
#include <vector>

#include "app/contacts_command.h"
#include "app/gnu_options.h"
#include "app/velmdb.h"
#include "cardsync/sync_command.h"
#include "frontends/runner.h"
#include "host/keep_freed_memory.h"
#include "host/program_dir.h"
#include "pc/halt.h"

int main(int argc, char** argv) {
  host::KeepFreedMemory();
  app::VelmdbOptions options;
  options.parameters.assign(argv + 1, argv + argc);
  const std::string data_folder = host::ProgramDirectory();
  // A sync runs without a terminal, on the data base of the data folder.
  if (cardsync::AsksForSync(options.parameters))
    return cardsync::RunSyncCommand(options.parameters, data_folder, std::cerr);
  if (const std::optional<int> code =
          app::RunContactsCommand(options.parameters, data_folder, std::cout, std::cerr))
    return *code;
  if (const std::optional<int> code =
          app::AnswerGnuOptions(options.parameters, data_folder, std::cout, std::cerr))
    return *code;
  // The ZIP directory stand-in is resident when its table is installed with
  // the program.
  const std::string program_files = host::ProgramFileDirectory();
  options.zip_table_path = host::FindSharedFile(program_files, "zipcodes.tsv");
  return frontends::RunOnFrontEnd(
      {"velmdb", data_folder, program_files}, [&](pc::Machine& machine) {
        // The data folder stands for the PC program's directory: the data
        // base, the export and the saved envelopes live there. It is made
        // only once the program runs, on a terminal or a key script.
        if (const std::string problem = host::MakeDataFolder(data_folder); !problem.empty())
          pc::Halt(
              1, "velmdb: " + problem + "\nSet VELMDB_HOME to a folder of your own for the data.");
        app::Velmdb velmdb(machine, options);
        velmdb.Run();
      });
}
