// Folders of the host: what a name stands for, a folder's entries, the
// current folder, removing a name and bringing a folder's names to the disk.
#pragma once

#include <string>
#include <vector>

namespace host {

// What a name stands for, for callers that must refuse anything but a plain
// file before they open it (a FIFO would block, a device never end).
enum class PathKind { kMissing, kRegular, kDirectory, kOther, kNoAccess };
PathKind KindOfPath(const std::string& path);

// 0 when `path` is a folder that can be looked into, else the errno
// (ENOTDIR when it is something else).
int CheckFolder(const std::string& path);

struct FolderEntry {
  std::string name;  // as on disk
  bool is_directory = false;
};
// The entries of `folder` ("" is the current one), "." and ".." left out;
// 0 or the errno.
int ListFolder(const std::string& folder, std::vector<FolderEntry>& entries);

// The current folder with a trailing "/" ("./" when it cannot be told).
std::string CurrentFolder();

// Makes the folder (its parent must exist) with the mode the umask leaves of
// 0777; 0, also when it is a folder already, or the errno.
int MakeFolder(const std::string& path);

// Removes the name; 0 or the errno.
int RemoveFile(const std::string& path);

// The names in the folder of `path` on the disk, after a rename or a
// removal; a crash afterwards must not bring back the old names.
void SyncFolderOf(const std::string& path);

}  // namespace host
