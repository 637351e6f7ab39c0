#pragma once

#include <windows.h>

#include <shlobj.h>

#include "platform/handles.h"

// Owns the shell's name for a file or a folder.
using UniqueItemList = UniqueResource<ITEMIDLIST*, ILFree>;
