#include "tests/support/programs.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <sstream>
#include <stdexcept>
#include <utility>

#include "standins/program.h"
#include "tests/support/installation.h"

namespace {

constexpr DWORD kPatienceMs = std::chrono::milliseconds(kPatience).count();

UniqueFileHandle Listen() {
    return UniqueFileHandle(CreateNamedPipeW(
        kProgramWatchPipe, PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE | PIPE_NOWAIT,
        PIPE_UNLIMITED_INSTANCES, kMaxProgramMessage, kMaxProgramMessage, 0, nullptr));
}

}  // namespace

ProgramRun::~ProgramRun() {
    if (process) {
        Exit(0);
    }
}

bool ProgramRun::IsRunning() const {
    return WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

void ProgramRun::Exit(unsigned code) const {
    TerminateProcess(process.get(), code);
    EXPECT_EQ(WaitForSingleObject(process.get(), kPatienceMs), WAIT_OBJECT_0);
}

void ProgramRun::Report(const std::string& logPrefix, const std::string& message) const {
    const std::string order = logPrefix + '\0' + message;
    DWORD count = 0;
    EXPECT_TRUE(WriteFile(pipe.get(), order.data(), order.size(), &count, nullptr));
}

ScopedPrograms::ScopedPrograms(const std::vector<std::filesystem::path>& relativePaths)
    : listener(Listen()) {
    for (const auto& relativePath : relativePaths) {
        paths.push_back(HostFolder() / relativePath);
        if (!CopyFileW((HostFolder() / "StandInProgram.exe").c_str(), paths.back().c_str(),
                       FALSE)) {
            throw std::runtime_error("cannot install " + relativePath.u8string());
        }
    }
}

ScopedPrograms::~ScopedPrograms() {
    listener.reset();  // Ends the starts that were never taken, and so frees their files.
    for (const auto& path : paths) {
        EXPECT_NO_THROW(WaitUntil([&] { return DeleteFileW(path.c_str()) || !exists(path); }));
    }
}

ProgramRun ScopedPrograms::Next() {
    std::string message(kMaxProgramMessage, '\0');
    DWORD size = 0;
    WaitUntil(
        [&] { return ReadFile(listener.get(), message.data(), message.size(), &size, nullptr); });
    message.resize(size);

    ProgramRun run;
    run.pipe = std::exchange(listener, Listen());
    ULONG id = 0;
    GetNamedPipeClientProcessId(run.pipe.get(), &id);
    run.process.reset(OpenProcess(PROCESS_ALL_ACCESS, FALSE, id));

    Lines fields;
    std::istringstream stream(message);
    for (std::string field; std::getline(stream, field, '\0');) {
        fields.push_back(field);
    }
    run.commandLine = fields.at(0);
    run.folder = std::filesystem::u8path(fields.at(1));
    run.hidden = fields.at(2) == "hidden";
    run.input = fields.at(3);
    run.program = std::filesystem::u8path(fields.at(4));
    run.arguments.assign(fields.begin() + 5, fields.end());
    return run;
}

ProgramRun ScopedPrograms::Start(const std::filesystem::path& relativePath) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW((HostFolder() / relativePath).c_str(), nullptr, nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &started)) {
        throw std::runtime_error("cannot start " + relativePath.u8string());
    }
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    return Next();
}

int ScopedPrograms::Running() const {
    const UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL found = Process32FirstW(snapshot.get(), &entry); found;
         found = Process32NextW(snapshot.get(), &entry)) {
        for (const auto& path : paths) {
            count += path.filename() == entry.szExeFile;
        }
    }
    return count;
}

std::string Quoted(const std::filesystem::path& path) {
    return '"' + path.u8string() + '"';
}
