// velmdb-vcard: VELMDB's export files to vCards and vCards to lines VELMDB's
// Import reads.
//
//   velmdb-vcard to-vcf FILE.ASC [DIR]  a vCard of every record, each with a
//                                       stable UID, on standard output or as
//                                       DIR/UID.vcf, one file per card (a
//                                       vdir, as khard and vdirsyncer keep it)
//   velmdb-vcard from-vcf FILE.vcf|DIR  export-format lines of every card of
//                                       the file, or of every .vcf file of the
//                                       folder, on standard output (Import
//                                       with the order 1,3,2,4,5,...,11
//                                       brings them in)
//
// "--vcard-version 3.0" writes version 3.0 in place of 4.0. "-" reads
// standard input. Standard error gets what was cut, replaced or left out,
// every card or line skipped and why, and one line of counts.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "vcard/address_card.h"

namespace vcard {

namespace exit_code {
constexpr int kDone = 0;
constexpr int kFailed = 1;  // unreadable input, malformed export lines, no vCard in the file
constexpr int kUsage = 2;
}  // namespace exit_code

void WriteVcardUsage(std::ostream& out);

// `args` without the program name.
int RunVcardTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The conversions themselves, on bytes. `folder` empty: the cards go to
// `out`; else each into its own file there (made when missing), written
// only when its bytes differ from the file's, so that a run with nothing
// changed touches no file.
int ExportToVcf(const std::string& name, const std::string& bytes, std::ostream& out,
                std::ostream& err, CardStyle::Version version = CardStyle::Version::k40,
                const std::string& folder = "");
int VcfToExport(const std::string& name, const std::string& bytes, std::ostream& out,
                std::ostream& err);
// Every regular file of `folder` whose name ends in ".vcf" (any case), in
// byte order of the names, as one run.
int VcfFolderToExport(const std::string& folder, std::ostream& out, std::ostream& err);

}  // namespace vcard
