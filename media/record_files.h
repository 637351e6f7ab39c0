// Recordings on the disk. Paths are UTF-8.
#pragma once

#include <string>

// Makes the folder if it is missing, but not its parents. True when it is there afterwards.
bool EnsureFolder(const std::string& folder);

// False when 500 MiB or less are free. A drive that does not tell gets the benefit of the doubt.
bool HasRoomForRecording(const std::string& folder);

// The rule of media/file_names.h, against what is on the disk.
bool MakeUniqueRecordFileName(std::string& path);

// Opens the item's folder in Explorer, with the item selected.
bool ShowInExplorer(const std::string& path);
