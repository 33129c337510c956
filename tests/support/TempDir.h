#pragma once
// A fresh folder per test, removed afterwards; named after the process and the test, since ctest runs
// the cases of one program side by side.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

class TempDirTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("starbase_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};
