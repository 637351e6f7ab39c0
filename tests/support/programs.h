// The outside programs that the library starts, played by the stand-in program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "tests/support/journal.h"

// One start of the stand-in. It runs until it is told to exit, or this object goes.
struct ProgramRun {
    ProgramRun() = default;
    ProgramRun(ProgramRun&&) = default;
    ~ProgramRun();

    bool IsRunning() const;
    void Exit(unsigned code) const;

    // Has it write to the launcher pipe of this log prefix.
    void Report(const std::string& logPrefix, const std::string& message) const;

    std::string commandLine;
    std::filesystem::path program;
    Lines arguments;  // After the program's own name.
    std::filesystem::path folder;
    bool hidden = false;
    std::string input;

    UniqueFileHandle pipe;
    UniqueHandle process;
};

// Installs the stand-in under these paths, relative to the host's folder, for a scope. One at a
// time; the suite must deploy standin_program.
class ScopedPrograms {
public:
    explicit ScopedPrograms(const std::vector<std::filesystem::path>& relativePaths);
    ~ScopedPrograms();

    // Waits for a start that has not been taken yet. Throws when none comes.
    ProgramRun Next();

    // Starts one as the user would, and takes that start.
    ProgramRun Start(const std::filesystem::path& relativePath);

    // How many processes with these programs' names there are, taken or not.
    int Running() const;

private:
    std::vector<std::filesystem::path> paths;
    UniqueFileHandle listener;
};

// The path in double quotes, in UTF-8.
std::string Quoted(const std::filesystem::path& path);
