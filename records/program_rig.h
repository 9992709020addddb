// For tests: a whole emulated PC on the headless front end with one run's
// program context set up as start-up leaves it (screen survey, image pool,
// engine, palette), and optionally an empty or given data base opened.
#pragma once

#include <string>

#include "platform/headless_rig.h"
#include "records/program_context.h"

namespace records {

struct ProgramRig : platform::HeadlessRig {
  explicit ProgramRig(const std::string& keys = "", bool monochrome = false)
      : HeadlessRig(keys, monochrome) {
    ctx.out.ScreenSetup();
    ctx.images.SetUpImageStack(8000);
    ctx.engine.StartEngine();
    ctx.screen.palette = screen::PaletteFor(ctx.out.DisplayKind);
    ctx.DatabaseBase = "/prog/VELMDB";
  }

  // Creates empty data and index files and keeps them open.
  void MakeDatabase() {
    ctx.engine.MakeFile(ctx.AddressFile, ctx.DatabaseBase + ".DAT",
                        static_cast<uint16_t>(kAddressRecordSize));
    ctx.engine.MakeIndex(ctx.NameIndex, ctx.DatabaseBase + ".IXN",
                         static_cast<uint8_t>(kNameKeyLength), true);
  }

  ProgramContext ctx{machine};
};

}  // namespace records
