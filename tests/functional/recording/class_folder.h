#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// Each test starts with an empty C:\课 堂, a name that the ANSI code page cannot spell.
class ClassFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
    }

    void AddFile(const wchar_t* name) const { std::ofstream{folder / name}; }

    const std::filesystem::path folder = L"C:\\课 堂";
};
