#pragma once

// For a scope in which Windows moves the process's current directory, as a file dialog does.
// Scopes may overlap, on any threads: the last to end puts back what the first one found.
class DirectoryKeeper {
public:
    DirectoryKeeper();
    ~DirectoryKeeper();

    DirectoryKeeper(const DirectoryKeeper&) = delete;
    DirectoryKeeper& operator=(const DirectoryKeeper&) = delete;
};
